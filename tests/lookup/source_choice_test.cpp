#include "lookup/source_choice.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lookup/lookup_lyric.h"

namespace kevra {
namespace {

TEST(ChooseSource, TakesTheFasterSiteThatAnswered)
{
    struct Case {
        const char* name;
        int32_t keyword_time;
        int32_t form_time;
        int32_t source;
    };
    const Case cases[] = {
        {"keyword faster", 10, 40, kSourceKeywordSite},
        {"form faster", 40, 10, kSourceFormSite},
        {"equal times: the form site", 12, 12, kSourceFormSite},
        {"both at 0 ms: the form site", 0, 0, kSourceFormSite},
        {"keyword silent: the form site, however slow", -1, 999, kSourceFormSite},
        {"form silent: the keyword site", 999, -1, kSourceKeywordSite},
        {"both silent: the keyword site", -1, -1, kSourceKeywordSite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_source(c.keyword_time, c.form_time), c.source);
    }
}

TEST(ChooseSource, ProbesBothBareHostsAtOnceWithTheChoicesLimit)
{
    std::vector<Text> probed;
    int32_t limit = 0;
    const HostProbe probe = [&](std::span<const Text> hosts, int32_t limit_ms) {
        probed.assign(hosts.begin(), hosts.end());
        limit = limit_ms;
        return std::vector<int32_t>{-1, 5};
    };

    EXPECT_EQ(choose_source_by_probe({"keyword.invalid:8080", "form.invalid"}, probe), kSourceFormSite);

    EXPECT_THAT(probed, ::testing::ElementsAre(Text("keyword.invalid"), Text("form.invalid")));
    EXPECT_EQ(limit, 1000);
}

}  // namespace
}  // namespace kevra
