// The WMA reader. For any bytes: the names hold no zero and no control byte and come
// trimmed, with no run of white space; the lyric holds no zero byte; the length is no
// more than the bytes hold at 500 bytes a second; and a file that starts with the
// Header Object is read no further than that object's stated size (so never its
// audio). The input is handed over in a buffer of its exact size, for the sanitizers to
// watch.
//
// Input: a whole file.

#include <algorithm>
#include <memory>
#include <string>

#include "song_details_checks.h"
#include "songs/asf/asf_objects.h"
#include "songs/asf/wma_details.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;
using kevra::fuzz::check;

// The Header Object's size as the file's bytes 16 to 24 state it, little-endian.
uint64_t stated_header_size(std::string_view file)
{
    uint64_t size = 0;
    for (std::size_t i = 24; i > 16; --i) {
        size = size << 8 | static_cast<unsigned char>(file[i - 1]);
    }
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto exact = std::make_unique<char[]>(size);
    std::copy(data, data + size, exact.get());
    const std::string_view file(exact.get(), size);
    const testing::ReadRecorder bytes(file);

    const SongDetails details = read_wma(bytes);
    kevra::fuzz::check_names_and_length(details, static_cast<int64_t>(size) / 500);
    kevra::fuzz::check_lyric(details);

    if (file.size() >= static_cast<std::size_t>(kAsfHeaderObjectSize) && file.starts_with(kAsfHeaderObject)) {
        const uint64_t header_size = std::max<uint64_t>(stated_header_size(file), kAsfHeaderObjectSize);
        for (const testing::ReadRecorder::Read& read : bytes.reads()) {
            check(read.offset >= 0 && read.length >= 0 &&
                      static_cast<uint64_t>(read.offset) + static_cast<uint64_t>(read.length) <= header_size,
                  "nothing past the Header Object is read");
        }
    }
    return 0;
}
