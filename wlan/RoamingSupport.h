#pragma once

// The fast-roaming aids an AP advertises in its elements.

namespace nimbrela {

struct RoamingSupport {
    bool radioMeasurement = false;  // 802.11k: RM Enabled Capabilities element
    bool bssTransition = false;     // 802.11v: BSS Transition bit of Extended Capabilities
    bool fastTransition = false;    // 802.11r: Mobility Domain element

    bool operator==(const RoamingSupport&) const = default;
};

}  // namespace nimbrela
