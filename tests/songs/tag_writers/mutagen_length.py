"""Writes the playing time mutagen reads from a song file, in seconds, into a file,
as the oracle for the length the song details reader gives.

Usage: mutagen_length.py SONG OUT
"""

import sys

import mutagen


def main():
    song = mutagen.File(sys.argv[1])
    with open(sys.argv[2], "w") as out:
        out.write(repr(song.info.length))


if __name__ == "__main__":
    main()
