#include "analysis/ChannelWidth.h"

namespace nimbrela {

int32_t htWidthMhz(const HtOperation& op) {
    const uint8_t offset = op.secondaryOffset();
    return op.staChannelWidthAny() && (offset == 1 || offset == 3) ? 40 : 20;
}

int32_t vhtWidthMhz(const VhtOperation& op) {
    switch (op.channelWidth) {
    case 1: {
        if (op.center1 == 0) return 80;
        const int diff = static_cast<int>(op.center1) - static_cast<int>(op.center0);
        return diff == 8 || diff == -8 ? 160 : 80;
    }
    case 2: return 160;
    case 3: return 80;
    default: return 0;
    }
}

int32_t heOperationWidthMhz(const HeOperation& op) {
    static constexpr int32_t kWidths[4] = {20, 40, 80, 160};
    return op.sixGhz ? kWidths[op.sixGhz->control & 3] : 0;
}

int32_t ehtOperationWidthMhz(const EhtOperation& op) {
    static constexpr int32_t kWidths[5] = {20, 40, 80, 160, 320};
    if (!op.info) return 0;
    const uint8_t code = op.info->control & 7;
    return code < 5 ? kWidths[code] : 0;
}

int32_t channelWidth(const EntryElements& elements) {
    if (!elements.hasIes) return 0;
    const int32_t eht = elements.ehtOperation ? ehtOperationWidthMhz(*elements.ehtOperation) : 0;
    const int32_t he = elements.heOperation ? heOperationWidthMhz(*elements.heOperation) : 0;
    const int32_t vht = elements.vhtOperation ? vhtWidthMhz(*elements.vhtOperation) : 0;
    const int32_t ht = elements.htOperation ? htWidthMhz(*elements.htOperation) : 0;
    if (eht > 0) return eht;
    if (he > 0) return he;
    if (vht > 0) return vht;
    if (ht != 0) return ht;
    return 20;
}

int32_t bssColor(const EntryElements& elements) {
    return elements.bssColorInfo ? bssColorValue(*elements.bssColorInfo) : 0;
}

namespace {

// The centre channel(s) of a channel wider than 40 MHz; 0 where nothing names one.
struct Centres {
    int32_t centre = 0;
    int32_t secondSegment = 0;  // the other 80 MHz of an 80+80 channel
};

// The element that gives the width also names its centre: EHT and HE 6 GHz
// name the whole channel's centre in CCFS1 from 160 MHz on (CCFS0 is then the
// primary 80 or 160 MHz), VHT in centre 1 when it is 8 from centre 0 (160)
// and the second segment when it is further (80+80).
Centres centresFor(const EntryElements& elements, int32_t width) {
    const auto wholeOrFirst = [width](uint8_t ccfs0, uint8_t ccfs1) {
        return Centres{width >= 160 && ccfs1 != 0 ? ccfs1 : ccfs0, 0};
    };
    if (const auto& eht = elements.ehtOperation; eht && eht->info && ehtOperationWidthMhz(*eht) == width) {
        return wholeOrFirst(eht->info->centre0, eht->info->centre1);
    }
    if (const auto& he = elements.heOperation; he && he->sixGhz && heOperationWidthMhz(*he) == width) {
        return wholeOrFirst(he->sixGhz->centre0, he->sixGhz->centre1);
    }
    if (const auto& vht = elements.vhtOperation) {
        const int32_t c0 = vht->center0;
        const int32_t c1 = vht->center1;
        const int32_t apart = c1 > c0 ? c1 - c0 : c0 - c1;
        if (c1 != 0 && apart == 8) return Centres{c1, 0};
        return Centres{c0, c1 != 0 && apart > 16 && width == 80 ? c1 : 0};
    }
    return {};
}

std::string rangeText(int32_t centre, int32_t halfSpan) {
    return std::to_string(centre - halfSpan) + "~" + std::to_string(centre + halfSpan);
}

}  // namespace

std::string chSpanText(const EntryElements& elements, int32_t ch, int32_t width) {
    if (!elements.hasIes) return std::to_string(ch);
    return channelSpanText(channelSpan(elements, ch, width), width);
}

ChannelSpan channelSpan(const EntryElements& elements, int32_t ch, int32_t width) {
    const std::optional<HtOperation>& ht = elements.htOperation;
    const auto& he = elements.heOperation;
    ChannelSpan span;
    span.primary = ht                                               ? ht->primaryChannel
                   : he && he->sixGhz && he->sixGhz->primaryChannel ? he->sixGhz->primaryChannel
                                                                    : ch;
    span.secondaryOffset = ht ? ht->secondaryOffset() : 0;
    // Without an HT Operation (6 GHz) a 40 MHz channel's side follows from the
    // centre that the element giving the width names, two channels from the primary.
    if (!ht && width == 40) {
        const int32_t centre = centresFor(elements, width).centre;
        if (centre >= 1 && centre == span.primary + 2) span.secondaryOffset = 1;
        if (centre >= 1 && centre == span.primary - 2) span.secondaryOffset = 3;
    }
    if (width == 80 || width == 160 || width == 320) {
        const Centres c = centresFor(elements, width);
        span.centre = c.centre;
        span.secondSegment = c.secondSegment;
    }
    return span;
}

std::string channelSpanText(const ChannelSpan& span, int32_t width) {
    const int32_t primary = span.primary;
    const std::string p = std::to_string(primary);

    if (width <= 20) return p;
    if (width == 40) {
        if (span.secondaryOffset == 1) return p + "(P)+" + std::to_string(primary + 4);
        if (span.secondaryOffset == 3) return std::to_string(primary - 4) + "+" + p + "(P)";
        return p;
    }
    int32_t halfSpan = 0;  // channel numbers from the centre to the outermost 20 MHz channel's centre
    switch (width) {
    case 80: halfSpan = 6; break;
    case 160: halfSpan = 14; break;
    case 320: halfSpan = 30; break;
    default: return p + "~" + p + " P" + p;
    }
    std::string text = rangeText(span.centre >= 1 ? span.centre : primary, halfSpan);
    if (span.secondSegment >= 1) text += "+" + rangeText(span.secondSegment, halfSpan);
    return text + " P" + p;
}

}  // namespace nimbrela
