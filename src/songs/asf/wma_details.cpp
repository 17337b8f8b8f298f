#include "songs/asf/wma_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/os_text.h"
#include "core/text_spacing.h"
#include "songs/asf/asf_objects.h"
#include "songs/byte_order.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// The lowest rate of WMA audio: the encoder's least is 5 kbit/s (8 kHz mono) and WMA
// Voice goes to 4 kbit/s, so the floor is 4 kbit/s, 500 bytes a second.
constexpr int64_t kLowestByteRate = 500;

// The File Properties object: its GUID and size (24 bytes), file id (16), file size,
// creation date and data packet count (8 each), then the play and send durations in
// 100 ns units and the preroll in milliseconds (8 each).
constexpr std::size_t kPlayDurationOffset = 64;
constexpr std::size_t kPrerollOffset = 80;
constexpr int64_t kFilePropertiesRead = 88;
constexpr uint64_t kUnitsPerSecond = 10'000'000;
constexpr uint64_t kUnitsPerMillisecond = 10'000;

// The Content Description object after its header: the byte lengths of the title,
// author, copyright, description and rating (16 bits each), then those texts.
constexpr int64_t kDescriptionLengthsSize = 10;

// A descriptor of the Extended Content Description object: the byte length of its name
// (16 bits), the name, the value's type and byte length (16 bits each), the value.
constexpr int64_t kDescriptorCountSize = 2;
constexpr int64_t kNameLengthSize = 2;
constexpr int64_t kValueFieldsSize = 4;
constexpr uint64_t kStringValue = 0;
constexpr std::u16string_view kLyricName = u"WM/Lyrics";

// At most length bytes of the object from offset on, none past its end.
std::string read_within(const ByteSource& bytes, const AsfObject& object, int64_t offset, int64_t length)
{
    return bytes.read(offset, std::min(length, object.end - offset));
}

// The play duration less the preroll, which the duration counts though it is no audio;
// nothing when that is not positive.
std::optional<int32_t> play_length(const ByteSource& bytes, const AsfObject& properties)
{
    const std::string fields = read_within(bytes, properties, properties.start, kFilePropertiesRead);
    if (static_cast<int64_t>(fields.size()) < kFilePropertiesRead) {
        return std::nullopt;
    }
    const uint64_t play = little_endian_at(fields, kPlayDurationOffset, 8);
    const uint64_t preroll = little_endian_at(fields, kPrerollOffset, 8);
    // Compared before multiplying, so that a huge preroll cannot overflow.
    if (preroll > play / kUnitsPerMillisecond || play == preroll * kUnitsPerMillisecond) {
        return std::nullopt;
    }
    return song_length_seconds(play - preroll * kUnitsPerMillisecond, kUnitsPerSecond,
                               bytes.size() / kLowestByteRate);
}

Text name_of(std::string_view utf16le)
{
    return collapse_white_space(utf16_to_text(asf_text(utf16le)));
}

// The title and author; a text cut off by the object's end is left out, as a value is
// taken whole or not at all.
void read_description(const ByteSource& bytes, const AsfObject& description, SongDetails& details)
{
    const int64_t lengths_start = description.start + kAsfObjectHeaderSize;
    const std::string lengths = read_within(bytes, description, lengths_start, kDescriptionLengthsSize);
    if (static_cast<int64_t>(lengths.size()) < kDescriptionLengthsSize) {
        return;
    }
    const auto title_length = static_cast<std::size_t>(little_endian_at(lengths, 0, 2));
    const auto author_length = static_cast<std::size_t>(little_endian_at(lengths, 2, 2));
    const std::string texts = read_within(bytes, description, lengths_start + kDescriptionLengthsSize,
                                          static_cast<int64_t>(title_length + author_length));
    if (title_length <= texts.size()) {
        details.title = name_of(std::string_view(texts).substr(0, title_length));
    }
    if (title_length + author_length <= texts.size()) {
        details.singer = name_of(std::string_view(texts).substr(title_length, author_length));
    }
}

// The first "WM/Lyrics" string, in UTF-8; empty when there is none. The descriptors
// are read one by one, so that pictures among them are passed over; a descriptor cut
// off by the object's end ends the reading.
std::string lyric_of(const ByteSource& bytes, const AsfObject& extended)
{
    int64_t at = extended.start + kAsfObjectHeaderSize;
    const std::string count_bytes = read_within(bytes, extended, at, kDescriptorCountSize);
    if (static_cast<int64_t>(count_bytes.size()) < kDescriptorCountSize) {
        return {};
    }
    at += kDescriptorCountSize;
    for (uint64_t count = little_endian_at(count_bytes, 0, 2); count > 0; --count) {
        const std::string name_length_bytes = read_within(bytes, extended, at, kNameLengthSize);
        if (static_cast<int64_t>(name_length_bytes.size()) < kNameLengthSize) {
            break;
        }
        const auto name_length = static_cast<int64_t>(little_endian_at(name_length_bytes, 0, 2));
        const std::string fields = read_within(bytes, extended, at + kNameLengthSize, name_length + kValueFieldsSize);
        if (static_cast<int64_t>(fields.size()) < name_length + kValueFieldsSize) {
            break;
        }
        const auto field = static_cast<std::size_t>(name_length);
        const uint64_t value_type = little_endian_at(fields, field, 2);
        const auto value_length = static_cast<int64_t>(little_endian_at(fields, field + 2, 2));
        const int64_t value_start = at + kNameLengthSize + name_length + kValueFieldsSize;
        if (value_length > extended.end - value_start) {
            break;
        }
        if (value_type == kStringValue && asf_text(std::string_view(fields).substr(0, field)) == kLyricName) {
            return text_to_utf8(utf16_to_text(asf_text(bytes.read(value_start, value_length))));
        }
        at = value_start + value_length;
    }
    return {};
}

}  // namespace

bool is_wma(std::string_view start)
{
    return start.starts_with(kAsfHeaderObject);
}

SongDetails read_wma(const ByteSource& bytes)
{
    SongDetails details;
    const int64_t start = id3v2_tag_end(bytes);
    const std::string header = bytes.read(start, kAsfHeaderObjectSize);
    if (static_cast<int64_t>(header.size()) < kAsfHeaderObjectSize || !header.starts_with(kAsfHeaderObject)) {
        return details;
    }
    const uint64_t header_size = little_endian_at(header, 16, 8);
    if (header_size < static_cast<uint64_t>(kAsfHeaderObjectSize)) {
        return details;
    }
    const int64_t end = start + static_cast<int64_t>(std::min(header_size, static_cast<uint64_t>(bytes.size() - start)));
    bool timed = false;
    bool described = false;
    bool extended = false;
    AsfObjects objects(bytes, start + kAsfHeaderObjectSize, end);
    while (const std::optional<AsfObject> object = objects.next()) {
        if (!timed && object->guid == kAsfFileProperties) {
            timed = true;
            details.length_seconds = play_length(bytes, *object);
        } else if (!described && object->guid == kAsfContentDescription) {
            described = true;
            read_description(bytes, *object, details);
        } else if (!extended && object->guid == kAsfExtendedContentDescription) {
            extended = true;
            details.lyric = lyric_of(bytes, *object);
        }
    }
    details.tag_found = described || extended;
    return details;
}

}  // namespace kevra
