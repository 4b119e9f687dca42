#include "analysis/BssListDecoder.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <unordered_set>
#include <utility>

#include "analysis/ChannelWidth.h"
#include "analysis/EntryElements.h"
#include "analysis/MultipleBssid.h"
#include "analysis/Security.h"
#include "analysis/SecurityClass.h"
#include "analysis/Speed.h"
#include "analysis/Uptime.h"
#include "analysis/Vendors.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

constexpr const char* kHiddenSsid = "(ステルス)";
// Header plus one entry: anything shorter holds no record.
constexpr size_t kMinBssListBytes = layout::kBssListHeader + layout::kBssEntrySize;

// One decoded entry and what its announced radios are made from.
struct DecodedEntry {
    ApEntry entry;
    std::vector<std::span<const uint8_t>> multipleBssidBodies;
};

DecodedEntry decodeEntry(Bytes list, size_t base) {
    DecodedEntry decoded;
    ApEntry& e = decoded.entry;
    // The fixed fields of an entry that starts past the list read as 0.
    const Bytes entry = base < list.size() ? list.subspan(base) : Bytes();
    const int32_t ssidLength = std::clamp<int32_t>(readLong(entry, layout::kBssSsidLength), 0, 32);
    e.ssid =
        ssidLength == 0 ? std::string(kHiddenSsid) : ansiText(entry, layout::kBssSsid, static_cast<size_t>(ssidLength));
    e.bssid = readMac(entry, layout::kBssBssid).value_or(MacAddress());
    e.phy = phyTypeName(readDword(entry, layout::kBssPhyType));
    if (const int32_t rssi = readLong(entry, layout::kBssRssi); rssi != layout::kRssiAbsent) e.rssi = rssi;
    e.quality = std::clamp<int32_t>(readLong(entry, layout::kBssLinkQuality), 0, 100);
    const BandChannel bc = bandAndChannel(readDword(entry, layout::kBssCenterFrequency));
    e.band = bc.band;
    e.ch = bc.ch;
    e.beacon = static_cast<int32_t>(readWord(entry, layout::kBssBeaconPeriod)) * 1024 / 1000;
    e.capInfo = readWord(entry, layout::kBssCapability);
    e.uptime = uptimeText(entry, layout::kBssTimestamp);

    EntryElements elements = readEntryElements(entryIes(list, base));
    e.width = channelWidth(elements);
    e.chSpan = chSpanText(elements, e.ch, e.width);
    e.ieCap = std::move(elements.capabilitySummary);
    e.bssColor = bssColor(elements);
    e.staCount = elements.bssLoad ? elements.bssLoad->stationCount : -1;
    e.chUtil = elements.bssLoad ? elements.bssLoad->utilisationPercent : -1;
    e.maxRate = maxRate(elements, e.width);
    e.country = elements.countryCode.value_or("");
    e.eirp = elements.countryMaxPowerDbm.value_or(0);
    e.meshId = elements.meshId.value_or("");
    e.sec = elements.rsnBody ? rsnText(*elements.rsnBody)
                             : securityFallback(elements.wpaElement, (e.capInfo & kCapabilityPrivacy) != 0);
    if (elements.rsnBody) e.rsn = parseRsnSuites(*elements.rsnBody);
    e.secClasses = securityClassesOf(elements.rsnBody ? &e.rsn : nullptr, elements.wpaElement,
                                     (e.capInfo & kCapabilityPrivacy) != 0);
    e.roam = roamLetters(elements.rmEnabled, elements.bssTransition, elements.mobilityDomain);
    e.mldAddress = elements.mldAddress;
    decoded.multipleBssidBodies = std::move(elements.multipleBssidBodies);
    return decoded;
}

// How long before `now` (100 ns units) the entry's host timestamp lies; a
// timestamp after `now` was heard just now.
std::chrono::milliseconds heardAgo(Bytes list, size_t base, uint64_t now) {
    const Bytes entry = base < list.size() ? list.subspan(base) : Bytes();
    const uint64_t heard =
        uint64_t{readDword(entry, layout::kBssHostTimestamp + 4)} << 32 | readDword(entry, layout::kBssHostTimestamp);
    return std::chrono::milliseconds(heard < now ? static_cast<int64_t>((now - heard) / 10'000) : 0);
}

// How many entries the list holds: its count, cut to the entries its bytes hold.
size_t entryCount(Bytes copy) {
    if (copy.size() < kMinBssListBytes) return 0;
    const int64_t count = readLong(copy, 4);
    if (count < 1) return 0;
    const uint64_t fits = (copy.size() - layout::kBssListHeader) / layout::kBssEntrySize;
    return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), fits));
}

}  // namespace

