// The song tag: the five fields are what the file's last 128 bytes say (the whole
// file when it is shorter), each cut at its first zero byte and without its spaces,
// and a file whose block does not begin with "TAG" in any letter case leaves the tag
// as it was.
//
// Input: the song file's bytes, written to a temporary file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/song_tag.h"
#include "check.h"
#include "core/os_text.h"

namespace kevra::fuzz {
namespace {

// A field's bytes cut at the first zero, with every space (0x20 and the full-width
// 0xA1 0xA1) taken out, character by character; a lead byte left without its second
// byte by the cut goes too, as Text's space removal drops it.
Text reference_field(std::string_view block, std::size_t offset, std::size_t length)
{
    std::string_view field = offset < block.size() ? block.substr(offset, length) : std::string_view();
    field = field.substr(0, field.find('\0'));
    std::string kept;
    for (std::size_t at = 0; at < field.size();) {
        const std::size_t end = character_end(field, at);
        const std::string_view character = field.substr(at, end - at);
        const bool dangling_lead = end == field.size() && static_cast<unsigned char>(character[0]) >= 0x80 &&
                                   character.size() == 1;
        if (character != " " && character != "\xA1\xA1" && !dangling_lead) {
            kept += character;
        }
        at = end;
    }
    return Text(std::move(kept));
}

const std::string& song_path()
{
    static const std::string path = [] {
        std::string pattern = "/tmp/kevra-fuzz-song-XXXXXX";
        const int fd = mkstemp(pattern.data());
        check(fd >= 0, "a temporary file is made");
        close(fd);
        std::atexit([] { std::remove(song_path().c_str()); });
        return pattern;
    }();
    return path;
}

}  // namespace
}  // namespace kevra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    const std::string_view song = bytes_of(data, size);
    {
        std::FILE* file = std::fopen(song_path().c_str(), "wb");
        check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0,
              "the song is written");
    }
    const std::string_view block = song.substr(song.size() > 128 ? song.size() - 128 : 0);
    const SongTag before{"title", "artist", "album", "year", "comment"};
    SongTag tag = before;
    const bool read = read_song_tag(utf8_to_text(song_path()), tag);
    const std::string marker(block.substr(0, 3));
    const bool tagged = marker.size() == 3 && (marker[0] | 0x20) == 't' && (marker[1] | 0x20) == 'a' &&
                        (marker[2] | 0x20) == 'g';
    check(read == tagged, "a tag is read exactly when the block begins with TAG");
    if (!read) {
        check(tag == before, "a file without a tag leaves the tag as it was");
        return 0;
    }
    const SongTag expected{reference_field(block, 3, 30), reference_field(block, 33, 30),
                           reference_field(block, 63, 30), reference_field(block, 93, 4),
                           reference_field(block, 97, 30)};
    check(tag == expected, "the five fields are what the last 128 bytes say");
    return 0;
}
