#pragma once

// The demo adapter's link: connected to one of the office APs, it roams
// between them now and then and drops out briefly, following the script in
// DemoConnection.cpp. Each connection query is one poll and moves the script
// one poll on; the lengths of the steps vary a little with the seed.

#include <cstdint>
#include <vector>

#include "wlan/service/Layouts.h"

namespace nimbrela::demo {

enum class LinkPhase : uint8_t {
    Connected,    // associated: the query answers with state connected
    Associating,  // joining again: the query answers, the state is not connected
    Dropped,      // no link: the query fails
};

// One step of the script: the phase, the AP of the roaming set, how many polls.
struct LinkStep {
    LinkPhase phase;
    uint8_t ap;
    uint8_t polls;
};

class DemoConnection {
public:
    explicit DemoConnection(uint64_t seed);

    // One poll.
    void advance();
    uint64_t poll() const { return poll_; }
    LinkPhase phase() const;
    // The BSSID connected to, or being joined.
    const layout::Mac& bssid() const;

    // The BSSIDs the link moves between: one SSID on three APs.
    static const std::vector<layout::Mac>& roamingSet();
    static const std::vector<LinkStep>& script();

private:
    int lengthOf(size_t stepIndex, uint64_t cycle) const;

    uint64_t seed_;
    uint64_t poll_ = 0;
    size_t stepIndex_ = 0;
    uint64_t cycle_ = 0;
    int pollsLeft_ = 0;
};

}  // namespace nimbrela::demo
