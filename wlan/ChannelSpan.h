#pragma once

// Where an AP's channel lies, as its operation elements say: the primary
// 20 MHz channel, the side of a 40 MHz channel's secondary, and the centre
// channel(s) of a wider one. Together with the channel width it says which
// 20 MHz channels the AP covers.

#include <cstdint>

namespace nimbrela {

struct ChannelSpan {
    int32_t primary = 0;          // the HT Operation's, else the HE 6 GHz Operation's, else the entry's channel
    uint8_t secondaryOffset = 0;  // HT Operation: 1 secondary above, 3 below, 0 none
    int32_t centre = 0;           // centre of a channel wider than 40 MHz; 0 when no element names it
    int32_t secondSegment = 0;    // centre of the other 80 MHz of an 80+80 channel; 0 none

    bool operator==(const ChannelSpan&) const = default;
};

}  // namespace nimbrela
