#pragma once

// Typed fields of a test record, set as the decoder sets them for an AP that
// sends such elements.

#include <chrono>
#include <cstdint>

#include "wlan/ApEntry.h"

namespace nimbrela::testing {

// An RSN element whose first AKM and pairwise cipher are these types of the
// 00-0F-AC list: akm 2 (PSK) with cipher 4 (CCMP) is shown "WPA2-PSK(AES)".
inline void setRsn(ApEntry& e, uint8_t akm, uint8_t cipher) {
    e.rsnElement = true;
    e.rsnSuites.akms = {0x000FAC00u | akm};
    e.rsnSuites.pairwise = {0x000FAC00u | cipher};
}
inline void setWpa2Psk(ApEntry& e) { setRsn(e, 2, 4); }

// No RSN or WPA element, with the privacy bit set ("WEP") or clear ("Open").
inline void setNoRsn(ApEntry& e, bool privacy) {
    e.rsnElement = false;
    e.wpaElement = false;
    e.rsnSuites = {};
    e.capabilityInfo = privacy ? (e.capabilityInfo | 0x0010) : (e.capabilityInfo & ~0x0010);
}

// The TSF of an AP up for this long: shown "days:hh:mm".
inline TsfDuration uptime(int days, int hours, int minutes) {
    return std::chrono::duration_cast<TsfDuration>(std::chrono::days(days) + std::chrono::hours(hours) +
                                                   std::chrono::minutes(minutes));
}

}  // namespace nimbrela::testing
