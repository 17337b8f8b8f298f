#!/usr/bin/env python3
"""Whole-system tests of kevra-cli looking up several songs at once (--jobs), in the
network namespaces of netns.py, natively or under Wine as kevra_cli_test.py runs it:

- the same folder, run with 1, 4 and 16 lookups at once against sites and a fake LRCLIB
  that answer after random delays, gives byte for byte the same lyric files, log and
  exit status;
- Ctrl+C while a site holds its answer ends the run at once, at several moments of it:
  status 130, the songs written so far intact, nothing else changed, no temporary
  file, and a log that stops at the last song written.

  jobs_test.py --program PATH --keyword-host NAME --form-host NAME
               [--wine WINE_RUN --wineprefix DIR] [unittest arguments]

The random delays are drawn from a seed that each run prints; KEVRA_TEST_SEED=S runs
the tests again with the delays of seed S. Needs root; without it the tests are skipped
(exit status 77).
"""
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
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import netns  # noqa: E402
from kevra_cli_test import (KEYWORD_NAMED, FORM_NAMED, lrclib_lyric, lrclib_record,  # noqa: E402
                            parse_arguments, run_in_site_network)
from sample_songs import catalogue, catalogue_line, gbk, write_song  # noqa: E402

JOBS = (1, 4, 16)
# Every site request and every LRCLIB request waits up to this long, drawn at random.
RANDOM_DELAY_MS = 60
OLD_LYRIC = gbk("[00:00.00]原有的歌词\r\n")
# How long a stopped run may take to end: far more than it should need, far less than
# the minute a site holds its answer, so that only a run that waits for it fails.
STOP_BOUND_S = 10
# The songs of a stopped run.
STOP_SONGS = 10


def lyric(title, site):
    return gbk(f"[ti:{title}]\r\n[00:01.00]{title}的歌词，来自{site}站\r\n")


class Song:
    """A song of the test folder: its file, its tag (None: no tag), what the sites and
    LRCLIB know of it, and what its lyric file holds before the run."""

    def __init__(self, file, title, artist, at_sites=False, fault=None, lrclib=None, old_lyric=None,
                 read_only=False):
        self.file, self.title, self.artist = file, title, artist
        self.at_sites, self.fault, self.lrclib = at_sites, fault, lrclib
        self.old_lyric, self.read_only = old_lyric, read_only

    @property
    def lrc(self):
        return self.file[:-len(".mp3")] + ".lrc"

    def catalogue_line(self, site, title=None, artist=None):
        line = catalogue_line(gbk(title or self.title), gbk(artist or self.artist), lyric(title or self.title, site))
        return line + (f"&fault={self.fault}" if self.fault else "")


# One folder with every outcome a song can have, several times over and in no order of
# their own, so that lookups of all kinds are in flight together.
MIXED = [
    Song("01 晴天.mp3", "晴天", "周杰伦", at_sites=True),
    Song("02 只在LRCLIB.mp3", "只在LRCLIB", "某人", lrclib="synced"),
    Song("03 无此歌.mp3", "无此歌", "某人"),
    Song("04 重置.mp3", "重置", "歌手", at_sites=True, fault="reset"),
    Song("05 稻香.mp3", "稻香", "周杰伦", at_sites=True, old_lyric=OLD_LYRIC),
    Song("06 留下.mp3", "留下", "某人", old_lyric=OLD_LYRIC),
    Song("07 纯音乐.mp3", "纯音乐", "乐队", lrclib="instrumental"),
    Song("08 只读.mp3", "只读", "歌手", at_sites=True, old_lyric=OLD_LYRIC, read_only=True),
    Song("周杰伦 - 七里香.mp3", None, None),
    Song("09 出错.mp3", "出错", "歌手", at_sites=True, fault="error"),
    Song("10 文字.mp3", "文字", "某人", lrclib="plain"),
    Song("没有标签.mp3", None, None),
    *[Song(f"{n:02d} 歌曲{n}.mp3", f"歌曲{n}", "歌手", at_sites=True) for n in range(11, 19)],
    *[Song(f"{n:02d} 歌曲{n}.mp3", f"歌曲{n}", "歌手", lrclib="synced") for n in range(19, 23)],
]


def site_catalogue(songs, site):
    # 七里香 is found by its file name, which its song has no tag to replace.
    return catalogue([s.catalogue_line(site) for s in songs if s.at_sites]
                     + [catalogue_line(gbk("七里香"), gbk("周杰伦"), lyric("七里香", site))])


