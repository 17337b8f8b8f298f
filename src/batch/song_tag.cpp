#include "batch/song_tag.h"

#include "core/bytes.h"
#include "core/files.h"

namespace kevra {

namespace {

constexpr int32_t kTagSize = 128;

Text tag_field(const ByteSet& block, int32_t first_byte, int32_t length)
{
    return remove_all_spaces(bytes_to_text(bytes_mid(block, first_byte, length)));
}

}  // namespace

bool read_song_tag(const Text& path, SongTag& tag)
{
    const FileNumber f = open_file(path, kAccessRead, kShareReadWrite);
    if (f == 0) {
        return false;
    }
    // In a file shorter than a tag this seek fails and the block is the whole file.
    file_seek(f, kSeekFromStart, file_length(f) - kTagSize);
    const ByteSet block = file_read_bytes(f, kTagSize);
    // The song is held open no longer than the read takes.
    close_file(f);

    if (compare_text(to_upper(bytes_to_text(bytes_left(block, 3))), "TAG") != 0) {
        return false;
    }
    tag = SongTag{
        .title = tag_field(block, 4, 30),
        .artist = tag_field(block, 34, 30),
        .album = tag_field(block, 64, 30),
        .year = tag_field(block, 94, 4),
        .comment = tag_field(block, 98, 30),
    };
    return true;
}

}  // namespace kevra
