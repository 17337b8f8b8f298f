#include "http/host_slots.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "core/abandon.h"
#include "core/events.h"

namespace kevra {

namespace {

// Short enough that an abandoned wait ends at once and the window stays smooth.
constexpr std::chrono::milliseconds kWaitSlice{10};

struct Slots {
    std::mutex lock;
    std::condition_variable freed;
    // A host keeps its entry once it has one: a program talks to a few hosts, and an
    // entry made and freed around every exchange moved the heap's top so that each
    // exchange's body cost new pages (measured in bench/http_bench: 1.2 to 2.3 times
    // plain libcurl with the entry freed, 0.85 to 1.25 with it kept).
    std::map<std::string, int32_t> in_use;
};

Slots& slots()
{
    static Slots all;
    return all;
}

std::string host_key(const Text& host)
{
    return to_lower(host).str();
}

}  // namespace

HostSlot::HostSlot(const Text& host) : host_(host_key(host))
{
    Slots& s = slots();
    std::unique_lock<std::mutex> lock(s.lock);
    for (;;) {
        if (waits_abandoned()) {
            return;
        }
        const auto found = s.in_use.find(host_);
        if (found == s.in_use.end() || found->second < kSlotsPerHost) {
            break;
        }
        s.freed.wait_for(lock, kWaitSlice);
        // Events are handled without the lock, so that a handler may make an exchange
        // of its own.
        lock.unlock();
        process_events();
        lock.lock();
    }
    ++s.in_use[host_];
    held_ = true;
}

HostSlot::~HostSlot()
{
    if (!held_) {
        return;
    }
    Slots& s = slots();
    {
        const std::lock_guard<std::mutex> lock(s.lock);
        --s.in_use[host_];
    }
    // Every waiter, since the waiters of other hosts share the condition.
    s.freed.notify_all();
}

int32_t host_slots_in_use(const Text& host)
{
    Slots& s = slots();
    const std::lock_guard<std::mutex> lock(s.lock);
    const auto found = s.in_use.find(host_key(host));
    return found == s.in_use.end() ? 0 : found->second;
}

}  // namespace kevra
