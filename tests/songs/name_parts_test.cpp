/*
 * Checks name_parts against a table of song base names, each paired with the NameParts it must
 * give: title first, singer second, and an empty singer where none is found. The cases expect a
 * leading track number to be dropped, only the first " - " to split singer from title, and the
 * spaces around each part to be trimmed.
 */
#include "songs/name_parts.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

TEST(NameParts, DropsATrackNumberThenSplitsSingerAndTitle)
{
    struct Case {
        Text base_name;
        NameParts expected;
    };
    // "周杰伦" and "晴天" in GBK.
    const Text jay = "\xd6\xdc\xbd\xdc\xc2\xd7";
    const Text sunny = "\xc7\xe7\xcc\xec";
    // These rows set where a track number ends: digits that begin a singer's name, stand alone, or
    // sit in "1-2" are expected to stay in the name.
    const Case cases[] = {
        {concat_text("03 - ", jay, " - ", sunny), {sunny, jay}},
        {concat_text("03 ", jay, " - ", sunny), {sunny, jay}},
        {concat_text("03. ", jay, " - ", sunny), {sunny, jay}},
        {concat_text("03.", sunny), {sunny, {}}},
        {"1-01 Singer - Title", {"Title", "Singer"}},
        {"1 - Singer - Title", {"Title", "Singer"}},
        {"1. Title", {"Title", {}}},
        {"101 Title", {"Title", {}}},
        {"Singer - Title", {"Title", "Singer"}},
        {"  Singer   -  Title  ", {"Title", "Singer"}},
        {"a - b - c", {"b - c", "a"}},
        {"Just A Title", {"Just A Title", {}}},
        // What is not a track number stays in the name.
        {"2 Unlimited - No Limit", {"No Limit", "2 Unlimited"}},
        {"10cc - Rubber Bullets", {"Rubber Bullets", "10cc"}},
        {"2046 - Title", {"Title", "2046"}},
        {"1-2 Title", {"1-2 Title", {}}},
        {"01", {"01", {}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base_name.str());
        EXPECT_EQ(name_parts(c.base_name), c.expected);
    }
}

}  // namespace
}  // namespace kevra
