#include "lookup/probe.h"

#include <gtest/gtest.h>

#include <string>

#include "support/abandoning.h"

namespace kevra {
namespace {

// A name with a label longer than the 63 bytes DNS allows: the resolver turns it down
// itself, so asking for it sends nothing to any name server.
const Text kUnresolvable(std::string(64, 'a') + ".invalid");

TEST(ProbeHost, LoopbackAnswers)
{
    EXPECT_GE(probe_host("127.0.0.1", 1000), 0);
}

TEST(ProbeHost, FailsForWhatNamesNoAddress)
{
    struct Case {
        const char* name;
        Text host;
    };
    const Case cases[] = {
        {"name that does not resolve", kUnresolvable},
        {"empty host", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe_host(c.host, 1000), -1);
    }
}

TEST(ProbeHosts, GivesEachHostItsOwnResultInOrder)
{
    const Text hosts[] = {"127.0.0.1", kUnresolvable, "127.0.0.1"};
    const std::vector<int32_t> times = probe_hosts(hosts, 1000);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_GE(times[0], 0);
    EXPECT_EQ(times[1], -1);
    EXPECT_GE(times[2], 0);
    EXPECT_TRUE(probe_hosts({}, 1000).empty());
}

// A probe whose waits are abandoned gives -1 for every host at once, even where the
// reply would come; the echoes it left in flight end on their own, and probes after it
// answer as before.
TEST(ProbeHosts, AbandonedProbeFailsForEveryHost)
{
    AbandonFlag stop{true};
    const Text hosts[] = {"127.0.0.1", "127.0.0.1", kUnresolvable};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::vector<int32_t> times = testing::watching(stop, [&hosts] { return probe_hosts(hosts, 1000); }).get();
        EXPECT_EQ(times, std::vector<int32_t>(3, -1));
        EXPECT_GE(probe_host("127.0.0.1", 1000), 0);
    }
}

}  // namespace
}  // namespace kevra
