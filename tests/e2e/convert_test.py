#!/usr/bin/env python3
"""Whole-system tests of `kevra-cli convert`, the shipped program unchanged, natively and
under Wine, on the same folder of lyric files: every output is compared byte for byte
with what Python's own codecs make of the file, so that both builds write the same bytes.
The runs happen inside the client network namespace of the other whole-system tests
(netns.py), where no site is asked.

  convert_test.py --program PATH --keyword-host NAME --form-host NAME
                  [--wine WINE_RUN --wineprefix DIR] [unittest arguments]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from kevra_cli_test import parse_arguments, run_in_site_network  # noqa: E402

UTF8_MARK, UTF16LE_MARK, UTF16BE_MARK = b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff"
# Mixed line ends, Chinese, and (in the second) characters that GBK lacks.
LYRIC = "[ti:月亮代表我的心]\r\n[00:01.00]你问我爱你有多深\n[00:02.00]我爱你有几分\r"
BEYOND = "[00:01.00]사랑해 😀 晴天\r\n"
INVALID = b"[00:01.00]\x81\x20\xff broken\r\n"

# name: (bytes written, the text it holds or None when no encoding fits, how it is read)
FILES = {
    "utf8 mark.lrc": (UTF8_MARK + LYRIC.encode("utf-8"), LYRIC, "UTF-8 BOM"),
    "utf16le.lrc": (UTF16LE_MARK + LYRIC.encode("utf-16-le"), LYRIC, "UTF-16LE"),
    "utf16be.TXT": (UTF16BE_MARK + BEYOND.encode("utf-16-be"), BEYOND, "UTF-16BE"),
    "utf8 beyond gbk.lrc": (BEYOND.encode("utf-8"), BEYOND, "UTF-8"),
    "gbk 歌词.lrc": (LYRIC.encode("gbk"), LYRIC, "GBK"),
    "gb18030.txt": (BEYOND.encode("gb18030"), BEYOND, "GBK"),
    "ascii.txt": (b"[ar:Moon River]\r\n", "[ar:Moon River]\r\n", "ASCII"),
    "empty.lrc": (b"", "", "ASCII"),
    "mark only.lrc": (UTF8_MARK, "", "UTF-8 BOM"),
    "invalid.lrc": (INVALID, None, None),
}
IGNORED = {"song.mp3": b"ID3", "notes.lrcx": b"x"}


def expected_bytes(name, target):
    raw, text, _ = FILES[name]
    if text is None:
        return raw
    return text.encode("gb18030" if target == "gbk" else "utf-8")


def beyond_gbk(text):
    """The characters of text that GBK has no code for."""
    count = 0
    for character in text:
        try:
            character.encode("gbk")
        except UnicodeEncodeError:
            count += 1
    return count


class ConvertTest(unittest.TestCase):
    program = None
    network = None

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="kevra-e2e-convert-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        # A folder name with a space, Chinese and a Korean word that GBK lacks.
        self.source = self.work / "乱码 가사"
        self.source.mkdir()
        for name, (raw, _, _) in FILES.items():
            (self.source / name).write_bytes(raw)
        for name, raw in IGNORED.items():
            (self.source / name).write_bytes(raw)
        (self.source / "deeper").mkdir()
        (self.source / "deeper" / "a.lrc").write_bytes(UTF8_MARK)

    def run_cli(self, *arguments):
        result = self.network.exec("cl", self.program.command(["convert", *arguments]),
                                   env=self.program.environment(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   timeout=300)
        return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")

    def arg(self, path):
        return self.program.path_argument(path)

    def assert_source_unchanged(self):
        names = sorted(p.name for p in self.source.iterdir())
        self.assertEqual(names, sorted([*FILES, *IGNORED, "deeper"]))
        for name, (raw, _, _) in FILES.items():
            self.assertEqual((self.source / name).read_bytes(), raw, name)

    def file_line(self, name, target):
        _, text, read_as = FILES[name]
        target_name = "GBK" if target == "gbk" else "UTF-8"
        if text is None:
            return f"无法识别“{name}”的编码，已原样复制。"
        count = beyond_gbk(text) if target == "gbk" else 0
        beyond = f"，其中{count}个字符GBK没有，已按GB18030写入" if count else ""
        copied = read_as == "ASCII" or read_as == target_name
        if copied:
            return f"原样复制“{name}”：已是{read_as}编码{beyond}。"
        return f"转换“{name}”：{read_as} → {target_name}{beyond}。"

    def test_converts_the_folder_into_each_target(self):
        for target in ("gbk", "utf-8"):
            with self.subTest(target):
                output = self.work / f"out-{target}" / "lyrics"
                status, out, err = self.run_cli("--to", target, self.arg(self.source), self.arg(output))
                self.assertEqual((status, err), (0, ""), out)
                self.assertEqual(sorted(p.name for p in output.iterdir()), sorted(FILES))
                for name in FILES:
                    self.assertEqual((output / name).read_bytes(), expected_bytes(name, target), name)
                lines = out.split(self.program.line_end)
                self.assertEqual(lines[0], "原乱码歌词目录:" + self.arg(self.source))
                self.assertEqual(lines[1], f"输出{'GBK' if target == 'gbk' else 'UTF-8'}编码歌词目录:" + self.arg(output))
                self.assertEqual(lines[2], "开始转换编码...")
                self.assertEqual(sorted(lines[3:3 + len(FILES)]), sorted(self.file_line(n, target) for n in FILES))
                converted = sum(1 for line in lines if line.startswith("转换“"))
                copied = sum(1 for line in lines if line.startswith("原样复制“"))
                self.assertEqual(lines[3 + len(FILES):], [
                    f"转换完成：{len(FILES)}个文件，其中转换{converted}个，原样复制{copied}个，无法识别1个。", ""])
                self.assert_source_unchanged()

    def test_gbk_is_the_default(self):
        output = self.work / "out"
        status, _, _ = self.run_cli(self.arg(self.source), self.arg(output))
        self.assertEqual(status, 0)
        for name in FILES:
            self.assertEqual((output / name).read_bytes(), expected_bytes(name, "gbk"), name)

    def test_refusals_give_status_2_and_write_nothing(self):
        usage = "usage: kevra-cli convert [--to gbk|utf-8] SOURCE OUTPUT"
        same = "提示: 输出目录不能是原乱码歌词目录，请另选一个输出目录。"
        missing = self.work / "missing"
        cases = [
            ("no output", [self.arg(self.source)], ["kevra-cli convert: convert needs SOURCE and OUTPUT", usage]),
            ("unknown target", ["--to", "utf-16", "a", "b"],
             ["kevra-cli convert: --to takes gbk or utf-8, not utf-16", usage]),
            ("missing source", [self.arg(missing), self.arg(self.work / "out")],
             ["kevra-cli convert: cannot read the folder " + self.arg(missing), usage]),
            ("output is the source", [self.arg(self.source), self.arg(self.source)], [same]),
            ("output is the source by another spelling",
             [self.arg(self.source), self.arg(self.source / "deeper" / "..")], [same]),
        ]
        for name, arguments, error in cases:
            with self.subTest(name):
                status, out, err = self.run_cli(*arguments)
                self.assertEqual((status, err), (2, self.program.text(error)))
                self.assert_source_unchanged()
                self.assertFalse((self.work / "out").exists())

    def test_read_only_output_gives_status_1(self):
        if self.program.under_wine:
            self.skipTest("it mounts a file system")
        output = self.work / "read-only"
        output.mkdir()
        # Root ignores permission bits; a read-only mount does not.
        subprocess.run(["mount", "--bind", str(output), str(output)], check=True)
        self.addCleanup(subprocess.run, ["umount", str(output)], check=True)
        subprocess.run(["mount", "-o", "remount,bind,ro", str(output)], check=True)
        status, out, err = self.run_cli(self.arg(self.source), self.arg(output))
        self.assertEqual(status, 1, out + err)
        for name in FILES:
            self.assertIn(f"写入“{name}”失败！", out)
        self.assertIn(f"转换完成：{len(FILES)}个文件，其中转换0个，原样复制0个，无法识别0个。\n读取或写入失败{len(FILES)}个。",
                      out)
        self.assertEqual(list(output.iterdir()), [])

    def test_help(self):
        status, out, _ = self.run_cli("--help")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("usage: kevra-cli convert [--to gbk|utf-8] SOURCE OUTPUT"))
        self.assertIn("--to utf-8", out)


def main():
    args, rest = parse_arguments()
    return run_in_site_network(ConvertTest, args, rest, "run in a network namespace")


if __name__ == "__main__":
    sys.exit(main())
