#include "core/abandon.h"

namespace kevra {

namespace {

// The flag that the calling thread's waits watch; none on a thread that works for no
// run, whose waits are never abandoned.
thread_local const AbandonFlag* watched_flag = nullptr;

}  // namespace

AbandonWatch::AbandonWatch(const AbandonFlag& flag) : previous_(watched_flag)
{
    watched_flag = &flag;
}

AbandonWatch::~AbandonWatch()
{
    watched_flag = previous_;
}

bool waits_abandoned()
{
    return watched_flag != nullptr && watched_flag->load(std::memory_order_relaxed);
}

}  // namespace kevra
