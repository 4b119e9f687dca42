/*
 * Lists the sortable AP fields by their JSON key. Each key has a comparator that returns -1, 0 or
 * 1, and may have a test for entries with no value. Every public function looks a key up by exact
 * name; an unknown key makes compareBy report equality and sortApEntries do nothing. sortApEntries
 * puts entries with a missing value last, then orders the rest by the comparator in either
 * direction. apSortKeys builds its list of names once from the same table.
 */
#include "analysis/ApEntryText.h"
#include "common/ApSort.h"

#include <algorithm>
#include <chrono>
#include <compare>
#include <optional>

namespace nimbrela {

namespace {

// Byte order of UTF-8 text is code-point order.
int sign(std::strong_ordering o) { return o < 0 ? -1 : (o > 0 ? 1 : 0); }
// string_view <=> compares bytes, char by char, so "A" sorts before "a" and a prefix sorts before
// its extensions.
int byText(std::string_view a, std::string_view b) { return sign(a <=> b); }
// "d:hh:mm" with days of any length: a longer text is a longer time.
int byDuration(std::string_view a, std::string_view b) {
    // "10:00:00" is longer than "9:23:59", so it sorts after it. Texts of equal length compare
    // byte by byte, which is numeric when fields are zero-padded.
    return a.size() != b.size() ? (a.size() < b.size() ? -1 : 1) : byText(a, b);
}
// Smaller ages, the fresher APs, come first. A known age sorts before an unknown one, and two
// unknown ages compare equal.
int byAge(const std::optional<std::chrono::milliseconds>& a, const std::optional<std::chrono::milliseconds>& b) {
    if (a && b) return sign(a->count() <=> b->count());
    return a ? -1 : (b ? 1 : 0);
}
template <class T>
int byNumber(T a, T b) {
    // For std::optional, an empty value sorts below every value. For bool, false sorts before
    // true. "rssi" passes its arguments as (b, a), which turns this round into strongest first.
    return sign(a <=> b);
}

// Packs each sortable field's JSON key name with its comparator into one row of kSortKeys.
struct SortKey {
    std::string_view name;
    int (*compare)(const ApEntry& a, const ApEntry& b);
    // True for an entry that has no value under the key; those go last in either direction.
    bool (*missing)(const ApEntry& e) = nullptr;
};

// One row per JSON key with a single value, in the order of the JSON object.
const SortKey kSortKeys[] = {
    {"ssid", [](const ApEntry& a, const ApEntry& b) { return byText(ssidText(a), ssidText(b)); }},
    {"bssid", [](const ApEntry& a, const ApEntry& b) { return byText(a.bssid.text(), b.bssid.text()); }},
    {"band", [](const ApEntry& a, const ApEntry& b) { return byText(bandText(a.band), bandText(b.band)); }},
    {"ch", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.channel, b.channel); }},
    {"phy", [](const ApEntry& a, const ApEntry& b) { return byText(a.phy, b.phy); }},
    // strongest first; no reading is below every reading
    {"rssi", [](const ApEntry& a, const ApEntry& b) { return byNumber(b.rssiDbm, a.rssiDbm); },
     [](const ApEntry& e) { return !e.rssiDbm.has_value(); }},
    {"quality", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.qualityPercent, b.qualityPercent); }},
    {"width", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.widthMhz, b.widthMhz); }},
    {"bssColor", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.bssColor, b.bssColor); }},
    {"staCount", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.stationCount, b.stationCount); }},
    {"chUtil", [](const ApEntry& a,
                  const ApEntry& b) { return byNumber(a.channelUtilisationPercent, b.channelUtilisationPercent); }},
    {"sec", [](const ApEntry& a, const ApEntry& b) { return byText(securityText(a), securityText(b)); }},
    {"pmf", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.rsnSuites.pmf, b.rsnSuites.pmf); }},
    {"maxRate", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.maxRateMbps, b.maxRateMbps); }},
    {"vendor", [](const ApEntry& a, const ApEntry& b) { return byText(a.vendor, b.vendor); }},
    {"beacon", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.beaconIntervalMs, b.beaconIntervalMs); }},
    {"capInfo", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.capabilityInfo, b.capabilityInfo); }},
    {"uptime", [](const ApEntry& a, const ApEntry& b) { return byDuration(uptimeText(a), uptimeText(b)); }},
    {"country", [](const ApEntry& a, const ApEntry& b) { return byText(a.country, b.country); }},
    {"eirp", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.eirpDbm, b.eirpDbm); }},
    {"roam", [](const ApEntry& a, const ApEntry& b) { return byText(roamText(a), roamText(b)); }},
    {"meshId", [](const ApEntry& a, const ApEntry& b) { return byText(a.meshId, b.meshId); }},
    {"chSpan", [](const ApEntry& a, const ApEntry& b) { return byText(channelSpanText(a), channelSpanText(b)); }},
    {"ieCap", [](const ApEntry& a, const ApEntry& b) { return byText(a.ieCap, b.ieCap); }},
    {"connected", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.connected, b.connected); }},
    // radios of no Wi-Fi 7 device first
    {"mldAddress", [](const ApEntry& a, const ApEntry& b) { return byNumber(a.mldAddress, b.mldAddress); }},
    // freshest first; an AP of unknown age after all others
    {"lastSeenMs", [](const ApEntry& a, const ApEntry& b) { return byAge(a.lastSeen, b.lastSeen); }},
};

// A linear, case-sensitive search: "RSSI" is not a key.
const SortKey* findKey(std::string_view name) {
    for (const SortKey& k : kSortKeys)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace

// A function-local static is built on the first call. Its views point at the string literals in
// kSortKeys, so they stay valid.
const std::vector<std::string_view>& apSortKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (const SortKey& k : kSortKeys) out.push_back(k.name);
        return out;
    }();
    return keys;
}

bool isApSortKey(std::string_view key) { return findKey(key) != nullptr; }

// An unknown key returns 0, and the missing-value rule is not applied here.
int compareBy(std::string_view key, const ApEntry& a, const ApEntry& b) {
    const SortKey* k = findKey(key);
    return k ? k->compare(a, b) : 0;
}

// Does nothing for an unknown key. With reverse, only the comparator's sign is flipped, so stable
// ties still keep their input order. For "rssi" with readings -40, -70 and none, the order is -40,
// -70, none; reversed it is -70, -40, none.
void sortApEntries(std::vector<ApEntry>& entries, std::string_view key, bool reverse) {
    const SortKey* k = findKey(key);
    if (!k) return;
    std::stable_sort(entries.begin(), entries.end(), [k, reverse](const ApEntry& a, const ApEntry& b) {
        if (k->missing) {
            const bool aMissing = k->missing(a);
            // When exactly one entry is missing its value, the present one comes first whatever
            // reverse says. When both are missing, the comparator decides.
            if (aMissing != k->missing(b)) return !aMissing;
        }
        const int c = k->compare(a, b);
        return reverse ? c > 0 : c < 0;
    });
}

}  // namespace nimbrela
