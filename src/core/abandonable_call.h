#pragma once
// A blocking call that the waits of the calling thread may abandon (core/abandon.h):
// one whose platform gives no way to bound or cancel it, such as a name server lookup.
// It runs on a helper thread of its own while the caller waits in short slices; an
// abandoned caller returns at once and leaves the helper to finish the call alone.
// The helper and the caller share the call and its result through one shared block, so
// whichever of them lets go of it last frees it, and nothing the caller owns is touched
// after it returned. A call that cannot be started on a thread of its own is made on
// the caller's, unabandonably.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/abandon.h"

namespace kevra {

// Runs call() (which must own everything it uses: capture by value) and returns its
// result, or nothing when the calling thread's waits are abandoned before it ends.
template <typename Call>
auto call_abandonably(Call call) -> std::optional<decltype(call())>
{
    using Result = decltype(call());
    if (waits_abandoned()) {
        return std::nullopt;
    }
    struct Shared {
        explicit Shared(Call c) : call(std::move(c)) {}
        Call call;
        std::mutex lock;
        std::condition_variable ended;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>(std::move(call));
    try {
        std::thread([shared] {
            Result result = shared->call();
            const std::lock_guard<std::mutex> lock(shared->lock);
            shared->result = std::move(result);
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return shared->call();
    }
    // Short enough that an abandoned wait ends at once.
    constexpr std::chrono::milliseconds kSlice{10};
    std::unique_lock<std::mutex> lock(shared->lock);
    while (!shared->result) {
        if (waits_abandoned()) {
            return std::nullopt;
        }
        shared->ended.wait_for(lock, kSlice);
    }
    return std::move(shared->result);
}

}  // namespace kevra
