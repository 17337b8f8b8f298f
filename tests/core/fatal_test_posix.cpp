// The faults that end the program. Only natively: on Windows they show an error box
// that would wait for a click.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/bytes.h"
#include "core/fatal.h"
#include "core/os_text.h"
#include "core/text.h"

namespace kevra {
namespace {

// The message as it reaches standard error, as a pattern for EXPECT_DEATH.
std::string on_standard_error(const Text& message)
{
    return text_to_utf8(message);
}

TEST(FatalDeathTest, BadElementNumbersNameTheFault)
{
    const TextArray array{"a", "b", "c"};
    const ByteSet bytes = text_to_bytes("xy");
    struct Case {
        const char* name;
        void (*access)(const TextArray&, const ByteSet&);
        Text message;
    };
    const Case cases[] = {
        {"element after the last", [](const TextArray& a, const ByteSet&) { a.at(4); },
         "程序错误：访问了文本数组的第 4 个元素，而它只有 3 个元素。"},
        {"element 0", [](const TextArray& a, const ByteSet&) { a.at(0); },
         "程序错误：访问了文本数组的第 0 个元素，而它只有 3 个元素。"},
        {"element of an empty array", [](const TextArray&, const ByteSet&) { TextArray().at(1); },
         "程序错误：访问了文本数组的第 1 个元素，而它只有 0 个元素。"},
        {"byte after the last", [](const TextArray&, const ByteSet& b) { b.at(3); },
         "程序错误：访问了字节集的第 3 个字节，而它只有 2 个字节。"},
        {"negative byte number", [](const TextArray&, const ByteSet& b) { b.at(-1); },
         "程序错误：访问了字节集的第 -1 个字节，而它只有 2 个字节。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.access(array, bytes), on_standard_error(c.message));
    }
}

TEST(FatalDeathTest, ExhaustedMemoryEndsTheProgram)
{
    // The handler is called directly: under the sanitizers a failing allocation is
    // reported by the sanitizer's own allocator before any handler could run.
    EXPECT_DEATH(
        {
            install_fatal_handlers();
            std::get_new_handler()();
        },
        on_standard_error("内存不足，程序无法继续运行。"));
}

}  // namespace
}  // namespace kevra
