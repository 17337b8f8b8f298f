"""Prints mutagen's reading of a song's length in seconds, the oracle for the lengths
the song details reader finds.

Usage: mutagen_length.py FILE
"""

import sys

import mutagen


def main():
    print(mutagen.File(sys.argv[1]).info.length)


if __name__ == "__main__":
    main()
