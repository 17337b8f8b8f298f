#!/usr/bin/env python3
"""Whole runs of the shipped kevra-cli that meet one fault each, in the network
namespaces of netns.py: a site that breaks one song's download in one way (the fault
modes of tests/sites/lyric_sites.py), an output folder that fills up, is read-only or
holds a read-only lyric file, and a run killed at random moments.

  fault_matrix_test.py --program PATH --keyword-host NAME --form-host NAME
                       [--wine WINE_RUN --wineprefix DIR] [unittest arguments]

Each folder holds a few songs of which only one meets the fault. Every run must end
within the HTTP client's time limits, give the other songs their lyrics, keep its peak
memory within 2.5 times the largest body it was sent (above what a run without a fault
needs), and say in its log and summary line what happened. The runs of the network
faults go side by side, so that the two that wait for a time limit cost it once. The
time and peak memory of each case are printed. Needs root; without it the tests are
skipped (exit status 77). With --wine, PATH is kevra-cli.exe, run as kevra_cli_test.py
runs it; the cases that mount file systems or kill the program are then skipped. The
test for Ctrl+C is kevra_cli_test.py's.
"""
import concurrent.futures
import os
import pathlib
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from kevra_cli_test import parse_arguments, run_in_site_network  # noqa: E402
from sample_songs import catalogue, catalogue_line, gbk, write_song  # noqa: E402

# The shipped program's limit on silence, connecting and sending (README "HTTP limits").
LIMIT_S = 60
HUGE_LENGTH = 200 * 1024 * 1024

OLD_LYRIC = gbk("[00:00.00]原有的歌词\r\n")


def lyric(title):
    return gbk(f"[ti:{title}]\r\n[ar:歌手]\r\n[00:01.00]{title}的歌词\r\n")


class Song:
    def __init__(self, case, label, fault=None, lyric_bytes=None):
        self.title = f"{case}{label}"
        self.file = f"{label} {self.title}.mp3"
        self.lyric = lyric(self.title) if lyric_bytes is None else lyric_bytes
        self.fault = fault

    def catalogue_line(self):
        line = catalogue_line(gbk(self.title), gbk("歌手"), self.lyric)
        return line + (f"&fault={self.fault}" if self.fault else "")

    @property
    def lrc(self):
        return self.file[:-len(".mp3")] + ".lrc"


# What the song that meets the fault ends with. A lyric cut short by a reset and an
# error page are failed lookups, never a lyric; a huge body is a lyric like any other.
GETS_LYRIC = "its lyric"
GETS_NOTHING = "an empty lyric file and a failed lookup in the log"
GETS_HUGE_BODY = "the whole 200 MiB body"
DRIP_LYRIC = gbk("[00:01.00]滴\r\n")
# The noise in the peak memory of like runs (the allocator's and the kernel's
# accounting), above which a fault's cost shows.
MEMORY_NOISE_KIB = 2048
NETWORK_CASES = [
    # name, fault, faulty song's lyric (None: the usual one), what it gets, largest body
    ("none", None, None, GETS_LYRIC, 0),
    ("reset", "reset", None, GETS_NOTHING, 0),
    ("stall", "stall", None, GETS_NOTHING, 0),
    ("drip", "drip", DRIP_LYRIC, GETS_LYRIC, 0),
    ("huge", "huge", None, GETS_HUGE_BODY, HUGE_LENGTH),
    ("error", "error", None, GETS_NOTHING, 0),
    ("bigheader", "bigheader", None, GETS_LYRIC, 0),
    ("loop", "loop", None, GETS_NOTHING, 0),
    ("cookies", "cookies", None, GETS_LYRIC, 40 * 1024),
    ("badbytes", "badbytes", None, GETS_LYRIC, 0),
    # The form site's later requests carry the stored cookies, its session among them.
    ("form-cookies", "cookies", None, GETS_LYRIC, 40 * 1024),
    ("form-badbytes", "badbytes", None, GETS_LYRIC, 0),
]


def songs_of(case, fault=None, faulty_lyric=None):
    """A good song, the one that meets the fault, and another good song after it."""
    return [Song(case, "甲"), Song(case, "乙", fault, faulty_lyric), Song(case, "丙")]


def summary(written, lookup_failures, kept, failures):
    return (f"歌词已写入：{written}首，未找到：0首，查询失败：{lookup_failures}首，"
            f"保留原有歌词：{kept}首，写入失败：{failures}首。")


