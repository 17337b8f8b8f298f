"""Writes an APEv2 tag with mutagen at the end of a file (before an ID3v1 tag there),
so that the Monkey's Audio reader is tested against tags it did not make.

Usage: write_ape_tags.py FILE KEY=VALUE...

Each value is UTF-8 in hexadecimal; one holding a zero character gives an item of
several values. Keys are stored in the letter case given.
"""

import sys

from mutagen.apev2 import APEv2


def main():
    tags = APEv2()
    for item in sys.argv[2:]:
        key, hex_value = item.split("=")
        tags[key] = bytes.fromhex(hex_value).decode("utf-8").split("\0")
    tags.save(sys.argv[1])


if __name__ == "__main__":
    main()
