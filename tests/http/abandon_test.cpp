// Exchanges and Client requests whose waits a run abandons from another thread, as a
// stop does: each ends soon after, as a failure, however long the site would keep it
// waiting. The time limits stay at their minute, so an exchange that ended here did
// not end through them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exchange.h"
#include "http/client.h"
#include "http/host_slots.h"
#include "local_sites.h"
#include "support/abandoning.h"

namespace kevra {
namespace {

using testing::ends_once_abandoned;
using testing::Exchange;
using testing::local_sites;
using testing::request;
using testing::service_url;
using testing::site_received;
using testing::site_url;
using testing::watching;

// Holds every slot of the recording site's host with exchanges that wait on a page
// that stalls, until the holder is destroyed.
class SlotsTaken {
public:
    SlotsTaken()
    {
        for (int i = 0; i < kSlotsPerHost; ++i) {
            holders_.push_back(watching(stop_, [] { return request(site_url("/stall")); }));
        }
        while (host_slots_in_use("127.0.0.1") < kSlotsPerHost) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SlotsTaken()
    {
        stop_ = true;
        for (auto& holder : holders_) {
            holder.wait();
        }
    }
    SlotsTaken(const SlotsTaken&) = delete;
    SlotsTaken& operator=(const SlotsTaken&) = delete;

private:
    AbandonFlag stop_{false};
    std::vector<std::future<Exchange>> holders_;
};

struct StallCase {
    const char* name;
    Text url;
    Text method;
    Text body;
    // Whether every slot of the host is taken before the exchange starts.
    bool slots_taken;
};

TEST(AbandonedExchange, EndsAsAFailureWhateverItWaitsFor)
{
    const StallCase cases[] = {
        {"no response at all", site_url("/stall"), "", "", false},
        {"the body stops half way", site_url("/stall?send=100"), "", "", false},
        {"a redirect to a page that stalls", testing::responding_with({"Location: /stall"}, "status=302"), "", "",
         false},
        // Far more than the connection's buffers hold, so that sending stalls.
        {"a server that reads nothing", site_url("/deaf"), "POST", Text(std::string(64 << 20, 'a')), false},
        {"a free slot of the host", site_url("/echo/abandoned-in-the-queue"), "", "", true},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SlotsTaken> taken;
        if (c.slots_taken) {
            taken.emplace();
        }
        AbandonFlag stop{false};
        auto working = watching(stop, [&c] { return request(c.url, c.method, "", c.body); });

        ASSERT_TRUE(ends_once_abandoned(stop, working));
        const Exchange exchange = working.get();
        EXPECT_EQ(exchange.body, ByteSet());
        EXPECT_EQ(exchange.response_headers, blank_text(1024));
    }
    EXPECT_FALSE(site_received("abandoned-in-the-queue"));
    EXPECT_EQ(host_slots_in_use("127.0.0.1"), 0);
}

TEST(AbandonedExchange, RaisedFlagSendsNothing)
{
    AbandonFlag stop{true};
    const Exchange exchange = watching(stop, [] { return request(site_url("/echo/abandoned-at-once")); }).get();
    EXPECT_EQ(exchange.body, ByteSet());
    EXPECT_EQ(exchange.response_headers, blank_text(1024));
    EXPECT_FALSE(site_received("abandoned-at-once"));
}

// Another thread's flag, or none, leaves this thread's exchanges alone.
TEST(AbandonedExchange, OnlyTheWatchingThreadsWaitsEnd)
{
    AbandonFlag raised{true};
    auto elsewhere = watching(raised, [] { return 0; });
    elsewhere.get();
    EXPECT_EQ(request(site_url("/respond?body=unwatched")).body.view(), "unwatched");

    AbandonFlag lowered{false};
    EXPECT_EQ(watching(lowered, [] { return request(site_url("/respond?body=watched")); }).get().body.view(),
              "watched");
}

struct ClientStallCase {
    const char* name;
    std::function<Text()> url;
};

TEST(AbandonedClientRequest, GivesNoAnswerAndTheClientAnswersAgainAfterIt)
{
    const ClientStallCase cases[] = {
        {"no response at all", [] { return site_url("/stall"); }},
        // On a connection that an earlier request of the client left open.
        {"a kept connection whose body stops",
         [] { return service_url("http", local_sites().service, "/stall?send=5"); }},
    };
    for (const ClientStallCase& c : cases) {
        SCOPED_TRACE(c.name);
        http::Client client("Kevra/test");
        const Text again = service_url("http", local_sites().service, "/respond?body=again");
        EXPECT_EQ(client.get(again, "", 100).outcome, http::Outcome::Answered);
        AbandonFlag stop{false};
        auto working = watching(stop, [&] { return client.get(c.url(), "", 100); });

        ASSERT_TRUE(ends_once_abandoned(stop, working));
        EXPECT_EQ(working.get().outcome, http::Outcome::NoAnswer);
        const http::Response response = client.get(again, "", 100);
        EXPECT_EQ(response.outcome, http::Outcome::Answered);
        EXPECT_EQ(response.body.view(), "again");
    }
    EXPECT_EQ(host_slots_in_use("127.0.0.1"), 0);
}

}  // namespace
}  // namespace kevra
