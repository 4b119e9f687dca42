#include "scan/ApTable.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "analysis/ApEntryText.h"
#include "analysis/MultiLinkDevices.h"
#include "common/KeySort.h"
#include "wlan/CaseFold.h"

namespace nimbrela {

namespace {

// The filter text without the blanks around it, folded once for all entries.
FoldedNeedle filterNeedle(const std::string& text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return FoldedNeedle(std::string_view(text).substr(b, e - b));
}

// Members of a group lie within the tolerance of each other's last octet.
int lastOctet(const MacAddress& bssid) { return bssid[5]; }

}  // namespace

int subBandOf(int32_t ch) {
    switch (ch) {
    case 36:
    case 40:
    case 44:
    case 48: return 0;
    case 52:
    case 56:
    case 60:
    case 64: return 1;
    case 100:
    case 104:
    case 108:
    case 112:
    case 116:
    case 120:
    case 124:
    case 128:
    case 132:
    case 136:
    case 140:
    case 144: return 2;
    default: return -1;
    }
}

uint64_t groupKey(const MacAddress& bssid) { return bssid.value() >> 8; }

namespace {

// Band and BSSID in one number: ordered by band, group key, last octet.
uint64_t groupOrder(const ApEntry& e) { return (uint64_t{static_cast<uint8_t>(e.band)} << 48) | e.bssid.value(); }

// Visible = passes the filter and is not hidden by a lower member of its
// group: a passing entry of the same band and key whose last octet is below
// its own by at most `tol`. Entries of an unknown band group like the others;
// they never show in a list anyway. In group order the nearest lower octet of
// each entry is the one before its run.
void hideGroupMembers(const std::vector<std::pair<uint64_t, uint32_t>>& passing, int tol, std::vector<char>& visible) {
    int lower = -1;  // the nearest octet below the current run in this group, -1 none
    for (size_t at = 0; at < passing.size(); ++at) {
        const uint64_t here = passing[at].first;
        const int octet = static_cast<int>(here & 0xFF);
        if (at == 0 || (passing[at - 1].first >> 8) != (here >> 8)) {
            lower = -1;
        } else if ((passing[at - 1].first & 0xFF) != (here & 0xFF)) {
            lower = static_cast<int>(passing[at - 1].first & 0xFF);
        }
        if (lower >= 0 && octet - lower <= tol) visible[passing[at].second] = 0;
    }
}

}  // namespace

const ApTable::Grouping& ApTable::grouping() const {
    if (grouping_ && groupedWith_ == filters_) return *grouping_;
    Grouping g;
    const FoldedNeedle needle = filterNeedle(filters_.text);
    g.visible.assign(apList_.size(), 0);
    g.passing.reserve(apList_.size());
    // Grouped by device, the links of a Wi-Fi 7 device are one group of their
    // own whose first passing link in table order stays visible; they take
    // no part in the grouping by BSSID.
    std::unordered_set<MacAddress> devicesSeen;
    for (size_t i = 0; i < apList_.size(); ++i) {
        if (!passes(apList_[i], needle)) continue;
        g.visible[i] = 1;
        if (inDeviceGroup(static_cast<int>(i))) {
            if (filters_.group && !devicesSeen.insert(*apList_[i].mldAddress).second) g.visible[i] = 0;
            continue;
        }
        g.passing.emplace_back(groupOrder(apList_[i]), static_cast<uint32_t>(i));
    }
    sortByKey(g.passing);  // indexes were added in order, so equal keys stay in table order
    if (filters_.group) hideGroupMembers(g.passing, filters_.groupTolerance, g.visible);
    grouping_ = std::move(g);
    groupedWith_ = filters_;
    return *grouping_;
}

std::span<const std::pair<uint64_t, uint32_t>> ApTable::passingNear(int i, int low, int high) const {
    const auto& passing = grouping().passing;
    if (!holds(i) || low > high) return {};
    // The band and the first five octets with a last octet of zero: the lowest number of the group.
    const uint64_t group = groupOrder(apList_[static_cast<size_t>(i)]) & ~uint64_t{0xFF};
    const auto at = [&](int octet) { return std::pair(group + static_cast<uint64_t>(octet), uint32_t{0}); };
    const auto from = std::lower_bound(passing.begin(), passing.end(), at(std::max(low, 0)));
    const auto to = std::lower_bound(from, passing.end(), at(std::min(high, 255) + 1));
    return {from, to};
}

bool ApTable::passes(const ApEntry& e, const FoldedNeedle& needle) const {
    if (const auto least = minRssiOfItem(filters_.minRssiItem); least && e.rssiDbm < *least) return false;
    if (const auto wanted = securityOfItem(filters_.securityItem); wanted && !e.securityClasses.has(*wanted)) return false;
    if (e.band == Band::Ghz5) {
        const int s = subBandOf(e.channel);
        if (s >= 0 && !filters_.sub[static_cast<size_t>(s)]) return false;
    }
    if (needle.empty()) return true;
    if (filters_.target == kFilterBssid) return needle.foundIn(e.bssid.text());
    return filters_.target == kFilterVendor ? needle.foundIn(e.vendor) : needle.foundIn(ssidText(e));
}

void ApTable::replace(std::vector<ApEntry> sorted) {
    apList_ = std::move(sorted);
    linkCounts_ = linkCounts(apList_);
    grouping_.reset();
    countBands();
}

void ApTable::clear() {
    apList_.clear();
    linkCounts_.clear();
    grouping_.reset();
    bandCount_ = {};
    for (auto& l : bandIndex_) l.clear();
    allRows_.clear();
}

bool ApTable::holds(int i) const { return i >= 0 && static_cast<size_t>(i) < apList_.size(); }

const ApEntry& ApTable::entry(int i) const {
    static const ApEntry kNone;
    return holds(i) ? apList_[static_cast<size_t>(i)] : kNone;
}

bool ApTable::passesFilter(int i) const {
    if (!holds(i)) return false;
    return passes(apList_[static_cast<size_t>(i)], filterNeedle(filters_.text));
}

int32_t ApTable::linkCount(int i) const { return holds(i) ? linkCounts_[static_cast<size_t>(i)] : 0; }

bool ApTable::inDeviceGroup(int i) const {
    return filters_.groupDevices && holds(i) && apList_[static_cast<size_t>(i)].mldAddress.has_value();
}

std::vector<uint32_t> ApTable::deviceLinks(int i) const {
    std::vector<uint32_t> links;
    const ApEntry& e = apList_[static_cast<size_t>(i)];
    const FoldedNeedle needle = filterNeedle(filters_.text);
    for (size_t j = 0; j < apList_.size(); ++j)
        if (sameDevice(apList_[j], e) && passes(apList_[j], needle)) links.push_back(static_cast<uint32_t>(j));
    return links;
}

bool ApTable::isGroupHidden(int i) const {
    if (!filters_.group || !holds(i)) return false;
    if (inDeviceGroup(i)) {
        // The first passing link in table order (the strongest) stands for the device.
        const std::vector<uint32_t> links = deviceLinks(i);
        return !links.empty() && links.front() < static_cast<uint32_t>(i);
    }
    const int v = lastOctet(apList_[static_cast<size_t>(i)].bssid);
    return !passingNear(i, v - filters_.groupTolerance, v - 1).empty();
}

int32_t ApTable::groupSize(int i) const {
    if (!holds(i)) return 0;
    if (inDeviceGroup(i)) return static_cast<int32_t>(deviceLinks(i).size());
    const int v = lastOctet(apList_[static_cast<size_t>(i)].bssid);
    return static_cast<int32_t>(passingNear(i, v - filters_.groupTolerance, v + filters_.groupTolerance).size());
}

std::vector<GroupMember> ApTable::groupMembers(int i) const {
    std::vector<GroupMember> members;
    if (!holds(i)) return members;
    std::vector<uint32_t> near;
    if (inDeviceGroup(i)) {
        near = deviceLinks(i);
    } else {
        const int v = lastOctet(apList_[static_cast<size_t>(i)].bssid);
        for (const auto& [order, j] : passingNear(i, v - filters_.groupTolerance, v + filters_.groupTolerance))
            near.push_back(j);
        std::sort(near.begin(), near.end());  // table order
    }
    for (const uint32_t j : near) {
        const ApEntry& o = apList_[j];
        members.push_back(
            GroupMember{std::string(ssidText(o)), o.bssid.text(), o.channel, o.rssiDbm, securityText(o), o.band, o.widthMhz});
    }
    return members;
}

void ApTable::countBands() {
    const std::vector<char>& visible = grouping().visible;
    for (auto& l : bandIndex_) l.clear();
    for (size_t i = 0; i < visible.size(); ++i) {
        const int b = nimbrela::bandIndex(apList_[i].band);
        if (visible[i] && b >= 0) bandIndex_[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
    for (int b = 0; b < kBands; ++b)
        bandCount_[static_cast<size_t>(b)] = static_cast<int32_t>(bandIndex_[static_cast<size_t>(b)].size());
}

void ApTable::buildAllRows() {
    const std::vector<char>& visible = grouping().visible;
    allRows_.clear();
    for (int b = 0; b < kBands; ++b) {
        if (!filters_.show[static_cast<size_t>(b)]) continue;
        allRows_.push_back(ListRow{true, b, -1, 0});
        int ordinal = 0;
        for (size_t i = 0; i < visible.size(); ++i)
            if (visible[i] && nimbrela::bandIndex(apList_[i].band) == b)
                allRows_.push_back(ListRow{false, b, static_cast<int>(i), ++ordinal});
    }
}

std::string ApTable::bandTitle(int band) const {
    if (band < 0 || band >= kBands) return "";
    std::string t = std::to_string(bandCount_[static_cast<size_t>(band)]) + " AP";
    if (bandAt(band) != Band::Ghz5) return t;
    const std::vector<char>& visible = grouping().visible;
    int w[3] = {0, 0, 0};
    for (size_t i = 0; i < visible.size(); ++i) {
        if (!visible[i] || apList_[i].band != Band::Ghz5) continue;
        const int s = subBandOf(apList_[i].channel);
        if (s >= 0) ++w[s];
    }
    return t + " (W52:" + std::to_string(w[0]) + " W53:" + std::to_string(w[1]) + " W56:" + std::to_string(w[2]) + ")";
}

int ApTable::hiddenByFilters() const {
    const FoldedNeedle needle = filterNeedle(filters_.text);
    return static_cast<int>(
        std::count_if(apList_.begin(), apList_.end(), [&](const ApEntry& e) { return !passes(e, needle); }));
}

std::vector<int> ApTable::visibleEntries() const {
    const std::vector<char>& visible = grouping().visible;
    std::vector<int> r;
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]) r.push_back(static_cast<int>(i));
    return r;
}

}  // namespace nimbrela
