/*
 * Reads a BSS's information elements through walkElements. phyTypeFromIes picks the newest PHY
 * generation any capability element shows. fillFromIes resets and refills ssid, rates and phyType
 * of one BssFields. announcedFrequency turns the channel an AP names into MHz through
 * frequencyFromChannel, which channelFromFrequency inverts.
 */
#include "wlan/service/BssFromIes.h"

#include <algorithm>

#include "wlan/Elements.h"

namespace nimbrela {

namespace {

// The OFDM rates (6 to 54 Mbit/s) in 0.5 Mbit/s units; 1, 2, 5.5 and 11 Mbit/s are DSSS/CCK.
bool isOfdmRate(uint8_t rate) {
    switch (rate) {
    case 12:
    case 18:
    case 24:
    case 36:
    case 48:
    case 72:
    case 96:
    case 108: return true;
    default: return false;
    }
}
// The BSS membership selectors that share the rate fields (HT PHY, VHT PHY, SAE ...).
constexpr uint8_t kFirstMembershipSelector = 120;

// Bit 7 is the basic-rate flag, so a selector is a flagged value whose low seven bits are 120 or
// more; 0x8C (basic 6 Mbit/s) is a rate.
bool isMembershipSelector(uint8_t rate) { return (rate & 0x80) && (rate & 0x7f) >= kFirstMembershipSelector; }

}  // namespace

uint32_t phyTypeFromIes(std::span<const uint8_t> ies, uint32_t freqMhz) {
    bool eht = false, he = false, vht = false, ht = false, ofdmRate = false;
    walkElements(ies, [&](const InfoElement& e) {
        switch (e.id) {
        case eid::kHtCapabilities: ht = true; break;
        case eid::kVhtCapabilities: vht = true; break;
        case eid::kSupportedRates:
        case eid::kExtendedRates:
            for (uint8_t r : e.body)
                if (!isMembershipSelector(r) && isOfdmRate(r & 0x7f)) ofdmRate = true;
            break;
        case eid::kExtension:
            if (e.body[0] == eid::kExtHeCapabilities) he = true;
            if (e.body[0] == eid::kExtEhtCapabilities || e.body[0] == eid::kExtEhtOperation) eht = true;
            break;
        default: break;
        }
    });
    if (eht) return layout::kPhyEht;
    if (he) return layout::kPhyHe;
    if (vht) return layout::kPhyVht;
    if (ht) return layout::kPhyHt;
    if (freqMhz >= 4900) return layout::kPhyOfdm;
    // With no frequency and no OFDM rate the PHY can't be told. At 2437 MHz, rates 2, 4, 11 and 22
    // give HrDsss, and adding 12 gives Erp.
    if (freqMhz == 0 && !ofdmRate) return layout::kPhyUnknown;
    return ofdmRate ? layout::kPhyErp : layout::kPhyHrDsss;
}

void fillFromIes(layout::BssFields& bss, uint32_t freqMhz) {
    bss.ssid.clear();
    bss.rates.clear();
    bool ssidSeen = false;
    walkElements(bss.ies, [&](const InfoElement& e) {
        if (e.id == eid::kSsid && !ssidSeen) {
            ssidSeen = true;
            bss.ssid.assign(e.body.begin(), e.body.end());
        } else if (e.id == eid::kSupportedRates || e.id == eid::kExtendedRates) {
            for (uint8_t r : e.body) {
                // Selectors are dropped and the list stops at kBssMaxRates; the basic flag moves
                // from bit 7 to bit 15, so 0x8C is stored as 0x800C.
                if (isMembershipSelector(r) || bss.rates.size() >= layout::kBssMaxRates) continue;
                uint16_t rate = r & 0x7f;
                if (r & 0x80) rate |= 0x8000;
                bss.rates.push_back(rate);
            }
        }
    });
    bss.phyType = phyTypeFromIes(bss.ies, freqMhz);
}

uint32_t linkQualityFromDbm(int32_t signalDbm) {
    // Two points per dB: -75 dBm gives 50, and -40 dBm gives 120, which is clamped to 100.
    const int32_t q = 2 * (signalDbm + 100);
    return static_cast<uint32_t>(std::clamp(q, 0, 100));
}

std::optional<int> channelFromFrequency(uint32_t freqMhz) {
    if (freqMhz == 2484) return 14;
    // Integer division truncates, so 2437 gives 6 and an off-grid 2414 gives 1.
    if (freqMhz >= 2412 && freqMhz < 2484) return static_cast<int>(freqMhz - 2407) / 5;
    if (freqMhz == 5935) return 2;
    if (freqMhz >= 5955 && freqMhz <= 7115) return static_cast<int>(freqMhz - 5950) / 5;
    if (freqMhz >= 4910 && freqMhz <= 5895) return static_cast<int>(freqMhz - 5000) / 5;
    return std::nullopt;
}

uint32_t frequencyFromChannel(int channel, bool sixGhz) {
    if (channel <= 0) return 0;
    // 6 GHz channel 2 is the exception to 5950 + 5n and maps to 5935, as channelFromFrequency maps
    // back.
    if (sixGhz) return channel == 2 ? 5935 : static_cast<uint32_t>(5950 + 5 * channel);
    if (channel == 14) return 2484;
    if (channel < 14) return static_cast<uint32_t>(2407 + 5 * channel);
    return static_cast<uint32_t>(5000 + 5 * channel);
}

std::optional<uint32_t> announcedFrequency(std::span<const uint8_t> ies) {
    int ds = 0, htPrimary = 0, sixGhzPrimary = 0;
    walkElements(ies, [&](const InfoElement& e) {
        if (e.id == eid::kDsParameter) {
            ds = e.body[0];
        } else if (const auto ht = parseHtOperation(e)) {
            htPrimary = ht->primaryChannel;
        } else if (const auto he = parseHeOperation(e); he && he->sixGhz) {
            sixGhzPrimary = he->sixGhz->primaryChannel;
        }
    });
    // A later element of one kind overwrites an earlier one. DS Parameter Set wins over HT
    // Operation, which wins over the HE 6 GHz primary channel.
    if (ds > 0) return frequencyFromChannel(ds);
    if (htPrimary > 0) return frequencyFromChannel(htPrimary);
    if (sixGhzPrimary > 0) return frequencyFromChannel(sixGhzPrimary, true);
    return std::nullopt;
}

}  // namespace nimbrela
