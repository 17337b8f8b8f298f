"""Writes an ID3v2 tag with mutagen, an ID3 library of its own, so that the song
details reader is tested against tags it did not make: at the start of an MP3 file,
or in the "id3 " chunk of a WAV file (a FILE ending in .wav).

Usage: write_tags.py FILE VERSION ENCODING TITLE SINGER ALBUM [LYRIC_FRAME LYRIC]

VERSION is 3 or 4; ENCODING the ID3v2 text encoding number (0 ISO-8859-1, 1 UTF-16,
2 UTF-16BE, 3 UTF-8). Each name is given in hexadecimal: UTF-8, or, for ENCODING 0,
the very bytes to store (code page 936 bytes, as Chinese tag editors store them). A
name holding a zero character gives a frame of several values.

LYRIC_FRAME is "uslt" (LYRIC: the text, in hexadecimal as the names), or "sylt-ms"
or "sylt-frames" (LYRIC: entries "STAMP:TEXT", the text in hexadecimal, joined by
","), the time stamps counting milliseconds or MPEG frames.
"""

import sys

from mutagen.id3 import ID3, SYLT, TALB, TIT2, TPE1, USLT
from mutagen.wave import WAVE

SYLT_FORMATS = {"sylt-frames": 1, "sylt-ms": 2}
LYRICS = 1  # the SYLT content type


def text(hex_text, encoding):
    return bytes.fromhex(hex_text).decode("latin-1" if encoding == 0 else "utf-8")


def name(hex_text, encoding):
    return text(hex_text, encoding).split("\0")


def lyric_frame(kind, lyric, encoding):
    if kind == "uslt":
        return USLT(encoding=encoding, lang="eng", desc="", text=text(lyric, encoding))
    entries = []
    for entry in lyric.split(","):
        stamp, hex_text = entry.split(":")
        entries.append((text(hex_text, encoding), int(stamp)))
    return SYLT(encoding=encoding, lang="eng", format=SYLT_FORMATS[kind], type=LYRICS, desc="", text=entries)


def main():
    path, version, encoding = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    title, singer, album = (name(h, encoding) for h in sys.argv[4:7])
    frames = [TIT2(encoding=encoding, text=title), TPE1(encoding=encoding, text=singer),
              TALB(encoding=encoding, text=album)]
    if len(sys.argv) > 7:
        frames.append(lyric_frame(sys.argv[7], sys.argv[8], encoding))
    if path.endswith(".wav"):
        song = WAVE(path)
        song.add_tags()
        tags = song.tags
    else:
        tags = ID3()
    for frame in frames:
        tags.add(frame)
    tags.save(path, v2_version=version)


if __name__ == "__main__":
    main()
