/*
 * Writes the WLAN service's answers into zero-filled, little-endian buffers at the fixed offsets
 * from Layouts.h. Each encoder sizes its buffer up front, then places fields with the put*
 * writers. Any field it does not write stays zero. The put* writers check the last byte they touch
 * with at() before writing, so an offset past the end throws std::out_of_range and nothing is
 * written. Optional values are written as sentinels (all-ones counters, INT32_MIN RSSI) so the
 * decoders can read them back as "none".
 */
#include "wlan/service/Layouts.h"

#include <algorithm>
#include <cstring>

namespace nimbrela::layout {

void putU16(Buffer& buf, size_t offset, uint16_t value) {
    // at() throws if offset + 1 is past the end, before either byte is written; for 0x1234 the
    // bytes become 34 12.
    buf.at(offset + 1);
    buf[offset] = static_cast<uint8_t>(value);
    buf[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void putU32(Buffer& buf, size_t offset, uint32_t value) {
    buf.at(offset + 3);
    for (int i = 0; i < 4; ++i) buf[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void putU64(Buffer& buf, size_t offset, uint64_t value) {
    buf.at(offset + 7);
    for (int i = 0; i < 8; ++i) buf[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

namespace {

// The buffer is already zero, so leaving the last unit unwritten keeps the text zero-terminated;
// each UTF-16 unit goes out as a little-endian pair.
void putWide(Buffer& buf, size_t offset, const std::u16string& text, size_t maxUnits) {
    // Keep room for the terminating zero unit.
    const size_t units = std::min(text.size(), maxUnits - 1);
    for (size_t i = 0; i < units; ++i) putU16(buf, offset + 2 * i, text[i]);
}

void putBytes(Buffer& buf, size_t offset, const uint8_t* data, size_t size) {
    // Without this early return, an empty copy would make offset + size - 1 wrap around, and at()
    // would throw for a call that writes nothing.
    if (size == 0) return;
    buf.at(offset + size - 1);
    std::memcpy(buf.data() + offset, data, size);
}

void putMac(Buffer& buf, size_t offset, const Mac& mac) { putBytes(buf, offset, mac.data(), mac.size()); }

void putMacCounters(Buffer& buf, size_t base, const MacCounters& c) {
    putU64(buf, base + kMacTransmitted, c.transmittedFrames);
    putU64(buf, base + kMacReceived, c.receivedFrames);
    // Counters the source does not keep become kCounterAbsent (all ones) rather than 0, so they
    // stay distinct from a real zero count.
    putU64(buf, base + kMacTkipReplays, c.tkipReplays.value_or(kCounterAbsent));
    putU64(buf, base + kMacDecryptFailures, c.decryptFailures.value_or(kCounterAbsent));
}

}  // namespace

Buffer encodeInterfaceList(const std::vector<InterfaceFields>& interfaces) {
    // For two interfaces this is 8 + 2 * 532 = 1072 bytes; the current-index field at byte 4 is
    // left 0.
    Buffer buf(kInterfaceListHeader + interfaces.size() * kInterfaceInfoSize, 0);
    putU32(buf, 0, static_cast<uint32_t>(interfaces.size()));
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const size_t base = kInterfaceListHeader + i * kInterfaceInfoSize;
        putBytes(buf, base + kInterfaceGuid, interfaces[i].guid.data(), interfaces[i].guid.size());
        // 512 bytes / 2 gives 256 units, so at most 255 characters are written and the 256th unit
        // stays zero.
        putWide(buf, base + kInterfaceDescription, interfaces[i].description, kInterfaceDescriptionBytes / 2);
        putU32(buf, base + kInterfaceState, interfaces[i].state);
    }
    return buf;
}

Buffer encodeBssList(const std::vector<BssFields>& entries) {
    // The total covers every entry's IE bytes, and it is also the size written at byte 0.
    size_t total = kBssListHeader + entries.size() * kBssEntrySize;
    for (const auto& e : entries) total += e.ies.size();
    Buffer buf(total, 0);
    putU32(buf, 0, static_cast<uint32_t>(total));
    putU32(buf, 4, static_cast<uint32_t>(entries.size()));
    // IEs are packed one after another behind all fixed records, in entry order.
    size_t ieAt = kBssListHeader + entries.size() * kBssEntrySize;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BssFields& e = entries[i];
        const size_t base = kBssListHeader + i * kBssEntrySize;
        // The length field keeps the full SSID size even when only the first 32 bytes fit in
        // ucSSID.
        putU32(buf, base + kBssSsidLength, static_cast<uint32_t>(e.ssid.size()));
        putBytes(buf, base + kBssSsid, e.ssid.data(), std::min<size_t>(e.ssid.size(), 32));
        putMac(buf, base + kBssBssid, e.bssid);
        putU32(buf, base + kBssType, e.bssType);
        putU32(buf, base + kBssPhyType, e.phyType);
        // A nullopt RSSI becomes INT32_MIN through the cast, so it reads back as "no signal".
        putU32(buf, base + kBssRssi, static_cast<uint32_t>(e.rssiDbm.value_or(kRssiAbsent)));
        putU32(buf, base + kBssLinkQuality, e.linkQuality);
        buf[base + kBssInRegDomain] = 1;
        putU16(buf, base + kBssBeaconPeriod, e.beaconPeriodTu);
        putU64(buf, base + kBssTimestamp, e.timestampUs);
        putU64(buf, base + kBssHostTimestamp, e.hostTimestamp);
        putU16(buf, base + kBssCapability, e.capability);
        putU32(buf, base + kBssCenterFrequency, e.centerFrequencyKhz);
        const size_t rateCount = std::min(e.rates.size(), kBssMaxRates);
        // The rate-set length is in bytes, two per USHORT rate, after the count is capped at 126.
        putU32(buf, base + kBssRateSet, static_cast<uint32_t>(rateCount * 2));
        for (size_t r = 0; r < rateCount; ++r) putU16(buf, base + kBssRateSet + 4 + 2 * r, e.rates[r]);
        // An entry without IEs keeps offset and size 0. For two entries where only the second has
        // 20 IE bytes, the IEs start at 8 + 720 = 728, and that entry, based at 368, gets offset
        // 360.
        if (!e.ies.empty()) {
            putU32(buf, base + kBssIeOffset, static_cast<uint32_t>(ieAt - base));
            putU32(buf, base + kBssIeSize, static_cast<uint32_t>(e.ies.size()));
            putBytes(buf, ieAt, e.ies.data(), e.ies.size());
            ieAt += e.ies.size();
        }
    }
    return buf;
}

Buffer encodeConnection(const ConnectionFields& c) {
    Buffer buf(kConnectionSize, 0);
    putU32(buf, kConnState, c.state);
    putU32(buf, kConnMode, c.mode);
    putWide(buf, kConnProfileName, c.profileName, 256);
    // Unlike the BSS list, the length written here is the stored length, capped at 32.
    const size_t ssidLength = std::min<size_t>(c.ssid.size(), 32);
    putU32(buf, kConnSsidLength, static_cast<uint32_t>(ssidLength));
    putBytes(buf, kConnSsid, c.ssid.data(), ssidLength);
    // The BSS type is always written as 1, infrastructure.
    putU32(buf, kConnBssType, 1);
    putMac(buf, kConnBssid, c.bssid);
    putU32(buf, kConnPhyType, c.phyType);
    putU32(buf, kConnSignalQuality, c.signalQuality);
    putU32(buf, kConnRxRate, c.rxRateKbps);
    putU32(buf, kConnTxRate, c.txRateKbps);
    putU32(buf, kConnSecurityEnabled, c.securityEnabled ? 1 : 0);
    putU32(buf, kConnAuthAlgorithm, c.authAlgorithm);
    putU32(buf, kConnCipherAlgorithm, c.cipherAlgorithm);
    return buf;
}

Buffer encodeStatistics(const StatisticsFields& s) {
    // The PHY record is only allocated when phy is present, and the PHY count is then 1; otherwise
    // the count is 0 and the buffer ends at 224 bytes.
    Buffer buf(kStatisticsSize + (s.phy ? kPhyStatsSize : 0), 0);
    putMacCounters(buf, kStatsUcast, s.unicast);
    putMacCounters(buf, kStatsMcast, s.multicast);
    putU32(buf, kStatsNumberOfPhys, s.phy ? 1 : 0);
    if (s.phy) {
        putU64(buf, kStatsPhyCounters + kPhyRetries, s.phy->retries.value_or(kCounterAbsent));
        putU64(buf, kStatsPhyCounters + kPhyFailed, s.phy->failed.value_or(kCounterAbsent));
    }
    return buf;
}

Buffer encodeRadioState(const std::vector<RadioPhyState>& phys) {
    const size_t count = std::min(phys.size(), kRadioMaxPhys);
    // The buffer always has room for all 64 PHY entries, whatever the count; PHYs beyond 64 are
    // dropped.
    Buffer buf(kRadioPhyEntries + kRadioMaxPhys * kRadioPhyEntrySize, 0);
    putU32(buf, 0, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t base = kRadioPhyEntries + i * kRadioPhyEntrySize;
        putU32(buf, base, static_cast<uint32_t>(i));
        putU32(buf, base + 4, phys[i].software);
        putU32(buf, base + 8, phys[i].hardware);
    }
    return buf;
}

Buffer encodeChannel(uint32_t channel) {
    Buffer buf(4, 0);
    putU32(buf, 0, channel);
    return buf;
}

Buffer encodeNoiseFloor(int32_t noiseDbm, uint32_t freqMhz) {
    Buffer buf(kNoiseFloorSize, 0);
    // A negative noise level is stored as its two's-complement pattern, so -95 dBm becomes
    // 0xFFFFFFA1.
    putU32(buf, kNoiseFloorDbm, static_cast<uint32_t>(noiseDbm));
    putU32(buf, kNoiseFloorFreqMhz, freqMhz);
    return buf;
}

Buffer encodeAuthCipherPairs(const std::vector<AuthCipherPair>& pairs) {
    // For three pairs this is 4 + 3 * 8 = 28 bytes: the count, then auth and cipher for each pair.
    Buffer buf(kPairListHeader + pairs.size() * kPairSize, 0);
    putU32(buf, 0, static_cast<uint32_t>(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) {
        putU32(buf, kPairListHeader + i * kPairSize, pairs[i].auth);
        putU32(buf, kPairListHeader + i * kPairSize + 4, pairs[i].cipher);
    }
    return buf;
}

}  // namespace nimbrela::layout
