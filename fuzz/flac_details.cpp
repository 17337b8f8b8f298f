// The FLAC reader. For any bytes of a file: the names hold no zero and no control byte
// and come trimmed, with no run of white space; the length is never negative nor
// more than the file's bytes hold at FLAC's lowest rate; and the reader reads nothing
// past the metadata blocks, walked here from the format's rule apart from the code
// under test (blocks until the last one, or one that runs past the end). The input is
// handed over in a buffer of its exact size, for the sanitizers to watch.
//
// Input: the whole file.

#include <algorithm>
#include <memory>

#include "songs/flac/flac_details.h"
#include "songs/id3/id3v2_tag.h"
#include "song_details_checks.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;
using kevra::fuzz::check;

// Where the metadata blocks end: past the ID3v2 tag in front, the marker and every
// block up to the last one, or up to the header of one that runs past the end; the
// file's end when it ends inside a block header.
int64_t metadata_end(std::string_view file)
{
    const std::optional<Id3v2Header> id3v2 = id3v2_header(file);
    std::size_t at = static_cast<std::size_t>(std::min<int64_t>(id3v2 ? id3v2->tag_size : 0, file.size())) + 4;
    while (at + 4 <= file.size()) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(file[at + i]));
        };
        const bool last = (byte(0) & 0x80) != 0;
        const std::size_t body = byte(1) << 16 | byte(2) << 8 | byte(3);
        at += 4;
        if (body > file.size() - at) {
            return static_cast<int64_t>(at);
        }
        at += body;
        if (last) {
            return static_cast<int64_t>(at);
        }
    }
    return static_cast<int64_t>(file.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto exact = std::make_unique<char[]>(size);
    std::copy(data, data + size, exact.get());
    const std::string_view file(exact.get(), size);
    const kevra::testing::ReadRecorder bytes(file);

    const SongDetails details = read_flac(bytes);
    kevra::fuzz::check_names_and_length(details, static_cast<int64_t>(size) / kFlacLowestByteRate);
    const int64_t end = metadata_end(file);
    for (const kevra::testing::ReadRecorder::Read& read : bytes.reads()) {
        check(read.offset + read.given <= std::max<int64_t>(end, kId3v2HeaderSize),
              "nothing past the metadata blocks is read");
    }
    return 0;
}
