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

TEST(SiteIsNamed, OnlyANameOutsideInvalid)
{
    struct Case {
        const char* site;
        bool named;
    };
    const Case cases[] = {
        {"lyrics.example.com", true},
        {"lyrics.example.com:8080", true},
        {"127.0.0.1:8080", true},
        {"invalid.example.com", true},
        {"keyword-site.invalid", false},
        {"form-site.invalid:80", false},
        {"KEYWORD.INVALID", false},
        {"keyword.invalid.", false},
        {"invalid", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(site_is_named(c.site), c.named);
    }
}

TEST(ServicesToAsk, FollowTheSourceSettingAndTheNamedSites)
{
    using enum LyricService;
    struct Case {
        const char* name;
        SourceSetting setting;
        LyricSites sites;
        std::vector<int32_t> probe_times;  // keyword, form; empty: no probe may be sent
        std::vector<LyricService> services;
    };
    const LyricSites unnamed{"keyword-site.invalid", "form-site.invalid"};
    const LyricSites both{"kw.example.com", "fm.example.com:8080"};
    const LyricSites keyword_only{"kw.example.com", "form-site.invalid"};
    const LyricSites form_only{"keyword-site.invalid", "fm.example.com"};
    const Case cases[] = {
        {"auto, no site named: LRCLIB alone", SourceSetting::Auto, unnamed, {}, {Lrclib}},
        {"auto, keyword site named: it, then LRCLIB", SourceSetting::Auto, keyword_only, {}, {KeywordSite, Lrclib}},
        {"auto, form site named: it, then LRCLIB", SourceSetting::Auto, form_only, {}, {FormSite, Lrclib}},
        {"auto, both named, keyword faster", SourceSetting::Auto, both, {10, 40}, {KeywordSite, Lrclib}},
        {"auto, both named, form faster", SourceSetting::Auto, both, {40, 10}, {FormSite, Lrclib}},
        {"auto, both named, equally fast: the form site", SourceSetting::Auto, both, {12, 12}, {FormSite, Lrclib}},
        {"auto, both named, both silent: the keyword site", SourceSetting::Auto, both, {-1, -1},
         {KeywordSite, Lrclib}},
        {"keyword: the site alone, named or not", SourceSetting::KeywordSite, unnamed, {}, {KeywordSite}},
        {"keyword, both named: no probe", SourceSetting::KeywordSite, both, {}, {KeywordSite}},
        {"form: the site alone", SourceSetting::FormSite, both, {}, {FormSite}},
        {"lrclib: LRCLIB alone, however many sites are named", SourceSetting::Lrclib, both, {}, {Lrclib}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t probes = 0;
        const HostProbe probe = [&](std::span<const Text>, int32_t) {
            ++probes;
            return c.probe_times;
        };
        EXPECT_EQ(services_to_ask(c.setting, c.sites, probe), c.services);
        EXPECT_EQ(probes, c.probe_times.empty() ? 0 : 1);
    }
}

}  // namespace
}  // namespace kevra
