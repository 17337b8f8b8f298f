#include "core/text_spacing.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

TEST(CollapseWhiteSpace, TrimsAndMakesEachRunOneSpace)
{
    const struct {
        Text in;
        Text out;
    } cases[] = {
        {"Hey Jude", "Hey Jude"},
        {"  Hey   Jude  ", "Hey Jude"},
        {"Hey\tJude\r\n", "Hey Jude"},
        {"\x01Hey\x7F\x1FJude", "Hey Jude"},
        // Full-width spaces count as white space; GBK characters stay whole, also one
        // whose second byte is 0x20 or 0xA1.
        {"\xa1\xa1\xce\xd2\xa1\xa1 \xb5\xc4\xa1\xa1", "\xce\xd2 \xb5\xc4"},
        {"\x81\x20\xa1\xa1", "\x81\x20"},
        {"\xb0\xa1\xa1\xa1", "\xb0\xa1"},
        {"a\xb0", "a"},
        {"a\x99\x7f" "b\x81\n", "a b"},
        {" \t ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.str());
        EXPECT_EQ(collapse_white_space(c.in), c.out);
    }
}

}  // namespace
}  // namespace kevra