ApEntry decodeBssEntry(Bytes list, size_t base) { return decodeEntry(list, base).entry; }

std::vector<ApEntry> decodeScan(const ScanBytes& scan, const VendorTable* vendors) {
    const Bytes received(scan.bssList);
    // The list is as long as its header says, but never longer than what arrived.
    const Bytes copy = received.first(std::min<size_t>(readDword(received, 0), received.size()));
    const size_t count = entryCount(copy);

    const auto vendorOf = [vendors](const MacAddress& bssid) {
        return vendors ? vendors->lookup(bssid) : std::string();
    };
    std::vector<ApEntry> entries;
    std::vector<std::vector<std::span<const uint8_t>>> multipleBssid(count);
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        DecodedEntry decoded = decodeEntry(copy, layout::kBssListHeader + i * layout::kBssEntrySize);
        ApEntry& e = decoded.entry;
        e.vendor = vendorOf(e.bssid);
        e.connected = scan.connectedBssid == e.bssid;
        if (scan.hostClockNow)
            e.lastSeen = heardAgo(copy, layout::kBssListHeader + i * layout::kBssEntrySize, *scan.hostClockNow);
        multipleBssid[i] = std::move(decoded.multipleBssidBodies);
        entries.push_back(std::move(e));
    }

    // The radios the scanned entries announce, each once and only when the scan lacks it.
    std::unordered_set<MacAddress> known;
    known.reserve(entries.size() * 2);
    for (const ApEntry& e : entries) known.insert(e.bssid);
    for (size_t i = 0; i < count; ++i) {
        for (const std::span<const uint8_t> body : multipleBssid[i]) {
            for (AnnouncedBss& radio : announcedBsses(entries[i].bssid, body)) {
                if (!known.insert(radio.bssid).second) continue;
                ApEntry added = entries[i];
                added.ssid = std::move(radio.ssid);
                added.bssid = radio.bssid;
                added.vendor = vendorOf(added.bssid);
                added.connected = false;
                added.mldAddress.reset();  // another BSS's elements name its device, not these
                added.staCount = -1;
                added.chUtil = -1;
                entries.push_back(std::move(added));
            }
        }
    }
    return entries;
}

BandChannel bandAndChannel(uint32_t centerFrequencyKhz) {
    const int64_t mhz = centerFrequencyKhz / 1000;
    // C++ division truncates toward zero, as the channel rule asks (2400 MHz is channel -1).
    if (mhz >= 2400 && mhz <= 2500) return {Band::Ghz2_4, mhz == 2484 ? 14 : static_cast<int32_t>((mhz - 2407) / 5)};
    // 5935 MHz is the 6 GHz band's channel 2, below the band's 5945 MHz edge.
    if (mhz == 5935) return {Band::Ghz6, 2};
    if (mhz >= 5945 && mhz <= 7125) return {Band::Ghz6, static_cast<int32_t>((mhz - 5950) / 5)};
    if (mhz >= 5000 && mhz <= 5944) return {Band::Ghz5, static_cast<int32_t>((mhz - 5000) / 5)};
    return {Band::Unknown, 0};
}

std::string phyTypeName(uint32_t phyType) {
    static const char* const kNames[] = {"?",   "FHSS", "DSSS", "IR",   "11a",  "11b",
                                         "11g", "11n",  "11ac", "11ad", "11ax", "11be"};
    return phyType < std::size(kNames) ? kNames[phyType] : "?";
}

void sortByRssi(std::vector<ApEntry>& entries) {
    // A stable sort gives exactly what an insertion sort that moves each record in
    // front of every earlier, strictly weaker one gives: equal RSSI keeps scan order.
    // The keys are sorted, then each record moves once: records are large.
    // An entry without a reading is below every measured one.
    std::vector<std::pair<std::optional<int32_t>, uint32_t>> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) order[i] = {entries[i].rssi, static_cast<uint32_t>(i)};
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ApEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [rssi, index] : order) sorted.push_back(std::move(entries[index]));
    entries.swap(sorted);
}

}  // namespace nimbrela
