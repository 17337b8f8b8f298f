/*
 * Tests the two marker scanners. text_between returns only the piece after the first start marker,
 * matching markers exactly as written, and gives empty when either marker is missing.
 * collect_between replaces the list's contents with every piece in page order and matches markers
 * regardless of case. After each end marker it resumes the scan, so a start marker inside a piece
 * belongs to that piece.
 */
#include "lookup/markers.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

struct BetweenCase {
    const char* name;
    Text text;
    Text expected;
};

TEST(TextBetween, TakesThePieceAfterTheFirstStartMarker)
{
    const BetweenCase cases[] = {
        {"both markers twice", "x<s>one</e>y<s>two</e>", "one"},
        {"end only before start", "</e>x<s>tail", ""},
        {"start ends the text", "</e>x<s>", ""},
        {"end right after start", "<s></e>rest</e>", ""},
        {"start in capitals", "<S>one</e>", ""},
        {"no start", "one</e>", ""},
        {"no end", "<s>one", ""},
        {"empty text", "", ""},
        {"two-byte characters kept whole", "\xB8\xE8<s>\xB4\xCA</e>", "\xB4\xCA"},
    };
    for (const BetweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_between(c.text, "<s>", "</e>"), c.expected);
    }
}

struct CollectCase {
    const char* name;
    Text text;
    TextArray expected;
};

TEST(CollectBetween, GathersEveryPieceInPageOrder)
{
    const CollectCase cases[] = {
        {"three pairs", "<s>a</e><s>bb</e>x<s>c</e>", {"a", "bb", "c"}},
        {"markers in capitals", "<S>a</E><s>b</e>", {"a", "b"}},
        {"end right after start", "<s></e><s>b</e>", {"", "b"}},
        {"a start inside a piece starts nothing", "<s>a<s>b</e>c</e>", {"a<s>b"}},
        {"a start with no end after it adds nothing", "<s>a</e><s>b", {"a"}},
        {"no start", "a</e>", {}},
        {"empty text", "", {}},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts non-empty so each case also checks that earlier contents are dropped,
        // not appended to.
        TextArray list{"held before"};
        collect_between(c.text, "<s>", "</e>", list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(CollectBetween, LooksForTheEndFromTheStartMarkersSecondByte)
{
    // The end marker "s>" begins inside the start marker "<s>": the piece is empty.
    TextArray list;
    // The end search begins one byte into the start marker, not after it. So "s>" is found inside
    // "<s>" itself, and the piece between is empty.
    collect_between("<s>a", "<s>", "s>", list);
    EXPECT_EQ(list, (TextArray{""}));
}

}  // namespace
}  // namespace kevra
