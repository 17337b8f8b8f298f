// The ID3v2 reader. For any bytes at the start of a file: the names hold no zero and
// no control byte and come trimmed, with no run of white space; the lyric holds no zero
// byte; the reader looks at nothing past the tag's end nor past the first mebibyte of
// its body, so bytes after that change nothing, the lyric included; and it never reads
// outside the bytes it is given (the input is handed over in a buffer of its exact
// size, for the sanitizers to watch).
//
// Input: the file's first bytes.

#include <algorithm>
#include <memory>
#include <string>

#include "songs/id3/id3v2_tag.h"
#include "check.h"
#include "song_details_checks.h"

namespace {

using namespace kevra;

TagTexts texts_of(std::string_view bytes)
{
    const auto exact = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return id3v2_texts(std::string_view(exact.get(), bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input = kevra::fuzz::bytes_of(data, size);
    const TagTexts texts = texts_of(input);
    kevra::fuzz::check_name(texts.title);
    kevra::fuzz::check_name(texts.singer);
    kevra::fuzz::check_name(texts.album);
    kevra::fuzz::check(texts.lyric.find('\0') == std::string::npos, "the lyric holds no zero byte");

    const std::optional<Id3v2Header> header = id3v2_header(input);
    if (!header) {
        kevra::fuzz::check(texts == TagTexts{}, "bytes without a tag give no names and no lyric");
        return 0;
    }
    const int64_t read_limit = std::min<int64_t>(header->tag_size, kId3v2HeaderSize + kId3v2MostBodyRead);
    if (read_limit < static_cast<int64_t>(input.size())) {
        std::string changed(input);
        std::fill(changed.begin() + read_limit, changed.end(), '\xFF');
        kevra::fuzz::check(texts_of(changed) == texts, "bytes past the tag or the read limit change nothing");
        kevra::fuzz::check(texts_of(input.substr(0, static_cast<std::size_t>(read_limit))) == texts,
                           "the tag's own bytes give the same names");
    }
    return 0;
}
