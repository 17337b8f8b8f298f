#pragma once
// How a run abandons the network waits of its worker threads at once when the user
// stops it: the run owns one flag, each worker watches it for as long as it works for
// the run, and every wait for the network (an HTTP exchange, an echo probe, a free
// connection slot) looks at the flag between its short slices and ends as a failure
// once it is raised. What a wait gives back after that is never used: the run drops
// the songs whose lookups it abandoned.

#include <atomic>

namespace kevra {

using AbandonFlag = std::atomic<bool>;

// While it lives, the network waits of the thread that made it end once flag is
// raised. Watches nest; the innermost one counts.
class AbandonWatch {
public:
    explicit AbandonWatch(const AbandonFlag& flag);
    ~AbandonWatch();
    AbandonWatch(const AbandonWatch&) = delete;
    AbandonWatch& operator=(const AbandonWatch&) = delete;

private:
    const AbandonFlag* previous_;
};

// True when the calling thread watches a flag that is raised.
bool waits_abandoned();

}  // namespace kevra
