/*
 * Works out which channel numbers one channel covers, for drawing, from its span, primary and
 * width.
 */
#include "analysis/ChannelExtent.h"

namespace nimbrela {

ChannelExtent channelExtent(const ChannelSpan& span, int32_t ch, int32_t widthMhz) {
    const int32_t width = widthMhz >= 5 ? widthMhz : 20;
    ChannelExtent x;
    x.primary = span.primary != 0 ? span.primary : ch;
    // 80 wide gives 8 either side; a width of 5 to 9 still gets 1.
    x.halfSpan = width / 10 >= 1 ? width / 10 : 1;
    x.centre = x.primary;
    if (width == 40) {
        // Secondary above with primary 36 gives centre 38.
        if (span.secondaryOffset == 1) x.centre = x.primary + 2;
        if (span.secondaryOffset == 3) x.centre = x.primary - 2;
    } else if (width > 40 && span.centre >= 1) {
        x.centre = span.centre;
        // 80+80: two 80 MHz segments, each drawn over its own channels.
        if (width == 80 && span.secondSegment >= 1) x.secondCentre = span.secondSegment;
    }
    return x;
}

}  // namespace nimbrela
