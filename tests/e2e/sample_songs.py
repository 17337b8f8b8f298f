"""Song files and lyric site catalogues for whole-system runs, the demo and the benchmark.

A song is a few frames of silent MPEG-1 Layer III audio, optionally followed by an ID3v1
tag: "TAG", then title, artist and album of 30 bytes each, year of 4, comment of 30 and
one genre byte, the fields padded with zero bytes. Tag texts are code page 936 (GBK)
bytes, as the players that wrote such tags used them.
"""
import pathlib
import urllib.parse

# 128 kbit/s, 44.1 kHz, no padding, mono: a frame of 417 bytes.
_FRAME = b"\xff\xfb\x90\xc4" + bytes(413)
_FRAMES = 3


def gbk(text):
    return text.encode("gbk")


def id3v1_tag(title=b"", artist=b"", album=b"", year=b"", comment=b"", genre=255):
    """The 128-byte tag; each field is cut to its size."""
    def field(value, size):
        return value[:size].ljust(size, b"\0")

    return (b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
            + field(comment, 30) + bytes([genre]))


def write_song(path, title=None, artist=b"", album=b"Kevra", year=b"2024"):
    """Writes a song file; without a title it has no tag at all."""
    data = _FRAME * _FRAMES
    if title is not None:
        data += id3v1_tag(title, artist, album, year)
    pathlib.Path(path).write_bytes(data)


def write_song_with_lyric(path, title, lyric):
    """Writes a song whose ID3v2.4 tag holds its title and a USLT lyric, both UTF-8 (str)."""
    def frame(frame_id, content):
        size = len(content)
        synchsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
        return frame_id + synchsafe + b"\0\0" + content
    body = frame(b"TIT2", b"\x03" + title.encode("utf-8")) + \
        frame(b"USLT", b"\x03eng\0" + lyric.encode("utf-8"))
    size = len(body)
    header = b"ID3\x04\0\0" + bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    pathlib.Path(path).write_bytes(header + body + _FRAME * _FRAMES)


def catalogue_line(title, singer, lyric, song_id=None):
    """One song of a fake site's catalogue; every value is bytes."""
    fields = [("title", title), ("singer", singer), ("lyric", lyric)]
    if song_id is not None:
        fields.append(("id", song_id))
    return "&".join(f"{name}={urllib.parse.quote_from_bytes(value, safe=b'')}" for name, value in fields)


def catalogue(lines):
    return "".join(line + "\n" for line in lines).encode("ascii")
