/*
 * Reads the title, singer and lyric out of a Vorbis comment's bytes. read_vorbis_comment walks the
 * vendor length, the vendor, the entry count and then each entry's length and bytes, checking each
 * length against the bytes left before reading. It hands every whole entry to CommentFields, which
 * sorts it by key, and details() then gives the result.
 */
#include "songs/vorbis/vorbis_comment.h"

#include <algorithm>
#include <cstdint>

#include "core/os_text.h"
#include "core/text_spacing.h"
#include "songs/byte_order.h"

namespace kevra {

namespace {

constexpr std::size_t kNumberSize = 4;

uint32_t number_at(std::string_view bytes, std::size_t at)
{
    return static_cast<uint32_t>(little_endian_at(bytes, at, kNumberSize));
}

// Key's ASCII lower-case letters are raised before comparing, and the lengths must match: "Title"
// matches TITLE, "TITLES" does not. upper_case must be written in capitals.
bool same_key(std::string_view key, std::string_view upper_case)
{
    return std::equal(key.begin(), key.end(), upper_case.begin(), upper_case.end(), [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
}

// Takes in the entries one by one, keeping the first non-empty value of each field.
class CommentFields {
public:
    void take(std::string_view entry)
    {
        const std::size_t equals = entry.find('=');
        // An entry without "=" has no key and is skipped.
        if (equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = entry.substr(0, equals);
        const std::string_view value = entry.substr(equals + 1);
        if (same_key(key, "TITLE")) {
            take_name(details_.title, value);
        } else if (same_key(key, "ARTIST")) {
            take_name(details_.singer, value);
        } else if (same_key(key, "LYRICS")) {
            take_lyric(lyrics_, value);
        } else if (same_key(key, "UNSYNCEDLYRICS")) {
            take_lyric(unsynced_lyrics_, value);
        }
    }

    SongDetails details() const
    {
        SongDetails details = details_;
        // tag_found is true even when the comment was too short to hold any entry.
        details.tag_found = true;
        details.lyric = lyrics_.empty() ? unsynced_lyrics_ : lyrics_;
        return details;
    }

private:
    static void take_name(Text& field, std::string_view value)
    {
        // The test is on the field, not the value: while the field is still empty, a later entry
        // with the same key can fill it.
        if (field.empty()) {
            field = collapse_white_space(utf8_to_text(value));
        }
    }

    static void take_lyric(std::string& field, std::string_view value)
    {
        if (field.empty()) {
            field = value;
        }
    }

    SongDetails details_;
    std::string lyrics_;
    std::string unsynced_lyrics_;
};

}  // namespace

SongDetails read_vorbis_comment(std::string_view comment)
{
    CommentFields fields;
    if (comment.size() < kNumberSize) {
        return fields.details();
    }
    const uint32_t vendor_size = number_at(comment, 0);
    std::size_t at = kNumberSize;
    // Each test subtracts only from a size known to be at least as large, so nothing overflows:
    // the vendor must fit, and four bytes must remain after it for the count. With 10 bytes and
    // vendor_size 4, 2 bytes are left after the vendor, and nothing is read.
    if (vendor_size > comment.size() - at || comment.size() - at - vendor_size < kNumberSize) {
        return fields.details();
    }
    at += vendor_size;
    const uint32_t count = number_at(comment, at);
    at += kNumberSize;
    // Each entry takes at least its length's four bytes, so a count beyond the bytes
    // ends with them.
    for (uint32_t n = 0; n < count && comment.size() - at >= kNumberSize; ++n) {
        const uint32_t size = number_at(comment, at);
        at += kNumberSize;
        if (size > comment.size() - at) {
            break;
        }
        fields.take(comment.substr(at, size));
        at += size;
    }
    return fields.details();
}

}  // namespace kevra
