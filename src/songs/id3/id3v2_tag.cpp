#include "songs/id3/id3v2_tag.h"

#include <algorithm>
#include <string>

#include "songs/byte_order.h"
#include "songs/id3/id3v2_lyric.h"
#include "songs/id3/id3v2_text.h"

namespace kevra {

namespace {

// Header flags.
constexpr unsigned char kUnsynchronised = 0x80;
constexpr unsigned char kExtendedHeader = 0x40;  // in version 2.2: compressed, which no reader knows
constexpr unsigned char kFooter = 0x10;

// Frame format flags, the second flag byte of a frame header.
constexpr unsigned char kV3Compressed = 0x80;
constexpr unsigned char kV3Encrypted = 0x40;
constexpr unsigned char kV3Grouped = 0x20;
constexpr unsigned char kV4Grouped = 0x40;
constexpr unsigned char kV4Compressed = 0x08;
constexpr unsigned char kV4Encrypted = 0x04;
constexpr unsigned char kV4Unsynchronised = 0x02;
constexpr unsigned char kV4DataLength = 0x01;

unsigned char byte_at(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// A "synchsafe" number: four bytes, most significant first, each holding seven bits.
int64_t synchsafe_at(std::string_view bytes, std::size_t at)
{
    int64_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        n = n << 7 | (byte_at(bytes, at + i) & 0x7F);
    }
    return n;
}

bool is_synchsafe(std::string_view bytes, std::size_t at)
{
    return std::none_of(bytes.begin() + at, bytes.begin() + at + 4, [](char c) { return (c & 0x80) != 0; });
}

// Undoes unsynchronisation: a zero byte after 0xFF was put in by the writer.
std::string resynchronised(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (bytes[i] == '\xFF' && i + 1 < bytes.size() && bytes[i + 1] == '\0') {
            ++i;
        }
    }
    return out;
}

bool is_frame_id_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The frames the names and the lyric come from, by the version's frame identifiers.
struct TagFrames {
    std::string_view title;
    std::string_view singer;
    std::string_view band;
    std::string_view album;
    std::string_view lyric;
    std::string_view synchronised_lyric;
};

constexpr TagFrames kV2Frames{"TT2", "TP1", "TP2", "TAL", "ULT", "SLT"};
constexpr TagFrames kV3Frames{"TIT2", "TPE1", "TPE2", "TALB", "USLT", "SYLT"};

// Collects the names and the lyric while walking the frames: the first non-empty frame
// of each kind counts.
class FrameCollector {
public:
    explicit FrameCollector(const TagFrames& ids) : ids_(ids) {}

    bool wants(std::string_view id) const
    {
        return id == ids_.title || id == ids_.singer || id == ids_.band || id == ids_.album || id == ids_.lyric ||
               id == ids_.synchronised_lyric;
    }

    void take(std::string_view id, std::string_view content)
    {
        if (id == ids_.lyric) {
            if (texts_.lyric.empty()) {
                texts_.lyric = unsynchronised_lyric(content);
            }
            return;
        }
        if (id == ids_.synchronised_lyric) {
            if (synchronised_lyric_.empty()) {
                synchronised_lyric_ = synchronised_lyric(content);
            }
            return;
        }
        Text* field = id == ids_.title    ? &texts_.title
                      : id == ids_.singer ? &texts_.singer
                      : id == ids_.band   ? &band_
                                          : &texts_.album;
        if (field->empty()) {
            *field = id3v2_frame_text(content);
        }
    }

