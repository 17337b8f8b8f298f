#!/usr/bin/env python3
"""Whole-system tests of the shipped kevra-cli, unchanged: each run happens inside a
network namespace where the program's built-in site names lead to fake lyric sites in
namespaces of their own (netns.py), whose echo round-trip times the tests set.

  kevra_cli_test.py --program PATH --keyword-host NAME --form-host NAME
                    [--wine WINE_RUN --wineprefix DIR] [unittest arguments]

With --wine, PATH is kevra-cli.exe, run through the WINE_RUN script with its own Wine
prefix whose server runs inside the client namespace, where its sockets and echoes have
to come from. Needs root; without it the tests are skipped (exit status 77).
"""
import argparse
import os
import pathlib
import pty
import pwd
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
from sample_songs import catalogue, catalogue_line, gbk, write_song, write_song_with_lyric  # noqa: E402

SKIPPED = 77
FAST_MS, SLOW_MS = 5, 100

# The sample songs: file name, and the title and artist of its tag (None: no tag).
SUNNY, NOBODY, KEPT, BY_NAME = "01 晴天.mp3", "02 无名.mp3", "03 留下.mp3", "周杰伦 - 七里香.mp3"
SONGS = [
    (SUNNY, "晴天", "周杰伦"),
    (NOBODY, "无此歌", "某人"),
    (KEPT, "旧歌", "某人"),
    (BY_NAME, None, None),  # looked up by its name: singer 周杰伦, title 七里香
]
OLD_LYRIC = gbk("[00:00.00]原有的歌词\r\n")
# The sites' names outside ".invalid", which the settings file of most tests gives, so
# that the automatic source choice counts both sites.
KEYWORD_NAMED, FORM_NAMED = netns.NAMED_HOSTS["keyword"], netns.NAMED_HOSTS["form"]
SITES_NAMED = f"# both original sites\nkeyword_site = {KEYWORD_NAMED}\nform_site = {FORM_NAMED}\n"


def lyric(site, title):
    """Each site serves its own text, so a lyric file shows which site was asked."""
    return gbk(f"[ti:{title}]\r\n[ar:周杰伦]\r\n[00:01.00]{title}的歌词，来自{site}站\r\n")


def site_catalogue(site):
    return catalogue([catalogue_line(gbk("晴天"), gbk("周杰伦"), lyric(site, "晴天")),
                      catalogue_line(gbk("七里香"), gbk("周杰伦"), lyric(site, "七里香")),
                      catalogue_line(gbk("别的歌"), gbk("别人"), lyric(site, "别的歌"))])


def lrclib_record(title, artist, synced=None, plain=None, instrumental=False, duration=1.0):
    return {"id": abs(hash((title, artist))) % 100000, "trackName": title, "artistName": artist, "albumName": "Kevra",
            "duration": duration, "instrumental": instrumental, "plainLyrics": plain, "syncedLyrics": synced}


def lrclib_lyric(title):
    """LRCLIB's lyrics are UTF-8, written as the service gives them."""
    return f"[00:01.00]{title}的歌词，来自LRCLIB\n[00:05.00]第二行\n"


def lrc(song):
    return song[:-len(".mp3")] + ".lrc"


def found_line(song, source, timed=True):
    """The log line of a song whose lyric came from source."""
    return f"歌曲“{song[:-len('.mp3')]}”的歌词来自{source}（{'同步' if timed else '普通'}歌词）。"


def none_line(song):
    """The log line of a song that no source had a lyric for."""
    return f"歌曲“{song[:-len('.mp3')]}”没有找到歌词。"


