#pragma once
// Politeness towards the sites: at most kSlotsPerHost exchanges with one host are in
// flight at a time in the whole process, however many threads look songs up. Each hop
// of http_request and each request of a Client holds a HostSlot for its host while it
// opens, sends and reads; a thread that finds every slot of the host taken waits for
// one in short slices, handling the window's events on the window's thread, and gives
// up as soon as its waits are abandoned (core/abandon.h): a thread whose waits are
// abandoned takes no slot at all.
//
// Hosts are told apart by name, in any letter case, whatever their port: the sites are
// one server each, and two names of one machine count as two hosts.

#include <cstdint>
#include <string>

#include "core/text.h"

namespace kevra {

inline constexpr int32_t kSlotsPerHost = 4;

class HostSlot {
public:
    // Waits for a free slot of host and takes it, unless the calling thread's waits
    // are abandoned first, which leaves the slot not held.
    explicit HostSlot(const Text& host);
    // Gives the slot back, if held, and wakes a thread that waits for one.
    ~HostSlot();
    HostSlot(const HostSlot&) = delete;
    HostSlot& operator=(const HostSlot&) = delete;

    bool held() const { return held_; }

private:
    std::string host_;
    bool held_ = false;
};

// How many slots of host are held right now.
int32_t host_slots_in_use(const Text& host);

}  // namespace kevra
