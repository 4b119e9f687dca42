#pragma once

// The stretch of channel numbers a channel covers, edge to edge, for the
// channel pictures. Channel numbers lie 5 MHz apart in every band, so a
// channel W MHz wide covers W/10 channel numbers either side of its centre;
// the centre is the one its elements name (ChannelSpan), not the primary.

#include <cstdint>

#include "wlan/ChannelSpan.h"

namespace nimbrela {

struct ChannelExtent {
    int32_t primary = 0;       // the primary 20 MHz channel, marked in the pictures
    int32_t centre = 0;        // centre of the channel (of its first 80 MHz for 80+80)
    int32_t halfSpan = 2;      // channel numbers from the centre to either edge
    int32_t secondCentre = 0;  // centre of the other 80 MHz of an 80+80 channel; 0 none

    int32_t low() const { return centre - halfSpan; }
    int32_t high() const { return centre + halfSpan; }
    bool operator==(const ChannelExtent&) const = default;
};

// The extent of a channel `widthMhz` wide (20 when not known) on primary
// channel `ch`, centred where `span` says: a 40 MHz channel two channel
// numbers towards its secondary, a wider one on the centre its elements name.
// A span without a primary (no elements) puts the channel around `ch`.
ChannelExtent channelExtent(const ChannelSpan& span, int32_t ch, int32_t widthMhz);

}  // namespace nimbrela
