/*
 * Derives the channel fields a demo AP advertises from its band, primary channel and width.
 * planChannel takes the primary frequency from channelFrequencyMhz and fills the HT, VHT and HE 6
 * GHz fields by asking centreChannel for the centre of each block width that holds the primary.
 */
#include "wlan/demo/DemoChannels.h"

#include "wlan/service/IeBuilder.h"

namespace nimbrela::demo {

uint32_t channelFrequencyMhz(Band band, uint8_t channel) {
    switch (band) {
    // Channel 14 sits off the 5 MHz grid: 2407 + 5 * 14 would give 2477, not 2484.
    case Band::G24: return channel == 14 ? 2484u : 2407u + 5u * channel;
    case Band::G5: return 5000u + 5u * channel;
    case Band::G6: return 5950u + 5u * channel;
    }
    // Reached only for a Band value outside the enumerators.
    return 0;
}

uint8_t centreChannel(Band band, uint8_t primary, uint16_t widthMhz) {
    if (widthMhz <= 20 || band == Band::G24) return primary;
    // Channel numbers step by 4 per 20 MHz; blocks start at 36 (149 for the
    // upper 5 GHz band) and at 1 in 6 GHz.
    const int base = band == Band::G6 ? 1 : (primary >= 149 ? 149 : 36);
    const int span = widthMhz / 5;  // channel numbers covered: 8, 16, 32, 64
    // Rounds down to the start of the block: 5 GHz primary 44 at 80 MHz gives span 16 and lower 36
    // + 16 * 0 = 36, then centre 36 + 6 = 42.
    const int lower = base + span * ((primary - base) / span);
    return static_cast<uint8_t>(lower + (span - 4) / 2);
}

ChannelPlan planChannel(Band band, uint8_t primary, uint16_t widthMhz, bool legacy160) {
    ChannelPlan p;
    p.frequencyMhz = channelFrequencyMhz(band, primary);
    if (widthMhz >= 40) {
        p.htAnyWidth = true;
        if (band == Band::G24) {
            p.htSecondaryOffset = primary <= 7 ? ieb::ht::kSecondaryAbove : ieb::ht::kSecondaryBelow;
        } else {
            const uint8_t c40 = centreChannel(band, primary, 40);
            // A primary below its 40 MHz centre is the lower half, so the secondary lies above: 36
            // with centre 38 gives above, 40 gives below.
            p.htSecondaryOffset = primary < c40 ? ieb::ht::kSecondaryAbove : ieb::ht::kSecondaryBelow;
        }
    }
    if (widthMhz == 80) {
        p.vhtWidth = ieb::vht::kOpWidth80Plus;
        p.vhtCentre0 = centreChannel(band, primary, 80);
    } else if (widthMhz >= 160) {
        if (legacy160) {
            p.vhtWidth = ieb::vht::kOpWidth160Legacy;
            p.vhtCentre0 = centreChannel(band, primary, 160);
        } else {
            p.vhtWidth = ieb::vht::kOpWidth80Plus;
            p.vhtCentre0 = centreChannel(band, primary, 80);
            p.vhtCentre1 = centreChannel(band, primary, 160);
        }
    }
    switch (widthMhz) {
    case 40: p.heWidth6g = ieb::he::k6gWidth40; break;
    case 80: p.heWidth6g = ieb::he::k6gWidth80; break;
    case 160:
    case 320: p.heWidth6g = ieb::he::k6gWidth160; break;  // HE knows no wider channel
    default: p.heWidth6g = ieb::he::k6gWidth20; break;
    }
    // 6 GHz: CCFS0 on the 20/40/80 MHz centre, or on the primary 80 MHz with
    // CCFS1 on the 160 MHz centre.
    p.he6gCentre0 = centreChannel(band, primary, widthMhz >= 160 ? 80 : widthMhz);
    p.he6gCentre1 = widthMhz >= 160 ? centreChannel(band, primary, 160) : 0;
    return p;
}

}  // namespace nimbrela::demo
