"""Tags FLAC, Ogg Vorbis and Ogg Opus files with mutagen, a tag library of its own, and
reads their length with it, so that the song details reader is tested against files it
did not make.

Usage:
  tag_vorbis_comment.py comment FILE ENTRIES
      Replaces the file's Vorbis comment with the entries of the file ENTRIES, one a
      line as KEY=VALUE, in their order, each key spelled as given (a key may repeat);
      each VALUE is UTF-8 in hexadecimal (a long lyric does not fit in an argument).
  tag_vorbis_comment.py drop-comment FILE
      Removes a FLAC file's Vorbis comment block.
  tag_vorbis_comment.py id3v2 FILE TITLE SINGER
      Puts an ID3v2.4 tag (UTF-8) in front of the file, as some tools do with FLAC.
  tag_vorbis_comment.py length FILE
      Prints the playing time mutagen reads, in seconds.
"""

import sys

import mutagen
from mutagen.flac import FLAC
from mutagen.id3 import ID3, TIT2, TPE1

FLAC_VORBIS_COMMENT = 4


def text(hex_text):
    return bytes.fromhex(hex_text).decode("utf-8")


def write_comment(path, entries_path):
    song = mutagen.File(path)
    if song.tags is None:
        song.add_tags()
    song.tags.clear()
    with open(entries_path, encoding="ascii") as entries:
        for line in entries.read().splitlines():
            key, value = line.split("=", 1)
            song.tags.append((key, text(value)))
    song.save()


def drop_comment(path):
    song = FLAC(path)
    song.metadata_blocks = [block for block in song.metadata_blocks if block.code != FLAC_VORBIS_COMMENT]
    song.tags = None
    song.save()


def put_id3v2_in_front(path, title, singer):
    tag = ID3()
    tag.add(TIT2(encoding=3, text=[text(title)]))
    tag.add(TPE1(encoding=3, text=[text(singer)]))
    tag.save(path)


def main():
    command, path, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    if command == "comment":
        write_comment(path, *rest)
    elif command == "drop-comment":
        drop_comment(path)
    elif command == "id3v2":
        put_id3v2_in_front(path, *rest)
    elif command == "length":
        print(repr(mutagen.File(path).info.length))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
