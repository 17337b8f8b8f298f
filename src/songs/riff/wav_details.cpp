#include "songs/riff/wav_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/text_spacing.h"
#include "songs/byte_order.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

constexpr int64_t kRiffHeaderSize = 12;
constexpr int64_t kChunkHeaderSize = 8;
// The format's byte rate sits at bytes 8 to 11 of its chunk.
constexpr int64_t kByteRateEnd = 12;

// What the walk over the chunks found.
struct WavChunks {
    std::optional<uint32_t> byte_rate;
    std::optional<int64_t> data_size;
    bool id3_seen = false;
    std::optional<TagTexts> id3;
    bool list_seen = false;
    std::optional<TagTexts> info;
};

// The names of the INFO texts in list (the LIST chunk after its type), or nothing when
// it holds neither INAM nor IART.
std::optional<TagTexts> info_texts(std::string_view list)
{
    std::optional<TagTexts> texts;
    std::size_t at = 0;
    // A pad byte after a value that ends the list would take at one past its end.
    while (at <= list.size() && list.size() - at >= static_cast<std::size_t>(kChunkHeaderSize)) {
        const std::string_view id = list.substr(at, 4);
        const std::size_t size = little_endian_at(list, at + 4);
        const std::string_view value = list.substr(at + kChunkHeaderSize, size);
        if (id == "INAM" || id == "IART") {
            if (!texts) {
                texts.emplace();
            }
            Text& name = id == "INAM" ? texts->title : texts->singer;
            if (name.empty()) {
                name = collapse_white_space(Text(value.substr(0, value.find('\0'))));
            }
        }
        if (size > list.size() - at - kChunkHeaderSize) {
            break;
        }
        at += kChunkHeaderSize + size + (size & 1);
    }
    return texts;
}

// Reads the body of one chunk that starts at body and claims size bytes.
void read_chunk(const ByteSource& bytes, std::string_view id, int64_t body, int64_t size, WavChunks& chunks)
{
    if (id == "data" && !chunks.data_size) {
        chunks.data_size = std::min(size, bytes.size() - body);
    } else if (id == "fmt " && !chunks.byte_rate) {
        const std::string format = bytes.read(body, std::min(size, kByteRateEnd));
        if (format.size() == static_cast<std::size_t>(kByteRateEnd)) {
            chunks.byte_rate = little_endian_at(format, 8);
        }
    } else if ((id == "id3 " || id == "ID3 ") && !chunks.id3_seen) {
        chunks.id3_seen = true;
        const std::string tag = bytes.read(body, std::min<int64_t>(size, kId3v2HeaderSize + kId3v2MostBodyRead));
        if (id3v2_header(tag)) {
            chunks.id3 = id3v2_texts(tag);
        }
    } else if (id == "LIST" && !chunks.list_seen && size >= 4 && bytes.read(body, 4) == "INFO") {
        chunks.list_seen = true;
        chunks.info = info_texts(bytes.read(body + 4, std::min(size - 4, kWavMostListRead)));
    }
}

WavChunks walk_chunks(const ByteSource& bytes, int64_t start)
{
    WavChunks chunks;
    const std::string header = bytes.read(start, kRiffHeaderSize);
    if (!is_wav(header)) {
        return chunks;
    }
    const int64_t riff_end = std::min<int64_t>(start + kChunkHeaderSize + little_endian_at(header, 4), bytes.size());
    int64_t at = start + kRiffHeaderSize;
    for (int32_t n = 0; n < kWavMostChunks && riff_end - at >= kChunkHeaderSize; ++n) {
        const std::string chunk_header = bytes.read(at, kChunkHeaderSize);
        const int64_t size = little_endian_at(chunk_header, 4);
        const int64_t body = at + kChunkHeaderSize;
        read_chunk(bytes, std::string_view(chunk_header).substr(0, 4), body, size, chunks);
        at = body + size + (size & 1);
    }
    return chunks;
}

// The data's bytes over the format's byte rate. The floor is on the stated rate, so the
// length may round up to half a second past what the file's bytes hold at that floor.
std::optional<int32_t> length_seconds(const WavChunks& chunks, int64_t file_size)
{
    if (!chunks.data_size || !chunks.byte_rate || *chunks.byte_rate < kWavLowestByteRate) {
        return std::nullopt;
    }
    return song_length_seconds(static_cast<uint64_t>(*chunks.data_size), *chunks.byte_rate,
                               (file_size + kWavLowestByteRate / 2) / kWavLowestByteRate);
}

}  // namespace

bool is_wav(std::string_view start)
{
    return start.size() >= static_cast<std::size_t>(kRiffHeaderSize) && start.starts_with("RIFF") &&
           start.substr(8, 4) == "WAVE";
}

SongDetails read_wav(const ByteSource& bytes)
{
    const WavChunks chunks = walk_chunks(bytes, id3v2_tag_end(bytes));
    SongDetails details;
    details.length_seconds = length_seconds(chunks, bytes.size());
    const std::optional<TagTexts>& tag = chunks.id3 ? chunks.id3 : chunks.info;
    if (tag) {
        details.tag_found = true;
        details.title = tag->title;
        details.singer = tag->singer;
        details.lyric = tag->lyric;
    }
    return details;
}

}  // namespace kevra
