// The Monkey's Audio reader. For any bytes: the names hold no zero and no control byte
// and come trimmed, the lyric holds no zero byte, and the length is no more than the
// reader's bound for the file's size; and whatever the file's size the reader reads no
// more than its header, its last bytes and the first kApeMostItemsRead bytes of a tag's
// items, in at most five reads.
//
// Input: a whole file.

#include <algorithm>

#include "song_details_checks.h"
#include "songs/ape/ape_details.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;

// The ID3v2 header, "MAC " with the version and old header (or the descriptor's
// start), the header after the descriptor, and the last 160 bytes.
constexpr int64_t kMostHeaderRead = 10 + 32 + 24 + 160;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input = kevra::fuzz::bytes_of(data, size);
    const kevra::testing::ReadRecorder bytes(input);
    const SongDetails details = read_ape(bytes);
    kevra::fuzz::check_names_and_length(details, static_cast<int64_t>(size) * kApeMostSecondsPerByte);
    kevra::fuzz::check_lyric(details);

    int64_t asked = 0;
    for (const kevra::testing::ReadRecorder::Read& read : bytes.reads()) {
        asked += std::max<int64_t>(read.length, 0);
    }
    kevra::fuzz::check(bytes.reads().size() <= 5, "at most five reads");
    kevra::fuzz::check(asked <= kMostHeaderRead + kApeMostItemsRead, "no more than the header, the end and the items");
    return 0;
}
