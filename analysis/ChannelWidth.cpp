#include "analysis/ChannelWidth.h"

namespace nimbrela {

int32_t htWidthMhz(const HtOperation& op) {
    const uint8_t offset = op.secondaryOffset();
    return op.staChannelWidthAny() && (offset == 1 || offset == 3) ? 40 : 20;
}

int32_t vhtWidthMhz(const VhtOperation& op) {
    if (!op.center1) return 0;
    switch (op.channelWidth) {
        case 1: {
            if (*op.center1 == 0) return 80;
            const int diff = static_cast<int>(*op.center1) - static_cast<int>(op.center0);
            return diff == 8 || diff == -8 ? 160 : 80;
        }
        case 2: return 160;
        case 3: return 80;
        default: return 0;
    }
}

int32_t heOperationWidthMhz(const HeOperation& op) {
    static constexpr int32_t kWidths[4] = {20, 40, 80, 160};
    if (op.fields.size() < 7) return 0;
    const uint8_t control = op.fields[op.fields.size() - 4];
    return kWidths[control & 3];
}

int32_t channelWidth(const EntryElements& elements) {
    if (!elements.hasIes) return 0;
    const int32_t he = elements.heOperation ? heOperationWidthMhz(*elements.heOperation) : 0;
    const int32_t vht = elements.vhtWidthOperation ? vhtWidthMhz(*elements.vhtWidthOperation) : 0;
    const int32_t ht = elements.htOperation ? htWidthMhz(*elements.htOperation) : 0;
    if (he > 0) return he;
    if (vht > 0) return vht;
    if (ht != 0) return ht;
    return 20;
}

int32_t bssColor(const EntryElements& elements) {
    return elements.bssColorInfo ? bssColorValue(*elements.bssColorInfo) : 0;
}

std::string chSpanText(const EntryElements& elements, int32_t ch, int32_t width) {
    if (!elements.hasIes) return std::to_string(ch);

    const std::optional<HtOperation>& ht = elements.htOperation;
    const int32_t center0 = elements.vhtOperation ? elements.vhtOperation->center0 : 0;
    const int32_t primary = ht ? ht->primaryChannel : ch;
    const std::string p = std::to_string(primary);

    if (width <= 20) return p;
    if (width == 40) {
        const uint8_t offset = ht ? ht->secondaryOffset() : 0;
        if (offset == 1) return p + "(P)+" + std::to_string(primary + 4);
        if (offset == 3) return std::to_string(primary - 4) + "+" + p + "(P)";
        return p;
    }
    const int32_t centre = center0 >= 1 ? center0 : primary;
    int32_t low = primary;
    int32_t high = primary;
    if (width == 80) {
        low = centre - 6;
        high = centre + 6;
    } else if (width == 160) {
        low = centre - 14;
        high = centre + 14;
    }
    return std::to_string(low) + "~" + std::to_string(high) + " P" + p;
}

}  // namespace nimbrela
