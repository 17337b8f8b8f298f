#pragma once
// Song files made byte by byte for the tests of the tag and audio readers: ID3v2 tags
// of each version, their frames and text encodings, and MPEG audio frames.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

// Text frame contents: the encoding byte, then the text.
inline std::string latin1(std::string_view bytes)
{
    return std::string(1, '\0') + std::string(bytes);
}
inline std::string utf8(std::string_view bytes)
{
    return "\x03" + std::string(bytes);
}
// UTF-16 of the given byte order, behind the given encoding byte, with or without a mark.
inline std::string utf16(char encoding, std::u16string_view units, bool big_endian, bool mark)
{
    std::string out(1, encoding);
    std::u16string all = mark ? u"\uFEFF" : u"";
    all += units;
    for (const char16_t unit : all) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

struct Frame {
    std::string id;
    std::string content;
    uint16_t flags = 0;
};
inline Frame text_frame(std::string id, std::string content, uint16_t flags = 0)
{
    return {std::move(id), std::move(content), flags};
}

// size as a big-endian number of count bytes, seven bits a byte when synchsafe.
inline std::string size_bytes(uint32_t size, int count, bool synchsafe)
{
    std::string out;
    for (int i = count - 1; i >= 0; --i) {
        out += static_cast<char>(synchsafe ? (size >> (7 * i)) & 0x7F : (size >> (8 * i)) & 0xFF);
    }
    return out;
}

inline std::string frame_bytes(int version, const Frame& frame)
{
    const auto size = static_cast<uint32_t>(frame.content.size());
    if (version == 2) {
        return frame.id + size_bytes(size, 3, false) + frame.content;
    }
    return frame.id + size_bytes(size, 4, version == 4) + static_cast<char>(frame.flags >> 8) +
           static_cast<char>(frame.flags & 0xFF) + frame.content;
}

inline std::string id3v2_header_bytes(int version, unsigned char flags, uint32_t body_size)
{
    return std::string("ID3") + static_cast<char>(version) + '\0' + static_cast<char>(flags) +
           size_bytes(body_size, 4, true);
}

// A tag of the version with these frames (sized the version's way), then padding.
inline std::string id3v2_tag(int version, unsigned char flags, const std::vector<Frame>& frames,
                             std::size_t padding = 0)
{
    std::string body;
    for (const Frame& frame : frames) {
        body += frame_bytes(version, frame);
    }
    body.append(padding, '\0');
    return id3v2_header_bytes(version, flags, static_cast<uint32_t>(body.size())) + body;
}

// The writer's half of unsynchronisation: a zero byte after every 0xFF that a sync
// could be read into (0xFF followed by 0xE0 or more, by zero, or at the end).
inline std::string unsynchronised(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (bytes[i] == '\xFF' &&
            (i + 1 == bytes.size() || static_cast<unsigned char>(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == '\0')) {
            out += '\0';
        }
    }
    return out;
}

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes a frame, 16,000 bytes a second.
inline constexpr std::string_view kCbrHeader("\xFF\xFB\x90\x00", 4);
inline constexpr int kCbrFrameLength = 417;

// count frames of that kind, silent (zero bytes after each header); the first frame's
// bytes from offset 4 on may be given (a Xing or VBRI frame).
inline std::string mpeg_frames(int count, std::string_view first_frame_body = {})
{
    std::string out;
    for (int n = 0; n < count; ++n) {
        std::string frame(kCbrHeader);
        if (n == 0) {
            frame += first_frame_body;
        }
        frame.resize(kCbrFrameLength, '\0');
        out += frame;
    }
    return out;
}

// Audio of about seconds (rounded to whole frames) at the constant bitrate.
inline std::string constant_bitrate_audio(int seconds)
{
    return mpeg_frames((seconds * 16000 + kCbrFrameLength / 2) / kCbrFrameLength);
}

}  // namespace kevra::testing
