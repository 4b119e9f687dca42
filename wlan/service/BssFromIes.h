#pragma once

// What a backend derives from the information elements of a beacon or probe
// response when filling a BSS entry: SSID, rate set, PHY type, and the
// frequency/channel and signal conversions the service's units need. Shared by
// the kernel and the capture backends, so both describe a BSS the same way.

#include <cstdint>
#include <optional>
#include <span>

#include "wlan/service/Layouts.h"

namespace nimbrela {

// Fills ssid (at most 32 bytes), rates (0.5 Mbit/s units, basic rates with
// bit 15) and phyType of `bss` from bss.ies and the frequency the BSS was heard
// on (MHz, 0 when unknown).
void fillFromIes(layout::BssFields& bss, uint32_t freqMhz);

// EHT → 11be, HE → 11ax, VHT → 11ac, HT → 11n; otherwise 11a on 5/6 GHz and
// 11g or 11b on 2.4 GHz depending on whether any OFDM rate is offered.
uint32_t phyTypeFromIes(std::span<const uint8_t> ies, uint32_t freqMhz);

// Link quality as the platform service gives it: -100 dBm → 0, -50 dBm → 100,
// linear in between, clamped.
uint32_t linkQualityFromDbm(int32_t signalDbm);

// Channel number of a centre frequency (2.4, 5 and 6 GHz), nullopt elsewhere.
std::optional<int> channelFromFrequency(uint32_t freqMhz);

// The frequency an AP announces through its channel number when nothing says
// on which band it was heard: 1..14 on 2.4 GHz, higher numbers on 5 GHz.
uint32_t frequencyFromChannel(int channel, bool sixGhz = false);

// The channel an AP announces in its elements: DS Parameter Set, else the
// primary channel of the HT Operation, else the 6 GHz Operation Information of
// the HE Operation (which also says that the AP is on 6 GHz). Frequency in MHz.
std::optional<uint32_t> announcedFrequency(std::span<const uint8_t> ies);

}  // namespace nimbrela
