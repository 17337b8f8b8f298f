#!/usr/bin/env python3
"""kevra-cli on a folder of 2,000 songs with several lookups at once (--jobs), against a
fake keyword site and a fake LRCLIB that answer every request after the same delay:
how much faster 8 lookups at once make the run than one, and the peak memory and CPU
time of the run at 16.

  jobs_bench.py --program PATH [--songs N] [--delay-ms D] [--keyword-host NAME --form-host NAME]

The shipped program runs unchanged inside the network namespaces of the whole-system
tests (tests/e2e/netns.py), with the settings a user of the form site has: the form
site named, the default source (auto). The site knows none of the songs and LRCLIB
knows all of them, so every song asks the site once (its search form) and then LRCLIB
once: two requests to two hosts, each a wait of D. At most 4 requests are in flight
per host, so 8 lookups at once can at best keep both hosts busy with 4 each: the best
wall time at 8 is the busier host's requests x D / 4, and the ratio printed beside the
goal is what that allows. The figure depends on that spread: a song that the site
knows asks it three times (search, song page, download) and LRCLIB never, and the
keyword site searches up to three times for a song it lacks; requests that pile up on
one host cannot go faster than 4 at a time.

Needs root. Exits with 1 when a goal is missed: wall at 8 / wall at 1 <= 1/6, peak
memory at 16 <= 50 MB.
"""
import argparse
import os
import pathlib
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import netns  # noqa: E402
from cli_bench import settings_environment  # noqa: E402
from sample_songs import catalogue, gbk, write_song  # noqa: E402

RATIO_GOAL = 1 / 6
MEMORY_GOAL_MB = 50
PER_HOST = 4
JOBS = (1, 8, 16)


def make_songs(folder, count):
    """The songs, and LRCLIB's record of each."""
    folder.mkdir()
    records = []
    for n in range(1, count + 1):
        title, singer = f"测试歌曲{n:04d}", f"歌手{n % 97:02d}"
        write_song(folder / f"{n:04d} {title}.mp3", gbk(title), gbk(singer))
        synced = f"[ti:{title}]\n[ar:{singer}]\n" + "".join(f"[00:{s:02d}.00]{title}的第{s}行歌词\n" for s in range(12))
        records.append({"id": n, "trackName": title, "artistName": singer, "albumName": "Kevra", "duration": 200,
                        "instrumental": False, "plainLyrics": None, "syncedLyrics": synced})
    return records


def run(network, program, songs, lyrics, settings, records, jobs):
    shutil.rmtree(lyrics, ignore_errors=True)
    network.set_catalogue("form", catalogue([]))
    network.set_lrclib_records(records)
    log = lyrics.parent / f"run-{jobs}.log"
    status, wall, peak_kib, cpu = network.measured_exec(
        "cl", [program, "--jobs", str(jobs), "--output", str(lyrics), str(songs)], log,
        env=settings, check=True)
    output = log.read_bytes().decode("utf-8", errors="replace")
    if status != 0:
        sys.exit(f"kevra-cli --jobs {jobs} ended with {status}: {output[-2000:]}")
    requests = {"form site": len(network.requests("form")), "LRCLIB": len(network.lrclib_requests())}
    return {"wall": wall, "peak_mb": peak_kib / 1024, "cpu": cpu, "summary": output.strip().splitlines()[-1],
            "requests": requests}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--songs", type=int, default=2000)
    parser.add_argument("--delay-ms", type=int, default=50)
    parser.add_argument("--keyword-host", default="keyword-site.invalid")
    parser.add_argument("--form-host", default="form-site.invalid")
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("the benchmark builds network namespaces, which needs root")

    work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-jobs-bench-"))
    try:
        songs = work / "songs"
        records = make_songs(songs, args.songs)
        settings = settings_environment(work, f"form_site = {netns.NAMED_HOSTS['form']}\n")
        with netns.SiteNetwork(args.keyword_host, args.form_host, work) as network:
            delays = netns.Delays(fixed_ms=args.delay_ms)
            network.start_sites({"form": catalogue([])}, delays)
            network.start_lrclib(delays)
            results = {jobs: run(network, args.program, songs, work / "lyrics", settings, records, jobs)
                       for jobs in JOBS}
    finally:
        shutil.rmtree(work, ignore_errors=True)

    one, eight, sixteen = (results[jobs] for jobs in JOBS)
    ratio = eight["wall"] / one["wall"]
    busiest = max(one["requests"].values())
    best_ratio = busiest * args.delay_ms / 1000 / PER_HOST / one["wall"]
    peak_mb = sixteen["peak_mb"]
    print(f"kevra-cli, {args.songs} songs, the form site then LRCLIB, every request answered after "
          f"{args.delay_ms} ms:")
    print(f"  run's summary:       {one['summary']}")
    print("  requests:            " + ", ".join(f"{host} {count}" for host, count in one["requests"].items()))
    for jobs in JOBS:
        result = results[jobs]
        print(f"  --jobs {jobs:<2}            wall {result['wall']:7.2f} s, peak {result['peak_mb']:5.1f} MB, "
              f"CPU {1000 * result['cpu'] / args.songs:.2f} ms per song")
    print(f"  wall at 8 / at 1:    {ratio:.3f}   (goal <= {RATIO_GOAL:.3f}; at most {PER_HOST} requests per host "
          f"allow {best_ratio:.3f})  {'ok' if ratio <= RATIO_GOAL else 'MISSED'}")
    print(f"  peak at 16:          {peak_mb:.1f} MB (goal <= {MEMORY_GOAL_MB})  "
          f"{'ok' if peak_mb <= MEMORY_GOAL_MB else 'MISSED'}")
    same = all(results[jobs]["summary"] == one["summary"] for jobs in JOBS)
    if not same:
        print("  the runs' summaries differ: " + "; ".join(results[jobs]["summary"] for jobs in JOBS))
    return 0 if same and ratio <= RATIO_GOAL and peak_mb <= MEMORY_GOAL_MB else 1


if __name__ == "__main__":
    sys.exit(main())
