#pragma once
// WMA files made byte by byte for the tests of the ASF reader: the Header Object and
// its File Properties, Content Description and Extended Content Description objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_order_bytes.h"

namespace kevra::testing {

// GUIDs as stored, the first three fields little-endian.
inline const std::string kHeaderGuid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
inline const std::string kFilePropertiesGuid("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
inline const std::string kContentDescriptionGuid("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                                                 16);
inline const std::string kExtendedContentGuid("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16);
inline const std::string kDataGuid("\x36\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
inline const std::string kStreamPropertiesGuid("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65",
                                               16);

inline std::string asf_object(const std::string& guid, std::string_view content)
{
    return guid + little_endian(24 + content.size(), 8) + std::string(content);
}

// UTF-16LE, ended by a zero character when terminated.
inline std::string utf16le(std::u16string_view text, bool terminated = true)
{
    std::string out;
    for (const char16_t unit : text) {
        out += little_endian(unit, 2);
    }
    return terminated ? out + std::string(2, '\0') : out;
}

// The play duration in 100 ns units, the preroll in milliseconds.
inline std::string file_properties(uint64_t play_duration, uint64_t preroll)
{
    return asf_object(kFilePropertiesGuid, std::string(16, '\x01') + little_endian(100000, 8) +
                                               std::string(8, '\0') + little_endian(10, 8) +
                                               little_endian(play_duration, 8) +
                                               little_endian(play_duration, 8) +
                                               little_endian(preroll, 8) + little_endian(2, 4) +
                                               little_endian(3200, 4) + little_endian(3200, 4) +
                                               little_endian(128000, 4));
}

// The title and author as given (UTF-16LE bytes), then an empty copyright, description
// and rating.
inline std::string content_description(std::string_view title, std::string_view author)
{
    return asf_object(kContentDescriptionGuid, little_endian(title.size(), 2) +
                                                   little_endian(author.size(), 2) + std::string(6, '\0') +
                                                   std::string(title) + std::string(author));
}

struct Descriptor {
    std::u16string name;
    uint16_t type;  // 0 a UTF-16LE string, 1 bytes, 3 a 32-bit number
    std::string value;
};

inline std::string extended_content(const std::vector<Descriptor>& descriptors)
{
    std::string content = little_endian(descriptors.size(), 2);
    for (const Descriptor& d : descriptors) {
        const std::string name = utf16le(d.name);
        content += little_endian(name.size(), 2) + name + little_endian(d.type, 2) +
                   little_endian(d.value.size(), 2) + d.value;
    }
    return asf_object(kExtendedContentGuid, content);
}

// The Header Object around its children, then a Data object of data_size bytes.
inline std::string wma_file(const std::vector<std::string>& children, std::size_t data_size)
{
    std::string content = little_endian(children.size(), 4) + "\x01\x02";
    for (const std::string& child : children) {
        content += child;
    }
    return asf_object(kHeaderGuid, content) + asf_object(kDataGuid, std::string(data_size - 24, '\x66'));
}

}  // namespace kevra::testing
