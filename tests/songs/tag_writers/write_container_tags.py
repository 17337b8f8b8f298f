"""Writes the names and lyric of an MP4 or ASF (WMA) file with mutagen, a tag library
of its own, so that the song details reader is tested against tags it did not make.

Usage: write_container_tags.py FORMAT FILE TITLE SINGER LYRIC [COVER_BYTES]

FORMAT is mp4 or asf. Each text is given in hexadecimal UTF-8; a text holding a zero
character gives several values. COVER_BYTES, when given, adds cover art of that many
bytes before the names.
"""

import sys

from mutagen.asf import ASF, ASFByteArrayAttribute
from mutagen.mp4 import MP4, MP4Cover

# The keys of the title, singer, lyric and cover art in each format.
KEYS = {
    "mp4": ("\xa9nam", "\xa9ART", "\xa9lyr", "covr"),
    "asf": ("Title", "Author", "WM/Lyrics", "WM/Picture"),
}
FILES = {"mp4": MP4, "asf": ASF}


def values(hex_text):
    return bytes.fromhex(hex_text).decode("utf-8").split("\0")


def cover(file_format, size):
    # A JPEG start, then filler; in ASF a picture value begins with its type, length,
    # MIME type and description.
    image = b"\xff\xd8\xff\xe0" + b"\x11" * (size - 4)
    if file_format == "mp4":
        return [MP4Cover(image, imageformat=MP4Cover.FORMAT_JPEG)]
    header = b"\x03" + len(image).to_bytes(4, "little") + "image/jpeg\0".encode("utf-16-le") + b"\0\0"
    return [ASFByteArrayAttribute(header + image)]


def main():
    file_format, path = sys.argv[1], sys.argv[2]
    title_key, singer_key, lyric_key, cover_key = KEYS[file_format]
    tags = FILES[file_format](path)
    if len(sys.argv) > 6:
        tags[cover_key] = cover(file_format, int(sys.argv[6]))
    tags[title_key] = values(sys.argv[3])
    tags[singer_key] = values(sys.argv[4])
    tags[lyric_key] = values(sys.argv[5])
    tags.save()


if __name__ == "__main__":
    main()
