#include "http/host_slots.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "exchange.h"
#include "http/client.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::request;
using testing::site_url;

// A held page is answered once the case's expected count has been under way at
// once; this bound only ends a case whose count is never reached.
constexpr int kHoldMs = 10000;

// The most requests of name that the recording site had under way at once.
int most_concurrent(const std::string& name)
{
    return std::stoi(std::string(request(site_url("/most-concurrent/" + name)).body.view()));
}

struct ConcurrencyCase {
    const char* name;
    // How each of the threads fetches a held page of the site at host.
    std::function<void(const Text& url)> fetch;
    std::vector<std::string_view> hosts;
    int threads_per_host;
    int most;
};

void by_exchange(const Text& url)
{
    EXPECT_EQ(request(url).body.view(), "held");
}

void by_client(const Text& url)
{
    http::Client client("Kevra/test");
    EXPECT_EQ(client.get(url, "", 100).body.view(), "held");
}

TEST(HostSlots, AtMostFourRequestsToOneHostAreUnderWayAtOnce)
{
    const ConcurrencyCase cases[] = {
        {"exchanges", &by_exchange, {"127.0.0.1"}, 10, 4},
        {"clients", &by_client, {"127.0.0.1"}, 10, 4},
        // Each name is a host of its own, with slots of its own.
        {"exchanges to two names of the host", &by_exchange, {"127.0.0.1", "localhost"}, 6, 8},
    };
    for (const ConcurrencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("slots-") + c.name;
        std::vector<std::thread> threads;
        for (const std::string_view host : c.hosts) {
            const Text url = site_url("/concurrent/" + testing::query_escape(name) + "?hold_ms=" +
                                          std::to_string(kHoldMs) + "&until=" + std::to_string(c.most),
                                      host);
            for (int i = 0; i < c.threads_per_host; ++i) {
                threads.emplace_back(c.fetch, url);
            }
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(most_concurrent(testing::query_escape(name)), c.most);
        for (const std::string_view host : c.hosts) {
            EXPECT_EQ(host_slots_in_use(Text(host)), 0);
        }
    }
}

TEST(HostSlots, HostsDifferingInLetterCaseShareTheirSlots)
{
    std::deque<HostSlot> held;
    for (int i = 0; i < kSlotsPerHost; ++i) {
        held.emplace_back(i % 2 == 0 ? "Example.COM" : "example.com");
    }
    EXPECT_EQ(host_slots_in_use("EXAMPLE.com"), kSlotsPerHost);
    EXPECT_EQ(host_slots_in_use("other.example"), 0);
}

}  // namespace
}  // namespace kevra
