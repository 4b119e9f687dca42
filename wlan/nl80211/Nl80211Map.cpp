/*
 * Converts the plain structs parsed from nl80211 answers into the service's layout records and
 * lookup values, with no netlink calls. Interface GUIDs are built from MAC addresses and kept
 * distinct across a list. BSS entries get a timestamp, a signal in dBm and a link quality. Station
 * and survey dumps yield the connection state, statistics and per-channel records. A wiphy's
 * cipher and AKM suite lists expand into the authentication/cipher pairs it can offer. The clock
 * is read by boottimeNowNs and passed in, so the conversions depend only on their arguments.
 */
#include "wlan/nl80211/Nl80211Map.h"

#include <linux/nl80211.h>

#include <algorithm>
#include <ctime>

#include "wlan/service/BssFromIes.h"

namespace nimbrela {

namespace {

// Makes a 00-0F-AC suite selector with the type in the low byte: suite(4) is 0x000FAC04, and s &
// 0xff later gives back the 4.
constexpr uint32_t suite(uint8_t type) { return 0x000FAC00u | type; }

// Cipher suites (00-0F-AC) that protect unicast traffic; their type numbers are
// also the platform's cipher algorithm numbers.
constexpr uint32_t kWep40 = suite(1), kTkip = suite(2), kCcmp = suite(4), kWep104 = suite(5);
constexpr uint32_t kGcmp = suite(8), kGcmp256 = suite(9), kCcmp256 = suite(10);

// AKM suites
constexpr uint32_t kAkm8021x = suite(1), kAkmPsk = suite(2), kAkmFt8021x = suite(3), kAkmFtPsk = suite(4);
constexpr uint32_t kAkm8021xSha256 = suite(5), kAkmPskSha256 = suite(6), kAkmSae = suite(8), kAkmFtSae = suite(9);
constexpr uint32_t kAkmSuiteB192 = suite(12), kAkmOwe = suite(18), kAkmSaeExt = suite(24);

// A linear search; the suite lists are short.
bool has(const std::vector<uint32_t>& v, uint32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

Guid guidFromMac(const MacAddress& mac) {
    // "nimbrela" in the first eight bytes, the RFC 4122 variant, then the MAC.
    Guid g{'n', 'i', 'm', 'b', 'r', 'e', 'l', 'a', 0x80, 0x00};
    // The MAC octets follow the ten fixed bytes.
    std::copy(mac.octets().begin(), mac.octets().end(), g.begin() + 10);
    return g;
}

std::vector<Guid> interfaceGuids(const std::vector<InterfaceAddresses>& interfaces) {
    std::vector<Guid> guids;
    const auto taken = [&](const Guid& g) { return std::find(guids.begin(), guids.end(), g) != guids.end(); };
    for (const auto& a : interfaces) {
        // The permanent address is preferred, then the current one, and a default-constructed
        // MacAddress when neither is known.
        Guid g = guidFromMac(a.permanent ? *a.permanent : a.current.value_or(MacAddress{}));
        // On a clash, such as two interfaces on one radio sharing a permanent address, the current
        // address is tried instead.
        if (taken(g)) g = guidFromMac(a.current.value_or(MacAddress{}));
        // If it still clashes, byte 9 is stepped from 1 up to 255 until the GUID is free. A third
        // interface with the same addresses gets 2, because the second one took 1.
        for (unsigned k = 1; taken(g) && k < 256; ++k) g[9] = static_cast<uint8_t>(k);
        guids.push_back(g);
    }
    return guids;
}

bool isAssociatedBss(const NlBss& bss) {
    return bss.status &&
           (*bss.status == NL80211_BSS_STATUS_ASSOCIATED || *bss.status == NL80211_BSS_STATUS_IBSS_JOINED);
}

uint64_t lastHeardOf(const NlBss& b, uint64_t boottimeNowNs) {
    // The kernel's absolute boot time is preferred. Dividing by 100 gives 100 ns units, so
    // 5,000,000,000 ns becomes 50,000,000.
    if (b.lastSeenBoottimeNs) return *b.lastSeenBoottimeNs / 100;
    const uint64_t ago = b.seenMsAgo ? uint64_t{*b.seenMsAgo} * 1'000'000 : 0;
    // Otherwise the age in ms is subtracted from the dump time, and the result is clamped at 0.
    // For example, an age of 250 at 10 s gives 9.75 s, which is 97,500,000 units.
    return (boottimeNowNs > ago ? boottimeNowNs - ago : 0) / 100;
}

uint64_t boottimeNowNs() {
    timespec ts{};
    // A failed clock read gives 0, so a BSS without a kernel timestamp then gets 0 as its
    // last-heard time.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
    return static_cast<uint64_t>(ts.tv_sec) * 1'000'000'000 + static_cast<uint64_t>(ts.tv_nsec);
}

layout::BssFields bssFieldsOf(const NlBss& b, uint64_t boottimeNowNs) {
    layout::BssFields out;
    out.hostTimestamp = lastHeardOf(b, boottimeNowNs);
    out.bssid = b.bssid.octets();
    out.centerFrequencyKhz = b.freqKhz;
    out.timestampUs = b.tsfUs;
    out.beaconPeriodTu = b.beaconIntervalTu;
    out.capability = b.capability;
    out.ies = b.ies;
    if (b.signalMbm) {
        // mBm to dBm, to the nearest whole dBm.
        const int32_t mbm = *b.signalMbm;
        // Rounds half away from zero before the division truncates. For example, -6549 mBm gives
        // -6599 / 100 = -65 dBm, and -6550 mBm gives -66 dBm.
        out.rssiDbm = (mbm >= 0 ? mbm + 50 : mbm - 50) / 100;
        out.linkQuality = linkQualityFromDbm(*out.rssiDbm);
    } else if (b.signalPercent) {
        out.linkQuality = std::min<uint32_t>(*b.signalPercent, 100);
        // The 0..100 reading is capped at 100 and mapped linearly onto -100..-50 dBm, so 60 gives
        // -70.
        out.rssiDbm = static_cast<int32_t>(out.linkQuality) / 2 - 100;
    } else {
        out.rssiDbm.reset();  // no reading
        out.linkQuality = 0;
    }
    // freqKhz / 1000 passes whole MHz and drops any sub-MHz offset.
    fillFromIes(out, b.freqKhz / 1000);
    return out;
}

std::optional<NlStation> associatedStation(const std::vector<NlStation>& stations) {
    // The first associated station in dump order is returned; nullopt when there is none.
    for (const auto& s : stations)
        if (s.associated) return s;
    return std::nullopt;
}

uint32_t interfaceStateOf(const std::vector<NlStation>& stations) {
    if (associatedStation(stations)) return layout::kStateConnected;
    // Stations are known but none is associated yet.
    if (!stations.empty()) return layout::kStateAuthenticating;
    return layout::kStateDisconnected;
}

layout::ConnectionFields connectionOf(const NlStation& ap, const std::vector<uint8_t>& ssid, uint32_t phyType) {
    layout::ConnectionFields c;
    c.state = ap.associated ? layout::kStateConnected : layout::kStateAuthenticating;
    c.bssid = ap.mac.octets();
    c.ssid = ssid;
    c.phyType = phyType;
    // A missing signal gives quality 0, and missing rates give 0 kbit/s.
    c.signalQuality = ap.signalDbm ? linkQualityFromDbm(*ap.signalDbm) : 0;
    c.rxRateKbps = ap.rxBitrateKbps.value_or(0);
    c.txRateKbps = ap.txBitrateKbps.value_or(0);
    return c;
}

layout::StatisticsFields statisticsOf(const NlStation& ap) {
    layout::StatisticsFields s;
    s.unicast.transmittedFrames = ap.txPackets.value_or(0);
    s.unicast.receivedFrames = ap.rxPackets.value_or(0);
    // The kernel keeps no replay or decryption counts for a station: those stay absent.
    s.phy = layout::PhyCounters{.retries = ap.txRetries, .failed = ap.txFailed};
    return s;
}

std::optional<NlSurvey> noiseFloorOf(const std::vector<NlSurvey>& channels) {
    // The first in-use channel that has a noise reading is returned; in-use channels without one
    // are skipped.
    for (const NlSurvey& c : channels)
        if (c.inUse && c.noiseDbm) return c;
    return std::nullopt;
}

std::vector<ChannelSurvey> channelSurveysOf(const std::vector<NlSurvey>& channels) {
    std::vector<ChannelSurvey> out;
    for (const NlSurvey& c : channels) {
        // A channel with neither noise nor any time counter is dropped.
        if (!c.noiseDbm && !c.activeMs && !c.busyMs && !c.rxMs && !c.txMs) continue;
        out.push_back({c.freqMhz, c.noiseDbm ? std::optional<int32_t>(*c.noiseDbm) : std::nullopt, c.activeMs, c.busyMs,
                       c.rxMs, c.txMs, c.inUse});
    }
    return out;
}

std::vector<layout::AuthCipherPair> authCipherPairsOf(const NlWiphy& w) {
    using namespace layout;
    std::vector<AuthCipherPair> pairs;
    // add skips a pair that is already present, so the order of first insertion is the order of
    // the answer.
    auto add = [&](uint32_t auth, uint32_t cipher) {
        for (const auto& p : pairs)
            if (p.auth == auth && p.cipher == cipher) return;
        pairs.push_back({auth, cipher});
    };
    const auto& c = w.cipherSuites;
    std::vector<uint32_t> akms = w.akmSuites;
    // With no AKM list from the kernel, 802.1X and PSK are assumed, and SAE only when the feature
    // flag is set.
    if (!w.akmSuitesKnown) {
        akms = {kAkm8021x, kAkmPsk};
        if (w.featureFlags & NL80211_FEATURE_SAE) akms.push_back(kAkmSae);
    }
    // Ciphers for RSN (WPA2/WPA3) in the order a user would prefer them.
    std::vector<uint32_t> rsnCiphers;
    // The loop order sets the RSN preference, so CCMP comes first when it is supported. Only
    // ciphers the wiphy lists are kept, stored as their low byte.
    for (uint32_t s : {kCcmp, kGcmp, kGcmp256, kCcmp256, kTkip})
        if (has(c, s)) rsnCiphers.push_back(s & 0xff);

    // Open with no cipher is always the first pair.
    add(kAuthOpen, kCipherNone);
    // Each WEP cipher the wiphy lists yields both an open pair and a shared-key pair.
    for (uint32_t s : {kWep40, kWep104}) {
        if (!has(c, s)) continue;
        add(kAuthOpen, s & 0xff);
        add(kAuthSharedKey, s & 0xff);
    }
    // Each flag is true when any of its AKM variants (plain, SHA-256 or FT) is listed.
    const bool eap = has(akms, kAkm8021x) || has(akms, kAkm8021xSha256) || has(akms, kAkmFt8021x);
    const bool psk = has(akms, kAkmPsk) || has(akms, kAkmPskSha256) || has(akms, kAkmFtPsk);
    const bool sae = has(akms, kAkmSae) || has(akms, kAkmFtSae) || has(akms, kAkmSaeExt);
    // WPA (version 1) only knows TKIP and CCMP.
    for (uint32_t s : {kTkip, kCcmp}) {
        if (!has(c, s)) continue;
        if (eap) add(kAuthWpa, s & 0xff);
        if (psk) add(kAuthWpaPsk, s & 0xff);
    }
    // RSN pairs follow the order of rsnCiphers, and TKIP is included here.
    for (uint32_t cipher : rsnCiphers) {
        if (eap) add(kAuthRsna, cipher);
        if (psk) add(kAuthRsnaPsk, cipher);
    }
    // WPA3 and OWE never use TKIP.
    for (uint32_t cipher : rsnCiphers) {
        if (cipher == (kTkip & 0xff)) continue;
        if (sae) add(kAuthWpa3Sae, cipher);
        if (has(akms, kAkmOwe)) add(kAuthOwe, cipher);
    }
    // Suite B 192 needs both the AKM and the GCMP-256 cipher.
    if (has(akms, kAkmSuiteB192) && has(c, kGcmp256)) add(kAuthWpa3, kGcmp256 & 0xff);
    return pairs;
}

uint32_t channelOf(uint32_t freqMhz) {
    const auto ch = channelFromFrequency(freqMhz);
    // Frequencies that channelFromFrequency does not map give 0.
    return ch ? static_cast<uint32_t>(*ch) : 0;
}

}  // namespace nimbrela
