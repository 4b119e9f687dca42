/*
 * Repeats the demo environment's BSS entries in order until entries_ are listed. Each pass adds
 * its pass number to the fourth BSSID octet (modulo 256) and takes that many dB off the signal.
 */
#include "wlan/demo/ScaledDemoService.h"

namespace nimbrela {

WlanError ScaledDemoService::getNetworkBssList(WlanHandle, const Guid&, Buffer& out) {
    const std::vector<layout::BssFields> base = demo_.environment().bssEntries();
    std::vector<layout::BssFields> all;
    all.reserve(entries_);
    for (size_t i = 0; all.size() < entries_ && !base.empty(); ++i) {
        layout::BssFields f = base[i % base.size()];
        // With 40 base entries, index 85 is entry 5, copy 2.
        const size_t copy = i / base.size();
        // The fourth octet keeps the copies apart and their groups intact.
        f.bssid[3] = static_cast<uint8_t>(f.bssid[3] + copy);
        if (f.rssiDbm) *f.rssiDbm -= static_cast<int32_t>(copy);
        all.push_back(std::move(f));
    }
    out = layout::encodeBssList(all);
    return WlanError::None;
}

}  // namespace nimbrela
