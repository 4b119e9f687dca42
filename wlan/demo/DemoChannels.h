#pragma once

// Channel geometry of the demo's APs: the frequency of a primary channel and
// the channel fields an AP of a given band, primary channel and width puts
// into its HT, VHT and HE Operation elements.

#include <cstdint>

#include "wlan/demo/DemoApTable.h"

namespace nimbrela::demo {

struct ChannelPlan {
    uint32_t frequencyMhz = 0;      // of the primary channel
    uint8_t htSecondaryOffset = 0;  // 0 none, 1 above, 3 below (HT Operation)
    bool htAnyWidth = false;        // STA channel width bit (HT Operation)
    uint8_t vhtWidth = 0;           // VHT Operation channel width
    uint8_t vhtCentre0 = 0;         // VHT Operation CCFS0
    uint8_t vhtCentre1 = 0;         // VHT Operation CCFS1
    uint8_t heWidth6g = 0;          // 6 GHz Operation Information control width
    uint8_t he6gCentre0 = 0;
    uint8_t he6gCentre1 = 0;
};

uint32_t channelFrequencyMhz(Band band, uint8_t channel);

// Centre channel of the `widthMhz` block holding `primary` (5 and 6 GHz).
uint8_t centreChannel(Band band, uint8_t primary, uint16_t widthMhz);

// `legacy160`: 160 MHz as VHT width 2 with CCFS0 on the 160 MHz centre, the
// older encoding; otherwise width 1 with CCFS0 on the primary 80 MHz and CCFS1
// on the 160 MHz centre.
ChannelPlan planChannel(Band band, uint8_t primary, uint16_t widthMhz, bool legacy160);

}  // namespace nimbrela::demo
