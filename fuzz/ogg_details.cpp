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
#include "check.h"
#include "core/text_spacing.h"
#include "support/recorded_bytes.h"

namespace {

using namespace kevra;
using kevra::fuzz::check;

void check_name(const Text& name)
{
    check(name.view().find('\0') == std::string_view::npos, "a name holds no zero byte");
    check(!kevra::fuzz::holds_control_byte(name.view()), "a name holds no control byte");
    check(collapse_white_space(name) == name, "a name is trimmed, its white space runs one space");
}

void check_reader(std::string_view file, SongDetails (*read)(const ByteSource&), int32_t lowest_byte_rate)
{
    const kevra::testing::RecordedBytes bytes(file);
    const SongDetails details = read(bytes);
    check_name(details.title);
    check_name(details.singer);
    const auto size = static_cast<int64_t>(file.size());
    if (details.length_seconds) {
        check(*details.length_seconds >= 0 && int64_t{*details.length_seconds} * lowest_byte_rate <= size,
              "the length is within what the bytes hold");
    }
    int64_t total = 0;
    for (const kevra::testing::RecordedBytes::Read& read : bytes.reads()) {
        total += read.length;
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
