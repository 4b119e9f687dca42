#pragma once

// The text of the IE detail window: one AP's identity, the ciphers, AKMs and
// management-frame protection of its RSN element, what was wrong with its
// element list (only when something was), and the capability items read from
// its information elements, one per line, with a legend.

#include <cstdint>
#include <string>

#include "wlan/Band.h"
#include "wlan/ElementListCheck.h"
#include "wlan/RsnElement.h"

namespace nimbrela {

// Lines end in CR LF except the last, which has no line end.
std::string ieDetailText(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                         const std::string& phy, const std::string& ieCap, const RsnSuites& rsn,
                         const ElementListCheck& check = {});

}  // namespace nimbrela
