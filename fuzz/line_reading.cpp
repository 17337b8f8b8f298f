// Line reading from a memory stream: the lines read, each put back with the line end
// it was read up to (and the one carriage return it may have dropped before that end),
// give the stream's bytes again, and a line ends only where a character ends or at a
// zero byte. Zero bytes, and 0x1A where it starts a character, stop the reading;
// reading there gives empty lines and never moves on, so the walk stops at them.

#include <string>

#include "check.h"
#include "core/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    const std::string_view stream = bytes_of(data, size);
    const FileNumber f = open_memory_stream();
    check(f != 0, "a memory stream opens");
    check(stream_write_bytes(f, ByteSet(stream)), "the bytes are written");
    check(stream_rewind(f), "the stream rewinds");

    std::size_t at = 0;
    // Each character starts where the one before it ended, from the first byte on.
    std::string boundaries(size + 1, '\0');
    for (std::size_t i = 0; i < size; i = character_end(stream, i)) {
        boundaries[i] = 1;
    }
    boundaries[size] = 1;
    while (!stream_at_end(f)) {
        const Text line = stream_read_line(f);
        check(stream.substr(at, line.view().size()) == line.view(), "a line is the stream's next bytes");
        at += line.view().size();
        // One carriage return before the line's end is not part of the line.
        if (at < size && stream[at] == '\r' &&
            (at + 1 == size || stream[at + 1] == '\n' || stream[at + 1] == '\0' || stream[at + 1] == '\x1A')) {
            ++at;
        }
        // A zero byte ends a line even as a second byte, since no Text holds one.
        check(boundaries[at] != 0 || (at < size && stream[at] == '\0'), "a line ends where a character ends");
        if (at == size) {
            break;
        }
        if (stream[at] == '\n') {
            at += 1;
        } else {
            // The line ended at a zero byte or 0x1A, which stays unread.
            check(at < size && (stream[at] == '\0' || stream[at] == '\x1A'), "only a line feed, a zero byte or 0x1A ends a line");
            break;
        }
    }
    check(at == size || stream[at] == '\0' || stream[at] == '\x1A', "the lines cover the stream");
    close_file(f);
    return 0;
}
