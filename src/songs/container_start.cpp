/*
 * Finds where a container begins: past a leading ID3v2 tag, clamped to the file size.
 */
#include "songs/container_start.h"

#include <algorithm>
#include <optional>

#include "songs/id3/id3v2_tag.h"

namespace kevra {

int64_t container_start(const ByteSource& bytes)
{
    const std::optional<Id3v2Header> id3v2 = id3v2_header(bytes.read(0, kId3v2HeaderSize));
    return id3v2 ? std::min(id3v2->tag_size, bytes.size()) : 0;
}

}  // namespace kevra