    TagTexts texts() const
    {
        TagTexts texts = texts_;
        if (texts.singer.empty()) {
            texts.singer = band_;
        }
        if (texts.lyric.empty()) {
            texts.lyric = synchronised_lyric_;
        }
        return texts;
    }

private:
    TagFrames ids_;
    TagTexts texts_;
    Text band_;
    std::string synchronised_lyric_;
};

// The content of a frame of version 2.4 with its format flags undone; nothing for a
// frame that cannot be read.
std::optional<std::string> v4_content(std::string_view data, unsigned char flags, bool tag_unsynchronised)
{
    if ((flags & (kV4Compressed | kV4Encrypted)) != 0) {
        return std::nullopt;
    }
    const std::size_t extra = ((flags & kV4Grouped) != 0 ? 1 : 0) + ((flags & kV4DataLength) != 0 ? 4 : 0);
    if (extra > data.size()) {
        return std::nullopt;
    }
    data.remove_prefix(extra);
    if (tag_unsynchronised || (flags & kV4Unsynchronised) != 0) {
        return resynchronised(data);
    }
    return std::string(data);
}

std::optional<std::string> v3_content(std::string_view data, unsigned char flags)
{
    if ((flags & (kV3Compressed | kV3Encrypted)) != 0) {
        return std::nullopt;
    }
    const std::size_t extra = (flags & kV3Grouped) != 0 ? 1 : 0;
    if (extra > data.size()) {
        return std::nullopt;
    }
    return std::string(data.substr(extra));
}

// The size of the frame whose header starts at at. Version 2.4 writes it synchsafe, but
// some writers wrote it as plain number there too; the plain reading is taken when the
// synchsafe one cannot be right, or when only the plain one lands on another frame or
// the padding.
int64_t v4_frame_size(std::string_view frames, std::size_t at)
{
    const auto plain = static_cast<int64_t>(big_endian_at(frames, at + 4));
    if (!is_synchsafe(frames, at + 4)) {
        return plain;
    }
    const int64_t synchsafe = synchsafe_at(frames, at + 4);
    const auto lands_well = [&](int64_t size) {
        const auto next = static_cast<int64_t>(at) + kId3v2HeaderSize + size;
        if (next == static_cast<int64_t>(frames.size())) {
            return true;
        }
        if (next + 4 > static_cast<int64_t>(frames.size())) {
            return false;
        }
        const std::string_view id = frames.substr(static_cast<std::size_t>(next), 4);
        return id[0] == '\0' || std::all_of(id.begin(), id.end(), is_frame_id_character);
    };
    return plain != synchsafe && !lands_well(synchsafe) && lands_well(plain) ? plain : synchsafe;
}

void walk_frames(std::string_view frames, int32_t version, bool tag_unsynchronised, FrameCollector& collector)
{
    const std::size_t header_size = version == 2 ? 6 : 10;
    const std::size_t id_size = version == 2 ? 3 : 4;
    std::size_t at = 0;
    while (at + header_size <= frames.size()) {
        const std::string_view id = frames.substr(at, id_size);
        // Padding, or bytes that are no frame: the frames end here.
        if (!std::all_of(id.begin(), id.end(), is_frame_id_character)) {
            return;
        }
        const int64_t size = version == 2   ? static_cast<int64_t>(big_endian_at(frames, at + 3, 3))
                             : version == 3 ? static_cast<int64_t>(big_endian_at(frames, at + 4))
                                            : v4_frame_size(frames, at);
        const unsigned char flags = version == 2 ? 0 : byte_at(frames, at + 9);
        at += header_size;
        if (size > static_cast<int64_t>(frames.size() - at)) {
            return;
        }
        const std::string_view data = frames.substr(at, static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
        if (!collector.wants(id)) {
            continue;
        }
        const std::optional<std::string> content = version == 2   ? std::optional<std::string>(data)
                                                   : version == 3 ? v3_content(data, flags)
                                                                  : v4_content(data, flags, tag_unsynchronised);
        if (content) {
            collector.take(id, *content);
        }
    }
}

}  // namespace

std::optional<Id3v2Header> id3v2_header(std::string_view file_start)
{
    if (file_start.size() < static_cast<std::size_t>(kId3v2HeaderSize) || !file_start.starts_with("ID3")) {
        return std::nullopt;
    }
    const int32_t version = byte_at(file_start, 3);
    if (version < 2 || version > 4 || byte_at(file_start, 4) == 0xFF || !is_synchsafe(file_start, 6)) {
        return std::nullopt;
    }
    const bool footer = version == 4 && (byte_at(file_start, 5) & kFooter) != 0;
    return Id3v2Header{version, kId3v2HeaderSize + synchsafe_at(file_start, 6) + (footer ? 10 : 0)};
}

int64_t id3v2_tag_end(const ByteSource& bytes)
{
    const std::optional<Id3v2Header> header = id3v2_header(bytes.read(0, kId3v2HeaderSize));
    return header ? std::min(header->tag_size, bytes.size()) : 0;
}

TagTexts id3v2_texts(std::string_view file_start)
{
    const std::optional<Id3v2Header> header = id3v2_header(file_start);
    if (!header) {
        return {};
    }
    const unsigned char flags = byte_at(file_start, 5);
    if (header->major_version == 2 && (flags & kExtendedHeader) != 0) {
        return {};
    }
    const int64_t body_size =
        std::min<int64_t>({synchsafe_at(file_start, 6),
                           static_cast<int64_t>(file_start.size()) - kId3v2HeaderSize, kId3v2MostBodyRead});
    std::string_view body = file_start.substr(kId3v2HeaderSize, static_cast<std::size_t>(body_size));
    const bool unsynchronised = (flags & kUnsynchronised) != 0;
    // Before version 2.4 the whole tag, extended header included, is unsynchronised as
    // one; version 2.4 marks each frame.
    std::string resynchronised_body;
    if (unsynchronised && header->major_version < 4) {
        resynchronised_body = resynchronised(body);
        body = resynchronised_body;
    }
    if ((flags & kExtendedHeader) != 0) {
        if (body.size() < 4) {
            return {};
        }
        // Version 2.3 counts the size field out, version 2.4 counts it in.
        const int64_t skipped =
            header->major_version == 3 ? 4 + static_cast<int64_t>(big_endian_at(body, 0)) : synchsafe_at(body, 0);
        if (skipped > static_cast<int64_t>(body.size())) {
            return {};
        }
        body.remove_prefix(static_cast<std::size_t>(skipped));
    }
    FrameCollector collector(header->major_version == 2 ? kV2Frames : kV3Frames);
    walk_frames(body, header->major_version, unsynchronised, collector);
    return collector.texts();
}

}  // namespace kevra
