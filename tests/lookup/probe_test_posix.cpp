// The echo probe against a test host in a network namespace of its own, which answers
// or stays silent as the test says. Namespaces need root; other users skip these.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/events.h"
#include "echo_host_netns.h"
#include "lookup/probe.h"
#include "support/abandoning.h"

namespace kevra {
namespace {

using testing::EchoHostNetns;

constexpr const char* kTestHost = EchoHostNetns::kHostAddress;

class ProbeInNamespace : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0) {
            GTEST_SKIP() << "network namespaces need root";
        }
        network_.emplace();
        ASSERT_EQ(network_->failure(), "");
        ASSERT_TRUE(network_->set_host_silent(true)) << network_->failure();
    }

    void TearDown() override { set_event_hooks({}); }

    std::optional<EchoHostNetns> network_;
};

TEST_F(ProbeInNamespace, SilentHostFailsThroughEitherSocket)
{
    struct Case {
        const char* name;
        bool datagram_allowed;
    };
    const Case cases[] = {{"unprivileged datagram socket", true}, {"raw socket", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(network_->allow_datagram_sockets(c.datagram_allowed)) << network_->failure();
        // The same host answers while its kernel does, so the failure below comes from
        // its silence, not from a network that does not reach it.
        ASSERT_TRUE(network_->set_host_silent(false)) << network_->failure();
        EXPECT_GE(probe_host(kTestHost, 1000), 0);
        ASSERT_TRUE(network_->set_host_silent(true)) << network_->failure();
        EXPECT_EQ(probe_host(kTestHost, 500), -1);
    }
}

TEST_F(ProbeInNamespace, HostsAnswerTogetherEachWithItsOwnResult)
{
    // From this namespace no name server can be reached, so no name resolves.
    const Text hosts[] = {kTestHost, "127.0.0.1", EchoHostNetns::kOwnAddress, "no-such-host.invalid"};
    const std::vector<int32_t> times = probe_hosts(hosts, 500);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0], -1);
    EXPECT_GE(times[1], 0);
    EXPECT_GE(times[2], 0);
    EXPECT_EQ(times[3], -1);
}

// The namespace is this thread's, so the probe waits here and another thread abandons
// it, as a stop abandons a worker's probe.
TEST_F(ProbeInNamespace, AbandonedWaitForASilentHostEndsAsAFailure)
{
    struct Case {
        const char* name;
        bool datagram_allowed;
    };
    const Case cases[] = {{"unprivileged datagram socket", true}, {"raw socket", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(network_->allow_datagram_sockets(c.datagram_allowed)) << network_->failure();
        AbandonFlag stop{false};
        const AbandonWatch watch(stop);
        std::thread stopper([&stop] {
            std::this_thread::sleep_for(testing::kWaitUnderWay);
            stop = true;
        });
        const auto started = std::chrono::steady_clock::now();
        const std::vector<int32_t> times = probe_hosts(std::vector<Text>{kTestHost, kTestHost}, 60'000);
        const auto waited = std::chrono::steady_clock::now() - started;
        stopper.join();
        EXPECT_EQ(times, std::vector<int32_t>(2, -1));
        EXPECT_LT(waited, testing::kHangBound);
    }
}

// Counts the window's event passes while a probe waits; the first pass also probes
// another host, whose reply reaches the waiting probe's raw socket as stray traffic.
struct WaitingWindow {
    static inline int passes = 0;
    static inline int32_t nested_time = -2;

    static void handle_events()
    {
        if (++passes == 1) {
            nested_time = probe_host("127.0.0.1", 1000);
        }
    }
};

TEST_F(ProbeInNamespace, WindowHandlesEventsWhileProbeWaits)
{
    ASSERT_TRUE(network_->allow_datagram_sockets(false)) << network_->failure();
    WaitingWindow::passes = 0;
    set_event_hooks({.process_events = &WaitingWindow::handle_events, .input_waiting = nullptr});

    EXPECT_EQ(probe_host(kTestHost, 1000), -1);

    EXPECT_GE(WaitingWindow::nested_time, 0);
    // One pass at least every 50 ms of the wait gives about 20; half of them leaves
    // room for a busy machine, and still fails a loop that waits in longer slices.
    EXPECT_GE(WaitingWindow::passes, 10);
}

}  // namespace
}  // namespace kevra
