#include "analysis/BssListDecoder.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <unordered_set>
#include <utility>

#include "analysis/Security.h"
#include "analysis/Vendors.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

// Header plus one entry: anything shorter holds no record.
constexpr size_t kMinBssListBytes = layout::kBssListHeader + layout::kBssEntrySize;

// The fixed fields of the entry at `base`: all but the element fields, vendor and connected.
ApEntry readFixedFields(Bytes list, size_t base) {
    ApEntry e;
    // The fixed fields of an entry that starts past the list read as 0.
    const Bytes entry = base < list.size() ? list.subspan(base) : Bytes();
    const int32_t ssidLength = std::clamp<int32_t>(readLong(entry, layout::kBssSsidLength), 0, 32);
    e.ssid = ansiText(entry, layout::kBssSsid, static_cast<size_t>(ssidLength));
    e.bssid = readMac(entry, layout::kBssBssid).value_or(MacAddress());
    e.phy = phyTypeName(readDword(entry, layout::kBssPhyType));
    if (const int32_t rssi = readLong(entry, layout::kBssRssi); rssi != layout::kRssiAbsent) e.rssiDbm = rssi;
    e.qualityPercent = std::clamp<int32_t>(readLong(entry, layout::kBssLinkQuality), 0, 100);
    const BandChannel bc = bandAndChannel(readDword(entry, layout::kBssCenterFrequency));
    e.band = bc.band;
    e.channel = bc.ch;
    e.beaconIntervalMs = static_cast<int32_t>(readWord(entry, layout::kBssBeaconPeriod)) * 1024 / 1000;
    e.capabilityInfo = readWord(entry, layout::kBssCapability);
    e.uptime = TsfDuration(readQword(entry, layout::kBssTimestamp));
    return e;
}

bool privacyBit(const ApEntry& e) { return (e.capabilityInfo & kCapabilityPrivacy) != 0; }

// How long before `now` (100 ns units) the entry's host timestamp lies; a
// timestamp after `now` was heard just now.
std::chrono::milliseconds heardAgo(Bytes list, size_t base, uint64_t now) {
    const Bytes entry = base < list.size() ? list.subspan(base) : Bytes();
    const uint64_t heard =
        uint64_t{readDword(entry, layout::kBssHostTimestamp + 4)} << 32 | readDword(entry, layout::kBssHostTimestamp);
    return std::chrono::milliseconds(heard < now ? static_cast<int64_t>((now - heard) / 10'000) : 0);
}

// The bytes of the IE area of the entry at `base`, cut to the copy; empty when
// the entry has none: offset or size below 1 (both are signed 32-bit fields,
// negative ones included), or a start outside the copy.
Bytes entryIes(Bytes copy, size_t base) {
    if (base >= copy.size()) return {};
    const int32_t offset = readLong(copy, base + layout::kBssIeOffset);
    const int32_t size = readLong(copy, base + layout::kBssIeSize);
    if (offset < 1 || size < 1) return {};
    const uint64_t total = copy.size();
    const uint64_t start = static_cast<uint64_t>(base) + static_cast<uint64_t>(offset);
    if (start >= total) return {};
    const uint64_t end = std::min(start + static_cast<uint64_t>(size), total);
    return copy.subspan(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// How many entries the list holds: its count, cut to the entries its bytes hold.
size_t entryCount(Bytes copy) {
    if (copy.size() < kMinBssListBytes) return 0;
    const int64_t count = readLong(copy, 4);
    if (count < 1) return 0;
    const uint64_t fits = (copy.size() - layout::kBssListHeader) / layout::kBssEntrySize;
    return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), fits));
}

// The list of a scan; `fieldsOf(entry, ies)` gives the element fields of an
// entry with its fixed fields read, as a value or a reference to kept ones.
template <typename FieldsOf>
std::vector<ApEntry> decodeList(const ScanBytes& scan, const VendorTable* vendors, FieldsOf&& fieldsOf) {
    const Bytes received(scan.bssList);
    // The list is as long as its header says, but never longer than what arrived.
    const Bytes copy = received.first(std::min<size_t>(readDword(received, 0), received.size()));
    const size_t count = entryCount(copy);

    const auto vendorOf = [vendors](const MacAddress& bssid) {
        return vendors ? vendors->lookup(bssid) : std::string();
    };
    std::vector<ApEntry> entries;
    std::vector<std::vector<AnnouncedBss>> announced(count);
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t base = layout::kBssListHeader + i * layout::kBssEntrySize;
        ApEntry e = readFixedFields(copy, base);
        decltype(auto) fields = fieldsOf(std::as_const(e), entryIes(copy, base));
        announced[i] = std::forward<decltype(fields)>(fields).announced;
        setElementFields(e, std::forward<decltype(fields)>(fields));
        e.vendor = vendorOf(e.bssid);
        e.connected = scan.connectedBssid == e.bssid;
        if (scan.hostClockNow) e.lastSeen = heardAgo(copy, base, *scan.hostClockNow);
        entries.push_back(std::move(e));
    }

    // The radios the scanned entries announce, each once and only when the scan lacks it.
    size_t announcedCount = 0;
    for (const auto& radios : announced) announcedCount += radios.size();
    entries.reserve(entries.size() + announcedCount);
    std::unordered_set<MacAddress> known;
    known.reserve(entries.size() * 2);
    for (const ApEntry& e : entries) known.insert(e.bssid);
    for (size_t i = 0; i < count; ++i) {
        for (AnnouncedBss& radio : announced[i]) {
            if (!known.insert(radio.bssid).second) continue;
            ApEntry added = entries[i];
            added.ssid = std::move(radio.ssid);
            added.bssid = radio.bssid;
            added.vendor = vendorOf(added.bssid);
            added.connected = false;
            added.mldAddress.reset();  // another BSS's elements name its device, not these
            added.stationCount = -1;
            added.channelUtilisationPercent = -1;
            entries.push_back(std::move(added));
        }
    }
    return entries;
}

