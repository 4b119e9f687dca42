#pragma once

// Channel width, channel span and BSS colour of one entry, from what the walk
// over its elements found. The width each operation element announces is one
// rule per element, below.

#include <cstdint>
#include <string>

#include "analysis/EntryElements.h"
#include "wlan/ChannelSpan.h"

namespace nimbrela {

// 40 when the STA channel width bit is set and a secondary channel lies above
// (offset 1) or below (3), else 20.
int32_t htWidthMhz(const HtOperation& op);
// 80 or 160 by the channel width code (1 with centre 1 eight channels from
// centre 0 is 160); 0 when the element is too short to say or the code is unknown.
int32_t vhtWidthMhz(const VhtOperation& op);
// 20/40/80/160 from the Control byte of the 6 GHz Operation Information (160
// also for 80+80); 0 when the element does not carry that information.
int32_t heOperationWidthMhz(const HeOperation& op);
// 20/40/80/160/320 from the Control byte of the EHT Operation Information; 0
// without that information or with a width code the standard does not define.
int32_t ehtOperationWidthMhz(const EhtOperation& op);

// EHT, else HE, else VHT, else HT; 20 without any of them, 0 for an entry without IEs.
int32_t channelWidth(const EntryElements& elements);
// "36(P)+40", "36~48 P36", "36~48+100~112 P36" ...: the primary channel (the
// HT Operation's, else the HE 6 GHz Operation's, else `ch`) and the channels
// the width covers around the centre that the element giving that width names.
// A 40 MHz channel's side is the HT Operation's, else the side of the centre
// that the HE 6 GHz or EHT Operation names.
std::string chSpanText(const EntryElements& elements, int32_t ch, int32_t width);
// What that text is made of, for an entry with elements.
ChannelSpan channelSpan(const EntryElements& elements, int32_t ch, int32_t width);
// The text of a span of a channel `width` MHz wide.
std::string channelSpanText(const ChannelSpan& span, int32_t width);
// 1..63, -1 when disabled, 0 without an HE Operation that gives a colour.
int32_t bssColor(const EntryElements& elements);

}  // namespace nimbrela
