#!/usr/bin/env python3
"""kevra-cli on a folder of 2,000 songs against fake lyric sites that answer every
request, and every echo, after the same delay: how close its wall time comes to the
waits the sites impose, and its peak resident memory.

  cli_bench.py --program PATH [--songs N] [--delay-ms D] [--runs R]
               [--keyword-host NAME --form-host NAME]

The shipped program runs unchanged inside the network namespaces of the whole-system
tests (tests/e2e/netns.py): its built-in site names lead to the fake sites, each with an
echo responder of D ms, and a settings file of its own names both sites, so that each
song's site is chosen by echo. One song is looked up at a time (--jobs 1): the figure
is what the program adds to each wait, which jobs_bench.py's runs of several at once
would hide. Each song costs one round of echoes (both sites' echoes are in
flight together, so one wait of D) and the requests of the site chosen (each a wait of
D). The sites record every request; the sum of the waits is (songs + requests) x D.

That the fake sites are not what takes the time shows twice: their processes' CPU time
over the run, and a bare client that makes the sites and echo responders wait just as
the run did (as many echo rounds, the same requests one after another) with no work of
its own: its wall time against the same waits is what the sites, the responders and the
machine add, and the run's wall time against it is what kevra-cli adds.

The songs and the lyric files lie in a temporary folder (TMPDIR chooses where): on a
disk, every lyric file's flush to the disk counts in the run's time, which on a tmpfs
(TMPDIR=/dev/shm) it hardly does.

Needs root. Exits with 1 when a goal is missed: wall / waits <= 1.10, peak memory <= 50 MB.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import netns  # noqa: E402
from sample_songs import catalogue, catalogue_line, gbk, write_song  # noqa: E402

RATIO_GOAL = 1.10
MEMORY_GOAL_MB = 50
REPLAY = pathlib.Path(__file__).resolve().parent / "replay_requests.py"


def make_songs(folder, count):
    folder.mkdir()
    lines = []
    for n in range(1, count + 1):
        title, singer = f"测试歌曲{n:04d}", f"歌手{n % 97:02d}"
        write_song(folder / f"{n:04d} {title}.mp3", gbk(title), gbk(singer))
        body = "".join(f"[00:{s:02d}.00]{title}的第{s}行歌词\r\n" for s in range(12))
        lines.append(catalogue_line(gbk(title), gbk(singer), gbk(f"[ti:{title}]\r\n[ar:{singer}]\r\n" + body)))
    return catalogue(lines)


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def settings_environment(work, content):
    """The environment of a run whose settings file holds content: a settings folder of
    the run's own, so that the user's settings play no part."""
    config_home = work / "config"
    (config_home / "kevra").mkdir(parents=True, exist_ok=True)
    (config_home / "kevra" / "kevra.conf").write_text(content, encoding="utf-8")
    return dict(os.environ, XDG_CONFIG_HOME=str(config_home))


def run_once(network, program, songs, lyrics):
    shutil.rmtree(lyrics, ignore_errors=True)
    for site in ("keyword", "form"):
        network.set_catalogue(site, network.songs_catalogue)
    sites_cpu = sum(cpu_seconds(p.pid) for p in network.sites.values())
    log = lyrics.parent / "run.log"
    status, wall, peak_kb, _ = network.measured_exec("cl", [program, "--jobs", "1", "--output", str(lyrics), str(songs)],
                                                     log, env=network.settings, check=True)
    sites_cpu = sum(cpu_seconds(p.pid) for p in network.sites.values()) - sites_cpu
    output = log.read_bytes().decode("utf-8", errors="replace")
    if status != 0:
        sys.exit(f"kevra-cli ended with {status}: {output[-2000:]}")
    summary = output.strip().splitlines()[-1]
    requests = {site: network.requests(site) for site in ("keyword", "form")}
    return wall, peak_kb, sites_cpu, summary, requests


def replay(network, rounds, requests, work):
    """The echo rounds and the recorded requests, made again by a bare client; the
    seconds they took."""
    listing = work / "requests.txt"
    with open(listing, "w") as f:
        for site, recorded in requests.items():
            for method, target, body in recorded:
                f.write(f"{netns.ADDRESSES[netns.SITE_NAMES[site]]} {method.hex()} {target.hex()} {body.hex() or '-'}\n")
    result = network.exec("cl", [sys.executable, str(REPLAY), str(rounds), str(listing)], stdout=subprocess.PIPE, check=True)
    return float(result.stdout.decode().strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--songs", type=int, default=2000)
    parser.add_argument("--delay-ms", type=int, default=2)
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--keyword-host", default="keyword-site.invalid")
    parser.add_argument("--form-host", default="form-site.invalid")
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("the benchmark builds network namespaces, which needs root")

    work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-cli-bench-"))
    try:
        songs = work / "songs"
        songs_catalogue = make_songs(songs, args.songs)
        with netns.SiteNetwork(args.keyword_host, args.form_host, work) as network:
            network.songs_catalogue = songs_catalogue
            network.settings = settings_environment(work, "".join(f"{site}_site = {host}\n"
                                                                  for site, host in netns.NAMED_HOSTS.items()))
            network.start_sites({"keyword": songs_catalogue, "form": songs_catalogue},
                                netns.Delays(fixed_ms=args.delay_ms))
            network.set_echo("keyword", args.delay_ms)
            network.set_echo("form", args.delay_ms)
            # A first short run brings the program and the sites' code into memory.
            warm = work / "warm"
            warm.mkdir()
            for song in sorted(songs.iterdir())[:20]:
                os.link(song, warm / song.name)
            run_once(network, args.program, warm, work / "warm-lyrics")

            runs = [run_once(network, args.program, songs, work / "lyrics") for _ in range(args.runs)]
            wall, _, sites_cpu, summary, requests = min(runs, key=lambda r: r[0])
            peak_mb = max(r[1] for r in runs) / 1024
            request_count = sum(len(r) for r in requests.values())
            waits = (args.songs + request_count) * args.delay_ms / 1000
            replayed = replay(network, args.songs, requests, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    ratio = wall / waits
    print(f"kevra-cli, {args.songs} songs, every request and echo answered after {args.delay_ms} ms "
          f"(fastest of {args.runs} run{'s' if args.runs > 1 else ''}):")
    print(f"  run's summary:       {summary}")
    print(f"  requests:            keyword site {len(requests['keyword'])}, form site {len(requests['form'])}; "
          f"echo rounds {args.songs}")
    print(f"  waits imposed:       {waits:.2f} s")
    print(f"  wall time:           {wall:.2f} s")
    print(f"  wall / waits:        {ratio:.3f}   (goal <= {RATIO_GOAL:.2f})  {'ok' if ratio <= RATIO_GOAL else 'MISSED'}")
    print(f"  peak resident:       {peak_mb:.1f} MB (goal <= {MEMORY_GOAL_MB})  "
          f"{'ok' if peak_mb <= MEMORY_GOAL_MB else 'MISSED'}")
    print("What the fake sites, the echo responders and the machine add (they should add little):")
    print(f"  their CPU time:      {sites_cpu:.2f} s over the {wall:.2f} s run ({100 * sites_cpu / wall:.0f}% of one core)")
    print(f"  a bare client making the same {args.songs} echo rounds and {request_count} requests: "
          f"{replayed:.2f} s, {replayed / waits:.3f} x the waits; the run took {wall / replayed:.3f} x as long")
    return 0 if ratio <= RATIO_GOAL and peak_mb <= MEMORY_GOAL_MB else 1


if __name__ == "__main__":
    sys.exit(main())
