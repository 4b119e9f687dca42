/*
 * Reads the channel width, BSS colour and channel-span text from the elements of one entry in a
 * copied BSS list. Each function finds the entry's element area and walks it on its own.
 * chSpanText takes a width such as channelWidth gives.
 */
#include "analysis/Capabilities.h"

#include "analysis/Elements.h"
#include "analysis/IeWalker.h"

// Channel width, channel span and BSS colour of one entry.

namespace nimbrela {

int32_t channelWidth(std::span<const uint8_t> copy, size_t base) {
    const IeArea area = ieAreaOf(copy, base);
    if (area.empty()) return 0;
    // An area too short for one element header still counts as 20 wide, while no area at all gives
    // 0.
    if (area.size() < 2) return 20;

    int32_t ht = 0;
    int32_t vht = 0;
    int32_t he = 0;
    walkIes(copy, area.start, area.end, [&](const InfoElement& e) {
        if (const auto op = parseHtOperation(e)) {
            ht = op->widthMhz();
        } else if (e.id == ie::kVhtOperation && e.length > 2) {
            vht = parseVhtOperation(e)->widthMhz();
        } else if (const auto op = parseHeOperation(e)) {
            he = op->widthMhz();
        }
    });
    if (he > 0) return he;
    if (vht > 0) return vht;
    // HE outranks VHT, which outranks HT; with elements but none of these, the width is 20.
    if (ht != 0) return ht;
    return 20;
}

int32_t bssColorOf(std::span<const uint8_t> copy, size_t base) {
    int32_t colour = 0;
    bool found = false;
    walkEntryIes(copy, base, [&](const InfoElement& e) {
        // Only the first HE Operation that carries colour info counts; later ones are ignored.
        if (found) return;
        if (const auto op = parseHeOperation(e); op && op->bssColorInfo) {
            colour = bssColorValue(*op->bssColorInfo);
            found = true;
        }
    });
    return colour;
}

std::string chSpanText(std::span<const uint8_t> copy, size_t base, int32_t ch, int32_t width) {
    const IeArea area = ieAreaOf(copy, base);
    if (area.empty()) return std::to_string(ch);

    std::optional<HtOperation> ht;
    int32_t center0 = 0;
    walkIes(copy, area.start, area.end, [&](const InfoElement& e) {
        if (auto op = parseHtOperation(e)) {
            ht = op;
        } else if (const auto vht = parseVhtOperation(e)) {
            center0 = vht->center0;
        }
    });
    const int32_t primary = ht ? ht->primaryChannel : ch;
    const std::string p = std::to_string(primary);

    if (width <= 20) return p;
    if (width == 40) {
        const uint8_t offset = ht ? ht->secondaryOffset() : 0;
        // Secondary above: primary 36 gives "36(P)+40". Secondary below: primary 40 gives
        // "36+40(P)". With no offset, only the primary is shown.
        if (offset == 1) return p + "(P)+" + std::to_string(primary + 4);
        if (offset == 3) return std::to_string(primary - 4) + "+" + p + "(P)";
        return p;
    }
    // Without a VHT centre the range centres on the primary. Centre 42 at 80 wide gives "36~48
    // P36", and widths other than 80 or 160 show the primary alone as the range.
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
