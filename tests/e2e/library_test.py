#!/usr/bin/env python3
"""Whole-system runs of the shipped kevra-cli over a music library: songs of several
formats in nested folders with Chinese names, two songs of one name in two albums, a
FLAC file named .mp3 and a linked folder that leads back to the library, against the
fake LRCLIB, in the network namespaces of netns.py, natively or under Wine as
kevra_cli_test.py runs it.

  library_test.py --program PATH --keyword-host NAME --form-host NAME
                  [--wine WINE_RUN --wineprefix DIR] [unittest arguments]

Needs root; without it the tests are skipped (exit status 77).
"""
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from kevra_cli_test import lrclib_lyric, lrclib_record, parse_arguments, run_in_site_network  # noqa: E402
from sample_songs import gbk, write_song  # noqa: E402

LIBRARY = "音乐库"
ALBUM_ONE, ALBUM_TWO = "专辑一", "专辑二 노래"
# Songs by their place in the library: (folder below the library, file name) and the
# title and artist that their tags give.
TOP = ((), "周杰伦 - 晴天.mp3")
SUNNY_FLAC = ((ALBUM_ONE,), "晴天.flac")
SAME_NAME = ((ALBUM_TWO,), "晴天.mp3")          # tagged 七里香: a second "晴天"
FLAC_NAMED_MP3 = ((ALBUM_TWO, "碟一"), "稻香.mp3")  # FLAC inside, tagged 稻香
SONG_COUNT_LINE = "共扫描到：4个歌曲文件。"
HINT = "提示：子文件夹中或其他格式的文件里还有歌曲，可在设置中选择“包含子文件夹”或更多格式。"


def flac_song(title, artist, seconds):
    """A FLAC file without audio frames: STREAMINFO (44.1 kHz, the given length) and a
    Vorbis comment, the last metadata block."""
    rate, samples = 44100, 44100 * seconds
    info = struct.pack(">HH", 4096, 4096) + bytes(6) + (
        (rate << 44) | (1 << 41) | (15 << 36) | samples).to_bytes(8, "big") + bytes(16)
    entries = [f"TITLE={title}".encode(), f"ARTIST={artist}".encode()]
    vendor = b"kevra tests"
    comment = struct.pack("<I", len(vendor)) + vendor + struct.pack("<I", len(entries))
    comment += b"".join(struct.pack("<I", len(e)) + e for e in entries)

    def block(kind, body, last=False):
        return bytes([kind | (0x80 if last else 0)]) + len(body).to_bytes(3, "big") + body

    return b"fLaC" + block(0, info) + block(4, comment, last=True)


class LibraryTest(unittest.TestCase):
    program = None
    network = None

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-e2e-library-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.library = self.work / LIBRARY
        write_song(self.place(TOP), gbk("晴天"), gbk("周杰伦"))
        self.place(SUNNY_FLAC).write_bytes(flac_song("晴天", "周杰伦", 3))
        write_song(self.place(SAME_NAME), gbk("七里香"), gbk("周杰伦"))
        self.place(FLAC_NAMED_MP3).write_bytes(flac_song("稻香", "周杰伦", 4))
        (self.library / ALBUM_ONE / "cover.jpg").write_bytes(b"not a song")
        # A loop: the album leads back to the library. The scan must not enter it.
        os.symlink(self.library, self.library / ALBUM_ONE / "回到音乐库")
        self.network.set_lrclib_records([
            lrclib_record("晴天", "周杰伦", synced=lrclib_lyric("晴天"), duration=3.0),
            lrclib_record("七里香", "周杰伦", synced=lrclib_lyric("七里香")),
            lrclib_record("稻香", "周杰伦", plain="稻香的歌词\n", duration=4.0),
        ])
        self.config_home = self.work / "config"
        self.program.write_settings(self.config_home, None)

    def place(self, song, below=None):
        folders, name = song
        path = pathlib.Path(below or self.library, *folders, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        return path

    def lyric_file(self, song, output):
        return self.place(song, output).with_suffix(".lrc")

    def run_cli(self, *arguments):
        result = self.network.exec("cl", self.program.command(list(arguments)),
                                   env=self.program.environment(self.config_home),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")

    def test_a_library_run_keeps_each_songs_folder(self):
        made = self.work / "歌词" / "新"
        cases = [
            ("beside each song", [], self.library),
            ("the lrc folder of the library", ["--output", "lrc"], self.library / "lrc"),
            ("a folder made for the run", ["--output", self.program.path_argument(made)], made),
        ]
        for name, options, output in cases:
            with self.subTest(name):
                status, out, err = self.run_cli("--formats", "ALL", "--subfolders", "--source", "lrclib",
                                                *options, self.program.path_argument(self.library))
                self.assertEqual((status, err), (0, ""), out)
                lines = out.splitlines()
                self.assertIn(SONG_COUNT_LINE, lines)
                self.assertNotIn(HINT, lines)
                # Every song's tags were read, the FLAC songs' by their content.
                self.assertEqual([line for line in lines if "标签错误" in line], [])
                self.assertEqual(self.lyric_file(TOP, output).read_bytes(), lrclib_lyric("晴天").encode())
                self.assertEqual(self.lyric_file(SUNNY_FLAC, output).read_bytes(), lrclib_lyric("晴天").encode())
                self.assertEqual(self.lyric_file(SAME_NAME, output).read_bytes(), lrclib_lyric("七里香").encode())
                self.assertEqual(self.lyric_file(FLAC_NAMED_MP3, output).read_bytes(), "稻香的歌词\n".encode())
                self.assertIn("歌词已写入：4首，未找到：0首，查询失败：0首，保留原有歌词：0首，写入失败：0首。", lines)

    def test_the_default_scan_takes_the_folders_mp3_songs_and_hints_at_the_rest(self):
        status, out, _ = self.run_cli("--source", "lrclib", self.program.path_argument(self.library / ALBUM_ONE))
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertEqual(lines[2:4], ["共扫描到：0个mp3文件。", HINT])
        self.assertEqual(self.network.lrclib_requests(), [])

    def test_a_second_run_leaves_the_songs_with_a_lyric_alone(self):
        arguments = ["--formats", "all", "--subfolders", "--source", "lrclib", "--skip-existing",
                     self.program.path_argument(self.library)]
        self.assertEqual(self.run_cli(*arguments)[0], 0)
        asked = len(self.network.lrclib_requests())
        status, out, _ = self.run_cli(*arguments)
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertIn("歌曲“稻香”已有歌词，跳过。", lines)
        self.assertIn("歌词已写入：0首，未找到：0首，查询失败：0首，保留原有歌词：4首，写入失败：0首。", lines)
        self.assertEqual(len(self.network.lrclib_requests()), asked)

    def test_formats_from_the_settings_file(self):
        self.program.write_settings(self.config_home, "formats = flac\nsubfolders = yes\n")
        self.addCleanup(self.program.write_settings, self.config_home, None)
        status, out, _ = self.run_cli("--source", "lrclib", self.program.path_argument(self.library))
        self.assertEqual(status, 0)
        self.assertIn("共扫描到：1个歌曲文件。", out.splitlines())
        self.assertEqual(self.lyric_file(SUNNY_FLAC, self.library).read_bytes(), lrclib_lyric("晴天").encode())
        self.assertFalse(self.lyric_file(TOP, self.library).exists())


def main():
    args, rest = parse_arguments()
    return run_in_site_network(LibraryTest, args, rest, "build network namespaces")


if __name__ == "__main__":
    sys.exit(main())