ElementFields readElementFields(const ApEntry& e, Bytes ies) {
    return readElementFields(ies, e.bssid, e.channel, privacyBit(e));
}

}  // namespace

ApEntry decodeBssEntry(Bytes list, size_t base) {
    ApEntry e = readFixedFields(list, base);
    setElementFields(e, readElementFields(e, entryIes(list, base)));
    return e;
}

std::vector<ApEntry> decodeScan(const ScanBytes& scan, const VendorTable* vendors) {
    return decodeList(scan, vendors, [](const ApEntry& e, Bytes ies) { return readElementFields(e, ies); });
}

std::vector<ApEntry> ScanDecoder::decode(const ScanBytes& scan, const VendorTable* vendors) {
    std::unordered_map<MacAddress, Known> heard;
    heard.reserve(known_.size());
    std::vector<ApEntry> entries = decodeList(scan, vendors, [&](const ApEntry& e, Bytes ies) -> const ElementFields& {
        auto node = known_.extract(e.bssid);
        const bool same = !node.empty() && node.mapped().ch == e.channel && node.mapped().privacy == privacyBit(e) &&
                          std::ranges::equal(node.mapped().ies, ies);
        if (!same) {
            Known fresh{std::vector<uint8_t>(ies.begin(), ies.end()), e.channel, privacyBit(e), readElementFields(e, ies)};
            // A BSSID the list holds twice keeps the later entry's.
            if (node.empty()) return heard.insert_or_assign(e.bssid, std::move(fresh)).first->second.fields;
            node.mapped() = std::move(fresh);
        }
        auto placed = heard.insert(std::move(node));
        if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
        return placed.position->second.fields;
    });
    known_ = std::move(heard);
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
    for (size_t i = 0; i < entries.size(); ++i) order[i] = {entries[i].rssiDbm, static_cast<uint32_t>(i)};
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ApEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [rssi, index] : order) sorted.push_back(std::move(entries[index]));
    entries.swap(sorted);
}

}  // namespace nimbrela