class FaultMatrixTest(unittest.TestCase):
    program = None
    network = None
    measured = []

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-faults-"))
        lines = []
        for name, fault, faulty_lyric, _, _ in NETWORK_CASES:
            lines += [s.catalogue_line() for s in songs_of(name, fault, faulty_lyric)]
        for songs in (songs_of("只读"), songs_of("只读文件"), many_songs("盘")):
            lines += [s.catalogue_line() for s in songs]
        cls.network.start_sites({"keyword": catalogue(lines), "form": catalogue(lines)})

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def folder(self, name, songs):
        folder = self.work / name
        folder.mkdir()
        for song in songs:
            write_song(folder / song.file, gbk(song.title), gbk("歌手"))
        return folder

    def measured_run(self, folder, *options, source="keyword"):
        """Runs kevra-cli on folder: exit status, log, seconds and peak KiB."""
        log_file = folder.parent / (folder.name + ".log")
        command = self.program.command(["--source", source, *options, self.program.path_argument(folder)])
        # A settings folder of the run's own, without a file: the user's settings play no part.
        status, seconds, peak_kib, _ = self.network.measured_exec("cl", command, log_file,
                                                                  env=self.program.environment(self.work / "config"),
                                                                  timeout=4 * LIMIT_S)
        return status, log_file.read_bytes().decode("utf-8"), seconds, peak_kib

    def record(self, case, seconds, peak_kib):
        """Notes a case's figures for the table printed at the end."""
        self.measured.append((case, seconds, peak_kib))

    def test_network_faults(self):
        folders = {}
        for name, fault, faulty_lyric, _, _ in NETWORK_CASES:
            folders[name] = self.folder(name, songs_of(name, fault, faulty_lyric))
        with concurrent.futures.ThreadPoolExecutor(len(NETWORK_CASES)) as pool:
            runs = {name: pool.submit(self.measured_run, folder, source=site_of(name))
                    for name, folder in folders.items()}
            runs = {name: run.result() for name, run in runs.items()}
        baseline_kib = runs["none"][3]
        for name, fault, faulty_lyric, gets, largest_body in NETWORK_CASES:
            with self.subTest(name):
                status, log, seconds, peak_kib = runs[name]
                self.record(name, seconds, peak_kib)
                good_first, faulty, good_last = songs_of(name, fault, faulty_lyric)
                folder = folders[name]
                # One exchange may wait for one time limit; twice that proves it ended.
                self.assertLess(seconds, 2 * LIMIT_S)
                self.assertLessEqual(peak_kib, baseline_kib + MEMORY_NOISE_KIB + 2.5 * largest_body / 1024)
                found = gets != GETS_NOTHING
                # A failed lookup gives the run an exit status of its own.
                self.assertEqual(status, 0 if found else 3, log)
                for good in (good_first, good_last):
                    self.assertEqual((folder / good.lrc).read_bytes(), good.lyric)
                got = (folder / faulty.lrc).read_bytes()
                if gets == GETS_LYRIC:
                    self.assertEqual(got, faulty.lyric)
                elif gets == GETS_NOTHING:
                    self.assertEqual(got, b"")
                else:
                    self.assertEqual(len(got), HUGE_LENGTH)
                    self.assertTrue(got.startswith(faulty.lyric))
                if fault == "loop":
                    # The first request and the 10 redirects the client follows; the 11th fails.
                    download = f"/download/lrc/{song_id(name, faulty)}".encode()
                    asked = [r for r in self.network.requests(site_of(name)) if r[1] == download]
                    self.assertEqual(len(asked), 11)
                self.assertIn(summary(3 if found else 2, 0 if found else 1, 0, 0), log)
                failure_line = f"查询歌曲“{faulty.file[:-len('.mp3')]}”的歌词失败：歌词网站没有正常应答。"
                self.assertEqual(failure_line in log, not found)
                self.assertEqual(leftovers(folder), [])

    def skip_under_wine(self, why):
        if self.program.under_wine:
            self.skipTest(why)

    def mount(self, folder, *arguments):
        folder.mkdir(exist_ok=True)
        subprocess.run(["mount", *arguments, str(folder)], check=True)
        self.addCleanup(subprocess.run, ["umount", str(folder)], check=True)

    def test_output_folder_fills_up(self):
        self.skip_under_wine("it mounts a file system")
        songs = many_songs("盘")
        folder = self.folder("full-songs", songs)
        output = self.work / "full-lyrics"
        self.mount(output, "-t", "tmpfs", "-o", "size=256k,mode=0755", "tmpfs")
        had_lyric = songs[::3]
        for song in had_lyric:
            (output / song.lrc).write_bytes(OLD_LYRIC)
        # A filler leaves room for a few pages: the disk fills up after a few songs.
        stats = os.statvfs(output)
        (output / "filler").write_bytes(bytes(stats.f_bsize * (stats.f_bavail - 6)))
        status, log, seconds, peak_kib = self.measured_run(folder, "--output", self.program.path_argument(output))
        self.record("disk full", seconds, peak_kib)
        self.assertEqual(status, 1, log)
        failures = log.count("写lrc文件错误！")
        written = sum((output / s.lrc).exists() and (output / s.lrc).read_bytes() == s.lyric for s in songs)
        self.assertGreater(written, 0)
        self.assertGreater(failures, 0)
        self.assertIn(summary(written, 0, 0, failures), log)
        self.assertEqual(written + failures, len(songs))
        for song in songs:
            with self.subTest(song.file):
                old = [OLD_LYRIC] if song in had_lyric else [None]
                lrc = output / song.lrc
                self.assertIn(lrc.read_bytes() if lrc.exists() else None, old + [song.lyric])
        self.assertEqual(leftovers(output), [])

    def test_read_only_output(self):
        self.skip_under_wine("it mounts a file system")
        songs = songs_of("只读")
        folder = self.folder("read-only-songs", songs)
        output = self.work / "read-only-lyrics"
        output.mkdir()
        (output / songs[0].lrc).write_bytes(OLD_LYRIC)
        # Root ignores permission bits; a read-only mount does not.
        self.mount(output, "--bind", str(output))
        subprocess.run(["mount", "-o", "remount,bind,ro", str(output)], check=True)
        status, log, seconds, peak_kib = self.measured_run(folder, "--output", self.program.path_argument(output))
        self.record("read-only folder", seconds, peak_kib)
        self.assertEqual(status, 1, log)
        self.assertEqual(log.count("写lrc文件错误！"), 3)
        self.assertIn(summary(0, 0, 0, 3), log)
        self.assertEqual(sorted(p.name for p in output.iterdir()), [songs[0].lrc])
        self.assertEqual((output / songs[0].lrc).read_bytes(), OLD_LYRIC)

    def test_read_only_lyric_file(self):
        songs = songs_of("只读文件")
        folder = self.folder("read-only-file", songs)
        kept = folder / songs[1].lrc
        kept.write_bytes(OLD_LYRIC)
        kept.chmod(0o444)
        status, log, seconds, peak_kib = self.measured_run(folder)
        self.record("read-only lyric file", seconds, peak_kib)
        self.assertEqual(status, 1, log)
        self.assertIn("1:写lrc文件错误！", log)
        self.assertEqual(log.count("写lrc文件错误！"), 1)
        self.assertIn(summary(2, 0, 0, 1), log)
        self.assertEqual(kept.read_bytes(), OLD_LYRIC)
        self.assertEqual(kept.stat().st_mode & 0o777, 0o444)
        for song in (songs[0], songs[2]):
            self.assertEqual((folder / song.lrc).read_bytes(), song.lyric)
        self.assertEqual(leftovers(folder), [])

    def test_killed_at_random_moments(self):
        # Under Wine the process started is a script, whose end leaves the program running.
        self.skip_under_wine("the program is not the process started")
        songs = many_songs("盘")
        folder = self.folder("killed", songs)
        had_lyric = songs[::2]
        # A leftover of an earlier killed run, which the next run has to remove.
        planted = folder / ".kevra-0123456789abcdef.tmp"
        planted.write_bytes(b"[00:01.00]half a ly")
        _, _, whole_run_s, _ = self.measured_run(self.folder("killed-timing", many_songs("盘")))
        moments = random.Random(12).sample(range(1, 1000), 20)
        left_behind = 0
        for moment in moments:
            for song in songs:
                lrc = folder / song.lrc
                if song in had_lyric:
                    lrc.write_bytes(OLD_LYRIC)
                else:
                    lrc.unlink(missing_ok=True)
            command = self.program.command(["--source", "keyword", str(folder)])
            run = subprocess.Popen(self.network.command("cl", command),
                                   env=self.program.environment(self.work / "config"),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(whole_run_s * moment / 1000)
            run.send_signal(signal.SIGKILL)
            run.wait()
            with self.subTest(moment=moment):
                for song in songs:
                    lrc = folder / song.lrc
                    old = [OLD_LYRIC] if song in had_lyric else [None]
                    self.assertIn(lrc.read_bytes() if lrc.exists() else None, old + [song.lyric], song.file)
            left_behind += len(set(leftovers(folder)) - {planted.name})
        print(f"killed after {sorted(moments)} thousandths of a {whole_run_s:.2f} s run; "
              f"temporary files left behind: {left_behind}", file=sys.stderr)
        status, log, _, _ = self.measured_run(folder)
        self.assertEqual(status, 0, log)
        self.assertIn(summary(len(songs), 0, 0, 0), log)
        for song in songs:
            self.assertEqual((folder / song.lrc).read_bytes(), song.lyric)
        self.assertEqual(leftovers(folder), [])


def site_of(case):
    return "form" if case.startswith("form-") else "keyword"


def song_id(case, song):
    """A network case's song's id at its site: its line in the catalogue."""
    names = [name for name, *_ in NETWORK_CASES]
    labels = [s.title for s in songs_of(case)]
    return 3 * names.index(case) + labels.index(song.title) + 1


def many_songs(case, count=40):
    return [Song(case, f"{n:02d}") for n in range(count)]


def leftovers(folder):
    return sorted(p.name for p in folder.iterdir() if p.name.endswith(".tmp"))


def main():
    args, rest = parse_arguments()
    status = run_in_site_network(FaultMatrixTest, args, rest, "build network namespaces and mount file systems")
    if FaultMatrixTest.measured:
        print("case  seconds  peak MiB")
        for case, seconds, peak_kib in FaultMatrixTest.measured:
            print(f"{case}  {seconds:.1f}  {peak_kib / 1024:.1f}")
    return status


if __name__ == "__main__":
    sys.exit(main())
