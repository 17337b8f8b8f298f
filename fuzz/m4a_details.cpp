// The MP4 reader. For any bytes: the names hold no zero and no control byte and come
// trimmed, with no run of white space; the lyric holds no zero byte; the length is no
// more than the bytes hold at 500 bytes a second; and the reader reads only box
// headers and the contents of "mvhd" and "data" boxes (so never the audio nor cover
// art), at most a mebibyte and a little at a time and a bounded number of times. The
// input is handed over in a buffer of its exact size, for the sanitizers to watch.
//
// Input: a whole file.

#include <algorithm>
#include <memory>
#include <string>

#include "song_details_checks.h"
#include "songs/mp4/m4a_details.h"
#include "songs/mp4/mp4_boxes.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;
using kevra::fuzz::check;

// A box header: 32-bit size and type, then perhaps a 64-bit size.
constexpr int64_t kLongestHeader = 16;
constexpr int64_t kLongestValueRead = 8 + (1 << 20);

// True when the bytes before offset end a header of an "mvhd" or "data" box, of either size.
bool follows_a_wanted_header(std::string_view file, int64_t offset)
{
    for (const int64_t type_back : {int64_t{4}, int64_t{12}}) {
        if (offset >= type_back + 4) {
            const std::string_view type = file.substr(static_cast<std::size_t>(offset - type_back), 4);
            if (type == "mvhd" || type == "data") {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto exact = std::make_unique<char[]>(size);
    std::copy(data, data + size, exact.get());
    const std::string_view file(exact.get(), size);
    const testing::ReadRecorder bytes(file);

    const SongDetails details = read_m4a(bytes);
    kevra::fuzz::check_names_and_length(details, static_cast<int64_t>(size) / 500);
    kevra::fuzz::check_lyric(details);

    check(bytes.reads().size() <= 2 + 2 * static_cast<std::size_t>(kMp4MostBoxHeaders),
          "the reads are bounded by the box headers");
    for (const testing::ReadRecorder::Read& read : bytes.reads()) {
        check(read.length <= kLongestHeader || follows_a_wanted_header(file, read.offset),
              "a read longer than a box header takes the content of an mvhd or data box");
        check(read.length <= kLongestValueRead, "no read is longer than a value may be");
    }
    return 0;
}