class Program:
    """kevra-cli as the tests run it: natively, or the Windows one under Wine."""

    def __init__(self, path, wine_run=None, wineprefix=None):
        self.path, self.wine_run, self.wineprefix = path, wine_run, wineprefix
        self.line_end = "\r\n" if wine_run else "\n"

    @property
    def under_wine(self):
        return self.wine_run is not None

    @property
    def interrupted_status(self):
        """The exit status of a run that Ctrl+C's default handling ended: killed by
        SIGINT, or under Windows STATUS_CONTROL_C_EXIT, of which Wine passes on the low
        byte."""
        return 0xC000013A & 0xFF if self.under_wine else -signal.SIGINT

    def prepare(self, network):
        if not self.under_wine:
            return
        # The prefix's server, and with it every Wine process of the prefix, runs inside
        # the client namespace: Wine's sockets and echoes leave from the server's side.
        pathlib.Path(self.wineprefix).mkdir(parents=True, exist_ok=True)
        env = dict(os.environ, WINEPREFIX=self.wineprefix)
        subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Neither the server nor the prefix's services that wineboot leaves running may
        # hold an output of ours, which would keep whoever reads it waiting for its end.
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        network.exec("cl", ["/usr/lib/wine/wineserver", "-p"], env=env, check=True, **quiet)
        network.exec("cl", [str(pathlib.Path(self.wine_run).with_name("wine-prefix.sh"))], env=self.environment(), **quiet)

    def finish(self):
        if self.under_wine:
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=dict(os.environ, WINEPREFIX=self.wineprefix),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def environment(self, config_home=None):
        env = dict(os.environ)
        if self.under_wine:
            env["KEVRA_WINEPREFIX"] = self.wineprefix
        if config_home is not None:
            env["XDG_CONFIG_HOME"] = str(config_home)
        return env

    def command(self, arguments):
        return ([self.wine_run, self.path] if self.under_wine else [self.path]) + arguments

    def path_argument(self, path):
        """A path as the program takes it: under Wine, on the drive that maps /."""
        return "Z:" + str(path).replace("/", "\\") if self.under_wine else str(path)

    def text(self, lines):
        return "".join(line + self.line_end for line in lines)

    def settings_file(self, config_home):
        """Where the program reads its settings file: under config_home, which the
        environment names, natively; in the Wine prefix's application data under Wine."""
        if self.under_wine:
            user = pwd.getpwuid(os.getuid()).pw_name
            return pathlib.Path(self.wineprefix, "drive_c", "users", user, "AppData", "Roaming", "Kevra", "kevra.ini")
        return pathlib.Path(config_home, "kevra", "kevra.conf")

    def write_settings(self, config_home, content):
        """Writes the settings file that the program reads, or removes it (None); its path."""
        path = self.settings_file(config_home)
        if content is None:
            path.unlink(missing_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(content, encoding="utf-8")
        return path

    def settings_file_shown(self, config_home):
        """The settings file's path as the program names it."""
        if self.under_wine:
            user = pwd.getpwuid(os.getuid()).pw_name
            return f"C:\\users\\{user}\\AppData\\Roaming\\Kevra\\kevra.ini"
        return str(self.settings_file(config_home))


class CliTest(unittest.TestCase):
    program = None
    network = None

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-e2e-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        # A folder name with a space, Chinese and a Korean word that GBK lacks: it goes in
        # as an argument and comes out again in the log.
        self.songs = self.work / "我的 노래"
        self.songs.mkdir()
        for name, title, artist in SONGS:
            write_song(self.songs / name, None if title is None else gbk(title), gbk(artist or ""))
        (self.songs / lrc(KEPT)).write_bytes(OLD_LYRIC)
        self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")})
        self.network.set_lrclib_records([])
        self.set_echo(FAST_MS, SLOW_MS)
        self.config_home = self.work / "config"
        self.write_settings(SITES_NAMED)

    def write_settings(self, content):
        """The settings file the program reads; None removes it."""
        path = self.program.write_settings(self.config_home, content)
        if content is not None and self.program.under_wine:
            self.addCleanup(path.unlink, missing_ok=True)

    def set_echo(self, keyword_ms, form_ms):
        self.network.set_echo("keyword", keyword_ms)
        self.network.set_echo("form", form_ms)

    def run_cli(self, *arguments, stderr=subprocess.PIPE):
        result = self.network.exec("cl", self.program.command(list(arguments)),
                                   env=self.program.environment(self.config_home),
                                   stdout=subprocess.PIPE, stderr=stderr, timeout=300)
        return result.returncode, result.stdout.decode("utf-8"), (result.stderr or b"").decode("utf-8")

    def folder_line(self, folder):
        return "MP3文件夹:" + self.program.path_argument(folder)

    def whole_run_log(self, written, not_found, kept, failures=0, source=KEYWORD_NAMED):
        """The log of a run over the sample songs where 晴天 and 七里香 are found at
        source, and the other two are not."""
        return self.program.text([
            self.folder_line(self.songs), "开始扫描歌曲...", "共扫描到：4个mp3文件。", "开始下载歌词...",
            found_line(SUNNY, source), none_line(NOBODY), none_line(KEPT), "取得歌曲“周杰伦 - 七里香”标签错误：",
            found_line(BY_NAME, source), "下载完成...",
            f"歌词已写入：{written}首，未找到：{not_found}首，查询失败：0首，保留原有歌词：{kept}首，写入失败：{failures}首。"])

    def assert_lyrics(self, folder, site):
        self.assertEqual((folder / lrc(SUNNY)).read_bytes(), lyric(site, "晴天"))
        self.assertEqual((folder / lrc(NOBODY)).read_bytes(), b"")
        self.assertEqual((folder / lrc(BY_NAME)).read_bytes(), lyric(site, "七里香"))

    def assert_asked(self, site):
        other = "form" if site == "keyword" else "keyword"
        self.assertTrue(self.network.requests(site), f"the {site} site was not asked")
        self.assertEqual(self.network.requests(other), [], f"the {other} site was asked")

    def test_site_chosen_by_echo(self):
        cases = [
            ("keyword site answers faster", FAST_MS, SLOW_MS, "keyword"),
            ("form site answers faster", SLOW_MS, FAST_MS, "form"),
            ("keyword site silent, the slower form site is asked", None, SLOW_MS, "form"),
            ("form site silent, the slower keyword site is asked", SLOW_MS, None, "keyword"),
            ("both silent: the keyword site", None, None, "keyword"),
        ]
        for name, keyword_ms, form_ms, asked in cases:
            with self.subTest(name):
                for lyric_file in self.songs.glob("0[12]*.lrc"):
                    lyric_file.unlink()
                (self.songs / lrc(BY_NAME)).unlink(missing_ok=True)
                self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")})
                self.set_echo(keyword_ms, form_ms)
                self.network.set_lrclib_records([])
                status, out, err = self.run_cli(self.program.path_argument(self.songs))
                self.assertEqual((status, err), (0, ""))
                source = KEYWORD_NAMED if asked == "keyword" else FORM_NAMED
                self.assertEqual(out, self.whole_run_log(written=2, not_found=1, kept=1, source=source))
                self.assert_lyrics(self.songs, asked)
                self.assertEqual((self.songs / lrc(KEPT)).read_bytes(), OLD_LYRIC)
                self.assert_asked(asked)
                # The two songs the site does not know go on to LRCLIB, which knows
                # neither; the sites get the names with their spaces removed, LRCLIB
                # as written.
                self.assertEqual(len(self.network.lrclib_requests()), 4)

    def test_source_option_overrides_the_echo(self):
        for source, asked in (("form", "form"), ("keyword", "keyword")):
            with self.subTest(source):
                self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")})
                # The site named is the slower one, so the echo would choose the other.
                self.set_echo(FAST_MS if asked == "form" else SLOW_MS, SLOW_MS if asked == "form" else FAST_MS)
                status, out, _ = self.run_cli("--source", source, self.program.path_argument(self.songs))
                self.assertEqual(status, 0)
                self.assert_lyrics(self.songs, asked)
                self.assert_asked(asked)

    def test_lyric_sources(self):
        """Which sources a run asks, by the settings file and the options, and what the
        log and the lyric files say about it."""
        records = [lrclib_record("晴天", "周杰伦", synced=lrclib_lyric("晴天"), plain="晴天"),
                   lrclib_record("无此歌", "某人", plain="只有LRCLIB知道的歌\n"),
                   lrclib_record("七里香", "周杰伦", instrumental=True)]
        lrclib_sunny = lrclib_lyric("晴天").encode("utf-8")
        cases = [
            # name, settings file, options, lyric of 晴天 and of 无此歌 (None: empty),
            # the sites asked, lines of the log in order, LRCLIB asked
            ("no site named: LRCLIB alone", None, [], lrclib_sunny, "只有LRCLIB知道的歌\n".encode(), [],
             [found_line(SUNNY, "LRCLIB"), found_line(NOBODY, "LRCLIB", timed=False), none_line(KEPT),
              "取得歌曲“周杰伦 - 七里香”标签错误：", "歌曲“周杰伦 - 七里香”是纯音乐，没有歌词（歌词来源：LRCLIB）。"], True),
            ("the keyword site named in the file: it first, LRCLIB for what it lacks",
             f"keyword_site = {KEYWORD_NAMED}\n", [], lyric("keyword", "晴天"), "只有LRCLIB知道的歌\n".encode(),
             ["keyword"], [found_line(SUNNY, KEYWORD_NAMED), found_line(NOBODY, "LRCLIB", timed=False),
                           none_line(KEPT), "取得歌曲“周杰伦 - 七里香”标签错误：", found_line(BY_NAME, KEYWORD_NAMED)], True),
            ("the form site named by an option over a file that names none", "# nothing\n",
             ["--form-site", FORM_NAMED], lyric("form", "晴天"), "只有LRCLIB知道的歌\n".encode(), ["form"],
             [found_line(SUNNY, FORM_NAMED), found_line(NOBODY, "LRCLIB", timed=False), none_line(KEPT),
              "取得歌曲“周杰伦 - 七里香”标签错误：", found_line(BY_NAME, FORM_NAMED)], True),
            ("--source lrclib over a file that names both sites", SITES_NAMED, ["--source", "lrclib"], lrclib_sunny,
             "只有LRCLIB知道的歌\n".encode(), [],
             [found_line(SUNNY, "LRCLIB"), found_line(NOBODY, "LRCLIB", timed=False), none_line(KEPT),
              "取得歌曲“周杰伦 - 七里香”标签错误：", "歌曲“周杰伦 - 七里香”是纯音乐，没有歌词（歌词来源：LRCLIB）。"], True),
            ("source = keyword in the file: the keyword site alone", SITES_NAMED + "source = keyword\n", [],
             lyric("keyword", "晴天"), b"", ["keyword"],
             [found_line(SUNNY, KEYWORD_NAMED), none_line(NOBODY), none_line(KEPT), "取得歌曲“周杰伦 - 七里香”标签错误：",
              found_line(BY_NAME, KEYWORD_NAMED)], False),
        ]
        for name, settings, options, sunny, nobody, sites, lines, lrclib_asked in cases:
            with self.subTest(name):
                for song in (SUNNY, NOBODY, BY_NAME):
                    (self.songs / lrc(song)).unlink(missing_ok=True)
                self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")})
                self.network.set_lrclib_records(records)
                self.write_settings(settings)
                handshakes = self.network.lrclib_handshakes()
                status, out, err = self.run_cli(*options, self.program.path_argument(self.songs))
                self.assertEqual((status, err), (0, ""), out)
                self.assertEqual((self.songs / lrc(SUNNY)).read_bytes(), sunny)
                self.assertEqual((self.songs / lrc(NOBODY)).read_bytes(), nobody)
                self.assertEqual((self.songs / lrc(KEPT)).read_bytes(), OLD_LYRIC)
                log_lines = out.split(self.program.line_end)
                found = [line for line in log_lines if line in lines]
                self.assertEqual(found, lines, out)
                for site in ("keyword", "form"):
                    self.assertEqual(bool(self.network.requests(site)), site in sites, site)
                asked = self.network.lrclib_requests()
                self.assertEqual(bool(asked), lrclib_asked, asked)
                # Connections are kept: at most one TLS handshake for each lookup at once
                # (4 by default) over the whole run. jobs_test.py holds a run of one
                # lookup at a time to a single handshake.
                made = self.network.lrclib_handshakes() - handshakes
                self.assertTrue(1 <= made <= 4 if lrclib_asked else made == 0, made)

    def test_lyrics_the_songs_carry(self):
        """A lyric in the song's tag is taken without a request, first by auto and alone
        by embedded; its file gets the tag's UTF-8 text."""
        own_lyric = "晴天的歌词\r\n来自歌曲本身"
        folder = self.work / "own"
        folder.mkdir()
        write_song_with_lyric(folder / "own.mp3", "无此歌", own_lyric)
        write_song(folder / SUNNY, gbk("晴天"), gbk("周杰伦"))
        cases = [
            ("auto", [], lyric("keyword", "晴天"), found_line(SUNNY, KEYWORD_NAMED)),
            ("embedded", ["--source", "embedded"], b"", none_line(SUNNY)),
        ]
        for name, options, sunny, sunny_line in cases:
            with self.subTest(name):
                for lyric_file in folder.glob("*.lrc"):
                    lyric_file.unlink()
                self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")})
                status, out, err = self.run_cli(*options, self.program.path_argument(folder))
                self.assertEqual((status, err), (0, ""), out)
                self.assertEqual((folder / "own.lrc").read_bytes(), own_lyric.encode("utf-8"))
                self.assertEqual((folder / lrc(SUNNY)).read_bytes(), sunny)
                log_lines = out.split(self.program.line_end)
                self.assertIn(found_line("own.mp3", "歌曲文件", timed=False), log_lines)
                self.assertIn(sunny_line, log_lines)
                searches = [urllib.parse.unquote_to_bytes(t) for _, t, _ in self.network.requests("keyword")]
                self.assertFalse(any(gbk("无此歌") in t for t in searches), searches)
                self.assertEqual(bool(searches), name == "auto")
                self.assertEqual(self.network.lrclib_requests(), [])

    def test_a_failing_site_hands_the_song_to_lrclib(self):
        # The keyword site resets the connection of every search; LRCLIB knows 晴天 only.
        self.network.start_sites({"keyword": site_catalogue("keyword")})
        self.network.site_request("keyword", "/_fail?step=search&how=reset")
        self.network.set_lrclib_records([lrclib_record("晴天", "周杰伦", synced=lrclib_lyric("晴天"))])
        self.write_settings(f"keyword_site = {KEYWORD_NAMED}\n")
        status, out, err = self.run_cli(self.program.path_argument(self.songs))
        # A song no source gave a lyric is a failure when one of them failed.
        self.assertEqual((status, err), (3, ""), out)
        self.assertEqual((self.songs / lrc(SUNNY)).read_bytes(), lrclib_lyric("晴天").encode("utf-8"))
        self.assertEqual((self.songs / lrc(NOBODY)).read_bytes(), b"")
        self.assertEqual((self.songs / lrc(KEPT)).read_bytes(), OLD_LYRIC)
        self.assertNotIn(self.failure_line(SUNNY), out)
        self.assertIn(self.failure_line(NOBODY), out)
        self.assertIn(self.failure_line(BY_NAME), out)
        self.assertIn("歌词已写入：1首，未找到：0首，查询失败：2首，保留原有歌词：1首，写入失败：0首。", out)
        self.assertEqual(len([t for t in self.network.lrclib_requests() if t.startswith("/api/get?")]), 4)

    def test_names_go_to_lrclib_as_written_and_to_the_sites_without_spaces(self):
        folder = self.work / "spaces"
        folder.mkdir()
        write_song(folder / "a.mp3", b"Hey  Jude ", b"The Beatles")
        self.network.set_lrclib_records([lrclib_record("Hey Jude", "The Beatles", synced="[00:01.00]Hey Jude\n")])
        self.write_settings(f"keyword_site = {KEYWORD_NAMED}\n")
        status, out, _ = self.run_cli(self.program.path_argument(folder))
        self.assertEqual(status, 0, out)
        self.assertEqual((folder / "a.lrc").read_bytes(), b"[00:01.00]Hey Jude\n")
        targets = [t.decode("ascii") for _, t, _ in self.network.requests("keyword")]
        self.assertTrue(targets[0].startswith("/?keyword=HeyJude"), targets)
        self.assertEqual(self.network.lrclib_requests()[0],
                         "/api/get?track_name=Hey%20Jude&artist_name=The%20Beatles")

    def test_a_bad_settings_file_gives_status_2(self):
        shown = self.program.settings_file_shown(self.config_home)
        cases = [
            ("an unknown key", "# mine\ncolour = red\n", f"kevra-cli: {shown}:2: unknown key \"colour\""),
            ("a bad source, CR LF lines", "source = keyword\r\nsource = web\r\n",
             f"kevra-cli: {shown}:2: source takes auto, embedded, keyword, form or lrclib, not web"),
            ("a site with a path", "\ufeffform_site = fm.example.com/x\n",
             f"kevra-cli: {shown}:1: form_site takes HOST or HOST:PORT, not fm.example.com/x"),
        ]
        for name, content, error in cases:
            with self.subTest(name):
                self.write_settings(content)
                # An option for the same key does not make a bad file good.
                status, out, err = self.run_cli("--source", "keyword", self.program.path_argument(self.songs))
                self.assertEqual((status, out, err), (2, "", self.program.text([error])))
        self.assertEqual(self.network.requests("keyword") + self.network.requests("form"), [])
        self.assertEqual(self.network.lrclib_requests(), [])

    def test_output_places(self):
        made = self.work / "new" / "lyrics"
        cases = [
            ("the lrc folder inside the songs' folder", ["--output", "lrc"], self.songs / "lrc"),
            ("a folder that does not exist yet, made with its parent",
             ["--output=" + self.program.path_argument(made)], made),
        ]
        for name, options, folder in cases:
            with self.subTest(name):
                status, out, _ = self.run_cli(*options, self.program.path_argument(self.songs))
                self.assertEqual(status, 0)
                # The kept lyric lies beside the songs; in the new folder its song has none yet.
                self.assertEqual(out, self.whole_run_log(written=2, not_found=2, kept=0))
                self.assert_lyrics(folder, "keyword")
                self.assertEqual((folder / lrc(KEPT)).read_bytes(), b"")
                self.assertEqual(sorted(p.name for p in folder.iterdir()), sorted(lrc(s[0]) for s in SONGS))

    def test_unwritable_lyric_files_give_status_1(self):
        blocker = self.work / "a-file"
        blocker.write_bytes(b"not a folder")
        status, out, err = self.run_cli("--output", self.program.path_argument(blocker / "lyrics"),
                                        self.program.path_argument(self.songs))
        self.assertEqual((status, err), (1, ""))
        # The write-error line has no line break of its own.
        end = self.program.line_end
        output = self.program.path_argument(blocker / "lyrics") + ("\\" if self.program.under_wine else "/")
        self.assertEqual(out, self.program.text([self.folder_line(self.songs), "开始扫描歌曲...", "共扫描到：4个mp3文件。",
                                                 "开始下载歌词...", f"无法创建输出文件夹“{output}”，歌词文件无法写入。"])
                         + found_line(SUNNY, KEYWORD_NAMED) + end + "0:写lrc文件错误！" + none_line(NOBODY) + end
                         + "1:写lrc文件错误！" + none_line(KEPT) + end
                         + "2:写lrc文件错误！取得歌曲“周杰伦 - 七里香”标签错误：" + end
                         + found_line(BY_NAME, KEYWORD_NAMED) + end + "3:写lrc文件错误！下载完成..." + end
                         + "歌词已写入：0首，未找到：0首，查询失败：0首，保留原有歌词：0首，写入失败：4首。" + end)
        self.assertEqual(blocker.read_bytes(), b"not a folder")

    def failure_line(self, song):
        return f"查询歌曲“{song[:-len('.mp3')]}”的歌词失败：歌词网站没有正常应答。"

    def test_failed_lookups_give_status_3(self):
        # The keyword site resets the connection of every search, or of every download,
        # once the request came; the searches before a download leave their connection
        # open, as a real site does, for a client that keeps connections to use again.
        cases = [
            # step that fails, songs that fail (the kept one aside), not found, requests
            ("search", [SUNNY, NOBODY, BY_NAME], 0, "/?keyword="),
            ("download", [SUNNY, BY_NAME], 1, "/download/lrc/"),
        ]
        for step, failed, not_found, failing_target in cases:
            with self.subTest(step):
                for song in (SUNNY, NOBODY, BY_NAME):
                    (self.songs / lrc(song)).unlink(missing_ok=True)
                self.network.start_sites({"keyword": site_catalogue("keyword")})
                self.network.site_request("keyword", f"/_fail?step={step}&how=reset")
                status, out, err = self.run_cli("--source", "keyword", self.program.path_argument(self.songs))
                self.assertEqual((status, err), (3, ""))
                for song in failed:
                    self.assertIn(self.failure_line(song), out)
                    self.assertEqual((self.songs / lrc(song)).read_bytes(), b"")
                self.assertIn(f"歌词已写入：0首，未找到：{not_found}首，查询失败：{len(failed)}首，保留原有歌词：1首，"
                              "写入失败：0首。", out)
                self.assertEqual((self.songs / lrc(KEPT)).read_bytes(), OLD_LYRIC)
                # A request that failed is a failed lookup: each was sent once, and
                # nothing followed it.
                targets = [target.decode("ascii") for _, target, _ in self.network.requests("keyword")]
                failing = [t for t in targets if t.startswith(failing_target)]
                self.assertEqual(len(failing), len(set(failing)), targets)
                self.assertEqual(len(failing), 4 if step == "search" else len(failed), targets)

    def test_a_write_failure_outweighs_failed_lookups(self):
        # 晴天's download is reset half way, and 七里香's lyric file is read-only.
        lines = [catalogue_line(gbk("晴天"), gbk("周杰伦"), lyric("keyword", "晴天")) + "&fault=reset",
                 catalogue_line(gbk("七里香"), gbk("周杰伦"), lyric("keyword", "七里香"))]
        self.network.start_sites({"keyword": catalogue(lines)})
        read_only = self.songs / lrc(BY_NAME)
        read_only.write_bytes(OLD_LYRIC)
        read_only.chmod(0o444)
        status, out, err = self.run_cli("--source", "keyword", self.program.path_argument(self.songs))
        self.assertEqual((status, err), (1, ""))
        self.assertIn(self.failure_line(SUNNY), out)
        self.assertIn("歌词已写入：0首，未找到：1首，查询失败：1首，保留原有歌词：1首，写入失败：1首。", out)
        self.assertEqual(read_only.read_bytes(), OLD_LYRIC)

    def test_ctrl_c_stops_at_once(self):
        # SIGINT stands for Ctrl+C; Wine hands it to a console program as CTRL_C_EVENT.
        # Slow answers keep the first songs in hand while Ctrl+C comes; the stop abandons
        # them, so that no song is written. jobs_test.py stops runs at more moments.
        self.network.start_sites({"keyword": site_catalogue("keyword"), "form": site_catalogue("form")},
                                 netns.Delays(fixed_ms=1500))
        process = subprocess.Popen(self.network.command("cl", self.program.command(
            [self.program.path_argument(self.songs)])), env=self.program.environment(self.config_home),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        while not self.network.requests("keyword") and time.monotonic() < deadline:
            time.sleep(0.05)
        process.send_signal(signal.SIGINT)
        out, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 130)
        self.assertEqual(err.decode("utf-8"), "kevra-cli: stopped by Ctrl+C" + self.program.line_end)
        self.assertEqual(sorted(p.name for p in self.songs.glob("*.lrc")), [lrc(KEPT)])
        self.assertEqual((self.songs / lrc(KEPT)).read_bytes(), OLD_LYRIC)
        self.assertEqual(out.decode("utf-8"), self.program.text([self.folder_line(self.songs), "开始扫描歌曲...",
                                                                 "共扫描到：4个mp3文件。", "开始下载歌词..."]))

    def test_file_manager_only_with_open(self):
        if self.program.under_wine:
            self.skipTest("Wine's explorer would show the folder in a window of its own")
        # A stand-in for the desktop's opener, first on the path, notes what it was given.
        opener = self.work / "bin" / "xdg-open"
        opener.parent.mkdir()
        shown = self.work / "shown"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{shown}"\n')
        opener.chmod(0o755)
        path = f"{opener.parent}:{os.environ['PATH']}"
        for options, expected in (([], None), (["--open"], f"{self.songs}/\n")):
            with self.subTest(options=options):
                shown.unlink(missing_ok=True)
                result = self.network.exec("cl", ["env", f"PATH={path}", *self.program.command(
                    options + [str(self.songs)])], env=self.program.environment(self.config_home),
                    capture_output=True, timeout=300)
                self.assertEqual(result.returncode, 0)
                # The opener runs detached; give it a moment to write.
                deadline = time.monotonic() + (10 if expected else 1)
                while not shown.exists() and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertEqual(shown.read_text() if shown.exists() else None, expected)

    def test_bad_usage_gives_status_2(self):
        usage = self.program.line_end.join([
            "usage: kevra-cli [--output beside|lrc|DIR]",
            "                 [--source auto|embedded|keyword|form|lrclib] [--lrclib URL]",
            "                 [--keyword-site HOST[:PORT]] [--form-site HOST[:PORT]]",
            "                 [--jobs N] [--formats LIST] [--subfolders] [--skip-existing]",
            "                 [--open] FOLDER"])
        not_a_folder = self.songs / SUNNY
        cases = [
            ("no folder", [], "kevra-cli: no FOLDER given"),
            ("unknown option", ["--fast", "x"], "kevra-cli: unknown option --fast"),
            ("unknown source", ["--source", "web", "x"],
             "kevra-cli: --source takes auto, embedded, keyword, form or lrclib, not web"),
            ("an LRCLIB address of another scheme", ["--lrclib", "ftp://lrclib.net", "x"],
             "kevra-cli: --lrclib takes an http:// or https:// address with a host, not ftp://lrclib.net"),
            ("option without its value", ["x", "--output"], "kevra-cli: option --output needs a value"),
            ("an unknown format", ["--formats", "MP3,aiff", "x"],
             "kevra-cli: --formats takes mp3, all or a list of mp3,flac,m4a,ogg,opus,wav,wma,ape, not aiff"),
            ("a flag given a value", ["--subfolders=yes", "x"], "kevra-cli: unknown option --subfolders=yes"),
            ("two folders", ["x", "y"], "kevra-cli: more than one FOLDER: y"),
            ("missing folder", [self.program.path_argument(self.work / "missing")],
             "kevra-cli: cannot read the folder " + self.program.path_argument(self.work / "missing")),
            ("an empty folder name, which is not the current folder", [""], "kevra-cli: cannot read the folder "),
            ("a file for the folder", [self.program.path_argument(not_a_folder)],
             "kevra-cli: cannot read the folder " + self.program.path_argument(not_a_folder)),
        ]
        for name, arguments, error in cases:
            with self.subTest(name):
                status, out, err = self.run_cli(*arguments)
                self.assertEqual((status, out, err), (2, "", self.program.text([error, usage])))
        self.assertEqual(self.network.requests("keyword") + self.network.requests("form"), [])

    def test_help_and_version(self):
        status, out, _ = self.run_cli("--version")
        self.assertEqual((status, out), (0, self.program.text([f"kevra-cli {self.version}"])))
        status, out, _ = self.run_cli("--output", "lrc", "--help")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("usage: kevra-cli "))
        self.assertIn("--source auto|embedded|keyword|form|lrclib", out)
        self.assertIn("Sources: LRCLIB (https://lrclib.net) is an open lyric database", out)
        self.assertIn("Settings file: " + self.program.settings_file_shown(self.config_home), out)

    def test_progress_bar_only_on_a_terminal(self):
        if self.program.under_wine:
            self.skipTest("Wine's console draws a terminal's screen with escape sequences of its own")
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        try:
            status, out, _ = self.run_cli(self.program.path_argument(self.songs), stderr=terminal)
        finally:
            os.close(terminal)
        shown = b""
        while True:
            try:
                piece = os.read(controller, 65536)
            except OSError:
                break
            if not piece:
                break
            shown += piece
        self.assertEqual(status, 0)
        self.assertEqual(out, self.whole_run_log(written=2, not_found=1, kept=1))
        bar = shown.decode("utf-8")
        self.assertIn("\r[....................] 0/4 01 晴天.mp3", bar)
        self.assertIn("\r[##########..........] 2/4 03 留下.mp3", bar)
        # Erased at the end: the terminal's last line is blank again.
        self.assertTrue(bar.endswith("\r"), repr(bar[-40:]))
        self.assertEqual(bar.rsplit("\r", 2)[1].strip(), "")


