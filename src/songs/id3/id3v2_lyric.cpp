#include "songs/id3/id3v2_lyric.h"

#include <cstdint>
#include <cstdio>

#include "songs/byte_order.h"
#include "songs/id3/id3v2_text.h"

namespace kevra {

namespace {

// Where a USLT frame's description starts, after the encoding byte and the language.
constexpr std::size_t kDescriptionStart = 4;
// A SYLT frame holds the time stamp format after the language, then the content type,
// then the description.
constexpr std::size_t kStampFormatAt = 4;
constexpr std::size_t kSynchronisedDescriptionStart = 6;
constexpr unsigned char kMilliseconds = 2;

// "[mm:ss.xx]", the minutes as many digits as they need beyond two.
std::string lrc_time(uint32_t milliseconds)
{
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "[%02u:%02u.%02u]", milliseconds / 60000, milliseconds / 1000 % 60,
                  milliseconds % 1000 / 10);
    return stamp;
}

// An entry's text as one line: without the line breaks at its ends, those inside it
// made spaces.
std::string one_line(std::string text)
{
    const std::size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of("\r\n") + 1 - first);
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

std::string unsynchronised_lyric(std::string_view content)
{
    if (content.size() < kDescriptionStart) {
        return {};
    }
    const auto encoding = static_cast<unsigned char>(content[0]);
    const Id3v2Strings description = split_id3v2_string(encoding, content.substr(kDescriptionStart));
    return id3v2_string_utf8(encoding, description.rest);
}

std::string synchronised_lyric(std::string_view content)
{
    if (content.size() < kSynchronisedDescriptionStart ||
        static_cast<unsigned char>(content[kStampFormatAt]) != kMilliseconds) {
        return {};
    }
    const auto encoding = static_cast<unsigned char>(content[0]);
    std::string_view entries = split_id3v2_string(encoding, content.substr(kSynchronisedDescriptionStart)).rest;
    std::string lines;
    bool holds_text = false;
    while (!entries.empty()) {
        const Id3v2Strings entry = split_id3v2_string(encoding, entries);
        if (entry.rest.size() < 4) {
            break;
        }
        const auto stamp = static_cast<uint32_t>(big_endian_at(entry.rest, 0));
        const std::string text = one_line(id3v2_string_utf8(encoding, entry.first));
        holds_text = holds_text || !text.empty();
        lines += lrc_time(stamp) + text + '\n';
        entries = entry.rest.substr(4);
    }
    return holds_text ? lines : std::string();
}

}  // namespace kevra