def lrclib_records(songs):
    records = []
    for song in songs:
        if song.lrclib == "synced":
            records.append(lrclib_record(song.title, song.artist, synced=lrclib_lyric(song.title)))
        elif song.lrclib == "plain":
            records.append(lrclib_record(song.title, song.artist, plain=f"{song.title}的歌词\n"))
        elif song.lrclib == "instrumental":
            records.append(lrclib_record(song.title, song.artist, instrumental=True))
    return records


class JobsTest(unittest.TestCase):
    program = None
    network = None
    seed = None

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-e2e-jobs-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.songs = self.work / "歌曲"
        self.config_home = self.work / "config"
        self.addCleanup(self.write_settings, None)

    def write_settings(self, content):
        self.program.write_settings(self.config_home, content)

    def start_services(self, songs, delays):
        self.network.start_sites({"keyword": site_catalogue(songs, "keyword"),
                                  "form": site_catalogue(songs, "form")}, delays)
        self.network.start_lrclib(delays)
        self.network.set_lrclib_records(lrclib_records(songs))

    def make_folder(self, songs):
        """The songs' folder, made afresh at the same place, so that every run's log
        names the same folder."""
        shutil.rmtree(self.songs, ignore_errors=True)
        self.songs.mkdir()
        for song in songs:
            write_song(self.songs / song.file, None if song.title is None else gbk(song.title), gbk(song.artist or ""))
            if song.old_lyric is not None:
                (self.songs / song.lrc).write_bytes(song.old_lyric)
            if song.read_only:
                (self.songs / song.lrc).chmod(0o444)

    def folder_contents(self):
        """Every file of the songs' folder but the songs themselves, with its bytes."""
        return {p.name: p.read_bytes() for p in sorted(self.songs.iterdir()) if p.suffix != ".mp3"}

    def command(self, jobs):
        return self.program.command(["--jobs", str(jobs), self.program.path_argument(self.songs)])

    def run_cli(self, jobs):
        result = self.network.exec("cl", self.command(jobs), env=self.program.environment(self.config_home),
                                   capture_output=True, timeout=300)
        return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")

    def test_the_same_run_at_any_number_of_jobs(self):
        cases = [
            # name, settings file, echo round trips of the keyword and form sites in ms
            ("the keyword site, then LRCLIB", f"keyword_site = {KEYWORD_NAMED}\n", (None, None)),
            ("the form site, then LRCLIB", f"form_site = {FORM_NAMED}\n", (None, None)),
            ("both sites, the faster echo chooses", f"keyword_site = {KEYWORD_NAMED}\nform_site = {FORM_NAMED}\n",
             (100, 5)),
        ]
        delays = netns.Delays(random_ms=RANDOM_DELAY_MS, seed=self.seed)
        self.start_services(MIXED, delays)
        for name, settings, (keyword_echo, form_echo) in cases:
            with self.subTest(name):
                self.write_settings(settings)
                self.network.set_echo("keyword", keyword_echo)
                self.network.set_echo("form", form_echo)
                runs = {}
                for jobs in JOBS:
                    self.make_folder(MIXED)
                    handshakes = self.network.lrclib_handshakes()
                    status, out, err = self.run_cli(jobs)
                    runs[jobs] = status, out, err, self.folder_contents()
                    # Each lookup at once keeps its connection to LRCLIB for the songs after.
                    made = self.network.lrclib_handshakes() - handshakes
                    self.assertTrue(made == 1 if jobs == 1 else 1 <= made <= jobs, f"{made} TLS handshakes")
                status, out, err, files = runs[1]
                # The folder holds every outcome, so that the runs compared are no trivial ones.
                self.assertEqual((status, err), (1, ""), out)
                self.assertIn("歌词已写入：17首，未找到：3首，查询失败：2首，保留原有歌词：1首，写入失败：1首。", out)
                for jobs in JOBS[1:]:
                    self.assertEqual(runs[jobs], runs[1], f"{jobs} lookups at once, seed {self.seed}")

    def stop_songs(self, held, fault):
        """Songs that the keyword site knows, of which the one at index held has its
        download held back; it and the song after it have lyric files already."""
        return [Song(f"{n + 1:02d} 歌曲{n + 1}.mp3", f"歌曲{n + 1}", "歌手", at_sites=True,
                     fault=fault if n == held else None, old_lyric=OLD_LYRIC if n in (held, held + 1) else None)
                for n in range(STOP_SONGS)]

    def wait_for(self, ready, process, what):
        deadline = time.monotonic() + 60
        while not ready():
            if process.poll() is not None or time.monotonic() > deadline:
                self.fail(f"{what} did not happen (the run ended with {process.poll()})")
            time.sleep(0.05)

    def test_ctrl_c_ends_the_run_at_once(self):
        # SIGINT stands for Ctrl+C; Wine hands it to a console program as CTRL_C_EVENT.
        cases = [
            # name, songs written before the held one, how its download waits, jobs, Ctrl+C count
            ("before the first song is written", 0, "hold", 4, 1),
            ("in the middle, the answer held back", 4, "hold", 4, 1),
            ("in the middle, the lyric stalled half way", 4, "stall", 16, 1),
            ("at the last song", STOP_SONGS - 1, "hold", 16, 1),
            ("one lookup at a time", 3, "hold", 1, 1),
            ("a second Ctrl+C at once after the first", 4, "hold", 4, 2),
        ]
        self.write_settings(f"keyword_site = {KEYWORD_NAMED}\n")
        delays = netns.Delays(random_ms=RANDOM_DELAY_MS, seed=self.seed)
        for name, held, fault, jobs, interrupts in cases:
            with self.subTest(name):
                songs = self.stop_songs(held, fault)
                self.network.start_sites({"keyword": site_catalogue(songs, "keyword")}, delays)
                self.make_folder(songs)
                written = {s.lrc: lyric(s.title, "keyword") for s in songs[:held]}
                process = subprocess.Popen(self.network.command("cl", self.command(jobs)),
                                           env=self.program.environment(self.config_home),
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.addCleanup(process.kill)
                # The held download has come to the site (its id is its line of the
                # catalogue), and the songs before it are written.
                held_download = f"/download/lrc/{held + 1}".encode()
                self.wait_for(lambda: any(t == held_download for _, t, _ in self.network.requests("keyword")),
                              process, "the held download")
                self.wait_for(lambda: all((self.songs / f).exists() and (self.songs / f).read_bytes() == content
                                          for f, content in written.items()), process, "the songs before it")
                if jobs > 1 and held + 1 < STOP_SONGS:
                    # The next song's lookup has begun too: the stop meets more than one.
                    search = f"keyword={songs[held + 1].title}+".encode()
                    self.wait_for(lambda: any(search in urllib.parse.unquote_to_bytes(t)
                                              for _, t, _ in self.network.requests("keyword")),
                                  process, "the next song's search")
                stopped = time.monotonic()
                for n in range(interrupts):
                    # Apart, so that the second is not merged into the first while pending.
                    time.sleep(0.2 if n else 0)
                    process.send_signal(signal.SIGINT)
                out, err = process.communicate(timeout=STOP_BOUND_S * 3)
                self.assertLess(time.monotonic() - stopped, STOP_BOUND_S)
                ends = (130,) if interrupts == 1 else (130, self.program.interrupted_status)
                self.assertIn(process.returncode, ends, err)
                if process.returncode == 130:
                    self.assertTrue(err.decode("utf-8").startswith("kevra-cli: stopped by Ctrl+C"), err)
                # Nothing written after the stop, an old lyric intact, no temporary file.
                expected = dict(written, **{s.lrc: s.old_lyric for s in songs if s.old_lyric is not None})
                self.assertEqual(self.folder_contents(), dict(sorted(expected.items())), f"seed {self.seed}")
                # The log stops at the last song written.
                log = ["MP3文件夹:" + self.program.path_argument(self.songs), "开始扫描歌曲...", f"共扫描到：{STOP_SONGS}个mp3文件。",
                       "开始下载歌词..."] + [f"歌曲“{s.file[:-len('.mp3')]}”的歌词来自{KEYWORD_NAMED}（同步歌词）。"
                                          for s in songs[:held]]
                self.assertEqual(out.decode("utf-8"), self.program.text(log))


def main():
    args, rest = parse_arguments()
    JobsTest.seed = os.environ.get("KEVRA_TEST_SEED") or str(random.randrange(1 << 32))
    print(f"random delays of seed {JobsTest.seed} (KEVRA_TEST_SEED={JobsTest.seed} repeats them)")
    return run_in_site_network(JobsTest, args, rest, "build network namespaces")


if __name__ == "__main__":
    sys.exit(main())
