/*
 * Reads the names of the 128-byte ID3v1 tag at a file's end from its fixed-width fields.
 */
#include "songs/id3/id3v1_texts.h"

#include "core/text_spacing.h"

namespace kevra {

namespace {

Text field(std::string_view tag, std::size_t offset, std::size_t length)
{
    const std::string_view bytes = tag.substr(offset, length);
    return collapse_white_space(Text(bytes.substr(0, bytes.find('\0'))));
}

bool is_marker(std::string_view tag)
{
    // OR-ing with 0x20 lowers ASCII capitals, so "TAG", "tag" and "Tag" all pass.
    return (tag[0] | 0x20) == 't' && (tag[1] | 0x20) == 'a' && (tag[2] | 0x20) == 'g';
}

}  // namespace

std::optional<TagTexts> id3v1_texts(std::string_view file_end)
{
    if (file_end.size() < static_cast<std::size_t>(kId3v1Size)) {
        return std::nullopt;
    }
    const std::string_view tag = file_end.substr(file_end.size() - kId3v1Size);
    if (!is_marker(tag)) {
        return std::nullopt;
    }
    // Title, artist and album are the 30-byte fields at 3, 33 and 63.
    return TagTexts{field(tag, 3, 30), field(tag, 33, 30), field(tag, 63, 30), {}};
}

}  // namespace kevra
