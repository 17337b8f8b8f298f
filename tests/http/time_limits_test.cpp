#include "http/time_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::EventCounter;
using testing::Exchange;
using testing::request;
using testing::site_url;

// Limits of a second or two, so that a server that stalls costs seconds.
class ShortTimeLimits : public ::testing::Test {
protected:
    void SetUp() override { set_http_time_limits({.connect_ms = 5000, .send_ms = 1000, .silence_ms = 2000}); }
    void TearDown() override { set_http_time_limits({}); }
};

TEST_F(ShortTimeLimits, SilentServerGivesTheFailureResultWhileTheWindowStaysLive)
{
    struct StallCase {
        const char* name;
        const char* path;
    };
    const StallCase cases[] = {
        {"no response at all", "/stall"},
        {"the body stops half way", "/stall?send=100"},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EventCounter events;

        const Exchange exchange = request(site_url(c.path));

        EXPECT_EQ(exchange.body, ByteSet());
        EXPECT_EQ(exchange.response_headers, blank_text(1024));
        // Two seconds of waiting give many passes, every one of them on this thread.
        EXPECT_GT(events.calls(), 10);
        EXPECT_EQ(events.calls_off_thread(), 0);
    }
}

TEST_F(ShortTimeLimits, ServerThatReadsNothingGivesTheFailureResult)
{
    // Far more than the connection's buffers hold, so that sending stalls.
    const Exchange exchange = request(site_url("/deaf"), "POST", "", Text(std::string(64 << 20, 'a')));
    EXPECT_EQ(exchange.body, ByteSet());
    EXPECT_EQ(exchange.response_headers, blank_text(1024));
}

TEST_F(ShortTimeLimits, BodyThatDripsFasterThanTheSilenceLimitArrivesWhole)
{
    // Slower than a byte a second on average, but never silent for two seconds.
    const Exchange exchange = request(site_url("/drip?pieces=3&size=1&delay_ms=1200"));
    EXPECT_EQ(exchange.body.view(), "ddd");
}

}  // namespace
}  // namespace kevra