def parse_arguments(*required):
    """The options every whole-system test takes, and its own required ones; what is
    left goes to unittest."""
    parser = argparse.ArgumentParser()
    for name in ("--program", "--keyword-host", "--form-host", *required):
        parser.add_argument(name, required=True)
    parser.add_argument("--wine")
    parser.add_argument("--wineprefix")
    return parser.parse_known_args()


def run_in_site_network(test_class, args, rest, root_needed_to):
    """Runs test_class's tests with the program and the sites' network as its class
    attributes; SKIPPED where they cannot run."""
    if os.geteuid() != 0:
        print(f"skipped: the whole-system tests {root_needed_to}, which needs root")
        return SKIPPED
    if ":" in args.keyword_host + args.form_host:
        print("skipped: this build's lyric sites carry ports; the tests need bare host names")
        return SKIPPED
    # A time limit's SIGTERM ends the run through the clean-up below, like a failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped by SIGTERM"))
    program = Program(args.program, args.wine, args.wineprefix)
    work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-e2e-net-"))
    try:
        with netns.SiteNetwork(args.keyword_host, args.form_host, work) as network:
            network.start_lrclib()
            test_class.program, test_class.network = program, network
            program.prepare(network)
            try:
                result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
            finally:
                program.finish()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if result.wasSuccessful() else 1


def main():
    args, rest = parse_arguments("--version")
    CliTest.version = args.version
    return run_in_site_network(CliTest, args, rest, "build network namespaces")


if __name__ == "__main__":
    sys.exit(main())
