// The WAV reader. For any bytes: the names hold no zero and no control byte and come
// trimmed, the lyric holds no zero byte, and the length is no more than the file's
// bytes last at the lowest byte rate the reader takes; and the reader never reads the
// audio: the same file with a data chunk put before its other chunks gives the reader
// no reason to look inside that chunk, and it does not.
//
// Input: a whole file.

#include <string>

#include "song_details_checks.h"
#include "songs/byte_order.h"
#include "songs/riff/wav_details.h"
#include "support/byte_order_bytes.h"
#include "support/read_recorder.h"

namespace {

using namespace kevra;

constexpr std::size_t kRiffHeaderSize = 12;
constexpr uint32_t kAudioSize = 4000;

void check_wav(std::string_view file)
{
    const testing::ReadRecorder bytes(file);
    const SongDetails details = read_wav(bytes);
    // Rounded to the nearest second, the data can last half a second more than the file.
    const auto most_seconds = static_cast<int64_t>((file.size() + kWavLowestByteRate / 2) / kWavLowestByteRate);
    fuzz::check_names_and_length(details, most_seconds);
    fuzz::check_lyric(details);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input = kevra::fuzz::bytes_of(data, size);
    check_wav(input);
    if (!is_wav(input)) {
        return 0;
    }
    // The RIFF size grows by the chunk, as a writer's would, also when it wraps around.
    const uint32_t riff_size = little_endian_at(input, 4) + 8 + kAudioSize;
    const std::string with_audio = "RIFF" + testing::little_endian(riff_size) + "WAVE" + "data" +
                                   testing::little_endian(kAudioSize) + std::string(kAudioSize, '\x80') +
                                   std::string(input.substr(kRiffHeaderSize));
    check_wav(with_audio);
    const kevra::testing::ReadRecorder bytes(with_audio);
    read_wav(bytes);
    kevra::fuzz::check(!kevra::testing::any_read_overlaps(bytes, kRiffHeaderSize + 8, kAudioSize),
                       "the audio of the data chunk is never read");
    return 0;
}
