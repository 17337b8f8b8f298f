"""Writes an ID3v2 tag with mutagen, an ID3 library of its own, so that the song
details reader is tested against tags it did not make.

Usage: write_tags.py FILE VERSION ENCODING TITLE SINGER ALBUM

VERSION is 3 or 4; ENCODING the ID3v2 text encoding number (0 ISO-8859-1, 1 UTF-16,
2 UTF-16BE, 3 UTF-8). Each name is given in hexadecimal: UTF-8, or, for ENCODING 0,
the very bytes to store (code page 936 bytes, as Chinese tag editors store them). A
name holding a zero character gives a frame of several values.
"""

import sys

from mutagen.id3 import ID3, TALB, TIT2, TPE1


def name(hex_text, encoding):
    data = bytes.fromhex(hex_text)
    return data.decode("latin-1" if encoding == 0 else "utf-8").split("\0")


def main():
    path, version, encoding = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    title, singer, album = (name(h, encoding) for h in sys.argv[4:7])
    tags = ID3()
    tags.add(TIT2(encoding=encoding, text=title))
    tags.add(TPE1(encoding=encoding, text=singer))
    tags.add(TALB(encoding=encoding, text=album))
    tags.save(path, v2_version=version)


if __name__ == "__main__":
    main()
