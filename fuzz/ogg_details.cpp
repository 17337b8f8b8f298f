// The Ogg Vorbis and Ogg Opus readers. For any bytes of a file, each reader: gives
// names that hold no zero and no control byte and come trimmed, with no run of white
// space; a length that is never negative nor more than the file's bytes hold at the
// codec's lowest rate; and reads no more than the first pages' limit and the last
// 64 KiB, each byte of them once (an ID3v2 header aside). The input is handed over in
// a buffer of its exact size, for the sanitizers to watch.
//
// Input: the whole file.

#include <algorithm>
#include <memory>

#include "songs/id3/id3v2_tag.h"
#include "songs/ogg/ogg_pages.h"
#include "songs/ogg/opus_details.h"
#include "songs/ogg/vorbis_details.h"
#include "song_details_checks.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;
using kevra::fuzz::check;

void check_reader(std::string_view file, SongDetails (*read)(const ByteSource&), int32_t lowest_byte_rate)
{
    const kevra::testing::ReadRecorder bytes(file);
    const SongDetails details = read(bytes);
    const auto size = static_cast<int64_t>(file.size());
    kevra::fuzz::check_names_and_length(details, size / lowest_byte_rate);
    int64_t total = 0;
    for (const kevra::testing::ReadRecorder::Read& read : bytes.reads()) {
        total += read.given;
    }
    check(total <= kId3v2HeaderSize + std::min(size, kOggMostHeaderRead) + std::min(size, kOggLastRead),
          "the first pages and the last bytes are read once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto exact = std::make_unique<char[]>(size);
    std::copy(data, data + size, exact.get());
    const std::string_view file(exact.get(), size);
    check_reader(file, read_ogg_vorbis, kOggVorbisLowestByteRate);
    check_reader(file, read_ogg_opus, kOggOpusLowestByteRate);
    return 0;
}
