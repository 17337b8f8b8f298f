// Many threads making exchanges and Client requests at once, as a run's lookup
// workers do: each gets its own answers, redirects are followed per exchange, and the
// one cookie store serves them all. The ThreadSanitizer build runs these too.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "exchange.h"
#include "http/client.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::Exchange;
using testing::local_sites;
using testing::next_cookie_line;
using testing::request;
using testing::responding_with;
using testing::service_url;
using testing::site_url;

constexpr int kThreads = 8;
constexpr int kRounds = 5;

// One thread's rounds: a cookie of its own set on a redirect, the end of a chain of
// redirects, and the Cookie line of its next request, which must carry its cookie.
void exchanges_of_one_thread(int thread, std::vector<std::string>& faults)
{
    const std::string name = "kevra_thread_" + std::to_string(thread);
    for (int round = 0; round < kRounds; ++round) {
        const std::string cookie = name + "=" + std::to_string(round);
        const Text chain = site_url("/chain/" + name + "?hops=2");
        const Exchange exchange =
            request(responding_with({"Set-Cookie: " + cookie, "Location: " + chain.str()}, "status=302"));
        if (exchange.body.view() != "end of chain") {
            faults.push_back(name + " got " + std::string(exchange.body.view()));
        }
        // Later rounds of other threads may have stored their own cookies since, but
        // none stores this thread's name.
        if (next_cookie_line().find(cookie) == std::string::npos) {
            faults.push_back(name + " did not send " + cookie);
        }
    }
}

TEST(ExchangesOnManyThreads, EachGetsItsOwnAnswersAndTheCookiesOfTheHost)
{
    std::vector<std::vector<std::string>> faults(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(exchanges_of_one_thread, i, std::ref(faults[i]));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& of_thread : faults) {
        EXPECT_TRUE(of_thread.empty()) << of_thread.front();
    }
    // The host's store holds every thread's cookie, each with its last value.
    const std::string line = next_cookie_line();
    for (int i = 0; i < kThreads; ++i) {
        const std::string last = "kevra_thread_" + std::to_string(i) + "=" + std::to_string(kRounds - 1);
        EXPECT_NE(line.find(last), std::string::npos) << line;
    }
}

TEST(ClientsOnManyThreads, EachGetsItsOwnAnswers)
{
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &wrong] {
            http::Client client("Kevra/test");
            for (int round = 0; round < kRounds; ++round) {
                const std::string body = "client" + std::to_string(i) + "round" + std::to_string(round);
                const Text url = service_url("http", local_sites().service, "/chain?hops=1");
                const http::Response redirected = client.get(url, "", 100);
                const http::Response own =
                    client.get(service_url("http", local_sites().service, "/respond?body=" + body), "", 100);
                if (redirected.body.view() != "end of chain" || own.body.view() != body) {
                    ++wrong[i];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace kevra
