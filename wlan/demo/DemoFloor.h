#pragma once

// The floor of the demo environment: a 40 × 25 m office with meeting rooms, a
// lab, a lift and stair core, a manager's room and a kitchen around an open
// office, and where each radio of the AP table stands. The company's own APs
// hang from its ceiling; the neighbours' radios stand outside its walls or on
// the floors above and below.

#include <cstddef>
#include <string_view>
#include <vector>

#include "floor/DemoOffice.h"
#include "wlan/demo/DemoApTable.h"

namespace nimbrela::demo {

// A physical AP: all radios whose BSSIDs share the first five octets.
struct ApSite {
    std::array<uint8_t, 5> bssidPrefix{};
    PlanPoint at;
    int floorsAway = 0;  // 1: on the floor above or below
    int eirpDbm = 20;    // transmit power with the antenna
    std::string_view label;
};

const std::vector<ApSite>& apSites();
// The site of a row of apTable(); every row has one.
const ApSite& siteOf(size_t apIndex);

}  // namespace nimbrela::demo
