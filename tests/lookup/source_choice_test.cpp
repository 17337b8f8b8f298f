/*
 * Tests how lyric sources are picked and asked. choose_site decides between the keyword and form
 * sites by their probe times. sources_to_ask turns the user's choice and the named sites into an
 * ordered list, probing only when auto meets two named sites. ChosenSources asks such a list in
 * turn. Probes are lambdas and ScriptedSource answers as scripted, so the order of asking and the
 * returned answer are checked without any network.
 */
#include "lookup/source_choice.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lookup/chosen_sources.h"
#include "lookup/source_table.h"

namespace kevra {
namespace {

// The cases show the rules: a negative time means silence and loses to any reply, however slow.
// Equal times, both 0 included, go to the form site, and when both are silent the keyword site is
// taken.
TEST(ChooseSite, TakesTheFasterSiteThatAnswered)
{
    struct Case {
        const char* name;
        int32_t keyword_time;
        int32_t form_time;
        std::string_view site;
    };
    const Case cases[] = {
        {"keyword faster", 10, 40, kKeywordSiteSource},
        {"form faster", 40, 10, kFormSiteSource},
        {"equal times: the form site", 12, 12, kFormSiteSource},
        {"both at 0 ms: the form site", 0, 0, kFormSiteSource},
        {"keyword silent: the form site, however slow", -1, 999, kFormSiteSource},
        {"form silent: the keyword site", 999, -1, kKeywordSiteSource},
        {"both silent: the keyword site", -1, -1, kKeywordSiteSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_site(c.keyword_time, c.form_time), c.site);
    }
}

// Ports are stripped before probing, so "keyword.invalid:8080" is probed as "keyword.invalid".
// Both hosts go in one call, keyword first, with a 1000 ms limit. The reply -1, 5 leaves only the
// form site answering.
TEST(ChooseSite, ProbesBothBareHostsAtOnceWithTheChoicesLimit)
{
    std::vector<Text> probed;
    int32_t limit = 0;
    const HostProbe probe = [&](std::span<const Text> hosts, int32_t limit_ms) {
        probed.assign(hosts.begin(), hosts.end());
        limit = limit_ms;
        return std::vector<int32_t>{-1, 5};
    };

    EXPECT_EQ(choose_site_by_probe({"keyword.invalid:8080", "form.invalid"}, probe), kFormSiteSource);

    EXPECT_THAT(probed, ::testing::ElementsAre(Text("keyword.invalid"), Text("form.invalid")));
    EXPECT_EQ(limit, 1000);
}

// A site counts as named unless its host, after dropping a port and a trailing dot, is "invalid"
// or ends in ".invalid", in any case of letters. "invalid.example.com" stays named because there
// the label is not the last one.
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

// Both hosts end in .invalid, so neither is named and auto adds no site for them.
const LyricSites kUnnamed{"keyword-site.invalid", "form-site.invalid"};
// Both hosts are named, and one has a port, which the source's name leaves out (fm.example.com in
// SourceTable below).
const LyricSites kBothNamed{"kw.example.com", "fm.example.com:8080"};

// Under auto the list runs embedded, then at most one site, then lrclib. A single named site is
// taken without a probe, and two named sites are probed once. Any other choice yields that one
// source and sends no probe.
TEST(SourcesToAsk, FollowTheChoiceAndTheNamedSites)
{
    struct Case {
        const char* name;
        const char* choice;
        LyricSites sites;
        std::vector<int32_t> probe_times;  // keyword, form; empty: no probe may be sent
        std::vector<std::string_view> sources;
    };
    const LyricSites keyword_only{"kw.example.com", "form-site.invalid"};
    const LyricSites form_only{"keyword-site.invalid", "fm.example.com"};
    const Case cases[] = {
        {"auto, no site named: the song's own, then LRCLIB", "auto", kUnnamed, {}, {"embedded", "lrclib"}},
        {"auto, keyword site named", "auto", keyword_only, {}, {"embedded", "keyword", "lrclib"}},
        {"auto, form site named", "auto", form_only, {}, {"embedded", "form", "lrclib"}},
        {"auto, both named, keyword faster", "auto", kBothNamed, {10, 40}, {"embedded", "keyword", "lrclib"}},
        {"auto, both named, form faster", "auto", kBothNamed, {40, 10}, {"embedded", "form", "lrclib"}},
        {"auto, both named, equally fast: the form site", "auto", kBothNamed, {12, 12},
         {"embedded", "form", "lrclib"}},
        {"auto, both named, both silent: the keyword site", "auto", kBothNamed, {-1, -1},
         {"embedded", "keyword", "lrclib"}},
        {"embedded alone, sites named: no probe", "embedded", kBothNamed, {}, {"embedded"}},
        {"keyword: the site alone, named or not", "keyword", kUnnamed, {}, {"keyword"}},
        {"keyword, both named: no probe", "keyword", kBothNamed, {}, {"keyword"}},
        {"form: the site alone", "form", kBothNamed, {}, {"form"}},
        {"lrclib: LRCLIB alone, however many sites are named", "lrclib", kBothNamed, {}, {"lrclib"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t probes = 0;
        // Counts its calls and returns the case's times. An empty probe_times means the expected
        // call count is zero.
        const HostProbe probe = [&](std::span<const Text>, int32_t) {
            ++probes;
            return c.probe_times;
        };
        EXPECT_EQ(sources_to_ask(c.choice, c.sites, probe), c.sources);
        EXPECT_EQ(probes, c.probe_times.empty() ? 0 : 1);
    }
}

// Each of the four source names has a row while "auto" has none, and table_sources makes one
// source per row. Site sources are named by their host without the port, the embedded one by a
// fixed label.
TEST(SourceTable, EveryChoiceButAutoIsARowAndEveryRowIsMade)
{
    for (const std::string_view name : {kEmbeddedSource, kKeywordSiteSource, kFormSiteSource, kLrclibSource}) {
        SCOPED_TRACE(name);
        ASSERT_NE(source_kind(name), nullptr);
    }
    EXPECT_EQ(source_kind("auto"), nullptr);
    const SourcesByName sources = table_sources({.sites = kBothNamed});
    EXPECT_EQ(sources.size(), source_kinds().size());
    EXPECT_EQ(sources.at("embedded")->name().str(), "歌曲文件");
    EXPECT_EQ(sources.at("keyword")->name().view(), "kw.example.com");
    EXPECT_EQ(sources.at("form")->name().view(), "fm.example.com");
    EXPECT_EQ(sources.at("lrclib")->name().view(), "LRCLIB");
}

TEST(EmbeddedSource, GivesTheSongsOwnLyricAsUtf8WithoutARequest)
{
    // Needs no settings. It returns the query's embedded lyric marked as UTF-8, or a wholly empty
    // answer with no source when the query carries none.
    const std::unique_ptr<LyricSource> embedded = source_kind("embedded")->make({});
    EXPECT_EQ(embedded->find({.title = "t", .embedded_lyric = "[00:01.00]\xE6\xAD\x8C"}),
              (LyricAnswer{.lyric = "[00:01.00]\xE6\xAD\x8C", .encoding = AnswerEncoding::Utf8, .source = "歌曲文件"}));
    EXPECT_EQ(embedded->find({.title = "t"}), LyricAnswer());
}

// A source that answers as its test says and records that it was asked.
class ScriptedSource : public LyricSource {
public:
    ScriptedSource(std::string name, LyricAnswer answer, std::vector<std::string>& asked)
        : name_(std::move(name)), answer_(std::move(answer)), asked_(asked)
    {
    }
    Text name() const override { return Text(name_); }
    // Records the call, then sets the source only on a lyric or an instrumental answer, so failed
    // and empty answers reach the caller without one.
    LyricAnswer find(const SongQuery&) const override
    {
        asked_.push_back(name_);
        LyricAnswer answer = answer_;
        if (!answer.lyric.empty() || answer.instrumental) {
            answer.source = name();
        }
        return answer;
    }

private:
    std::string name_;
    LyricAnswer answer_;
    // A reference to the test's list, which must outlive the source.
    std::vector<std::string>& asked_;
};

// Sources are asked in turn. A lyric or an instrumental answer ends the turn and is returned with
// its source, while a failure moves on to the next. When none has a lyric, the result is empty
// unless one failed, in which case it is the failure.
TEST(ChosenSources, AskInTurnUntilOneHasALyricOrKnowsTheSongAsInstrumental)
{
    const LyricAnswer lyric{.lyric = "la"};
    const LyricAnswer instrumental{.instrumental = true};
    const LyricAnswer failed{.site_failed = true};
    const LyricAnswer nothing;
    struct Case {
        const char* name;
        const char* choice;
        // What embedded, keyword and LRCLIB answer; only the keyword site is named.
        LyricAnswer embedded, keyword, lrclib;
        std::vector<std::string> asked;
        LyricAnswer answer;
    };
    const Case cases[] = {
        {"the song's own lyric: nothing else is asked", "auto", lyric, lyric, lyric, {"embedded"},
         {.lyric = "la", .source = "embedded"}},
        {"the site's", "auto", nothing, lyric, lyric, {"embedded", "keyword"},
         {.lyric = "la", .source = "keyword"}},
        {"a failed site, then LRCLIB's lyric", "auto", nothing, failed, lyric, {"embedded", "keyword", "lrclib"},
         {.lyric = "la", .source = "lrclib"}},
        {"instrumental ends the turn", "auto", nothing, instrumental, lyric, {"embedded", "keyword"},
         {.instrumental = true, .source = "keyword"}},
        {"none has one: no failure", "auto", nothing, nothing, nothing, {"embedded", "keyword", "lrclib"}, {}},
        {"none has one and one failed: a failure", "auto", nothing, nothing, failed,
         {"embedded", "keyword", "lrclib"}, failed},
        {"one source named: it alone", "lrclib", lyric, lyric, nothing, {"lrclib"}, {}},
        {"the song's own alone, without one", "embedded", nothing, lyric, lyric, {"embedded"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        SourcesByName sources;
        sources.emplace("embedded", std::make_unique<ScriptedSource>("embedded", c.embedded, asked));
        sources.emplace("keyword", std::make_unique<ScriptedSource>("keyword", c.keyword, asked));
        sources.emplace("lrclib", std::make_unique<ScriptedSource>("lrclib", c.lrclib, asked));
        // Only the keyword site is named, so under auto the expected lists run embedded, keyword,
        // lrclib.
        const ChosenSources chosen({.choice = c.choice, .sites = {"kw.example.com", "form-site.invalid"}},
                                   [](std::span<const Text>, int32_t) { return std::vector<int32_t>{-1, -1}; },
                                   std::move(sources));

        EXPECT_EQ(chosen.find({.title = "t"}), c.answer);
        EXPECT_EQ(asked, c.asked);
    }
}

}  // namespace
}  // namespace kevra
