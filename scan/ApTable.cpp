#include "scan/ApTable.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <unordered_set>

#include "analysis/MultiLinkDevices.h"
#include "wlan/AsciiText.h"

namespace nimbrela {

namespace {

// The filter text without the blanks around it.
std::string filterNeedle(const std::string& text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(std::string_view(text).substr(b, e - b));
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

// The per-entry facts the grouping compares, taken once per call so the
// pairwise tests are plain integer comparisons.
struct ApTable::Prepared {
    std::vector<char> pass;     // passesFilter
    std::vector<int> band;      // band index, -1 for an unknown band
    std::vector<uint64_t> key;  // groupKey
    std::vector<int> octet;     // lastOctet
};

ApTable::Prepared ApTable::prepare() const {
    Prepared p;
    const size_t n = apList_.size();
    const std::string needle = filterNeedle(filters_.text);
    p.pass.resize(n);
    p.band.resize(n);
    p.key.resize(n);
    p.octet.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const ApEntry& e = apList_[i];
        p.pass[i] = passes(e, needle);
        p.band[i] = nimbrela::bandIndex(e.band);
        p.key[i] = groupKey(e.bssid);
        p.octet[i] = lastOctet(e.bssid);
    }
    return p;
}

bool ApTable::passes(const ApEntry& e, const std::string& needle) const {
    if (e.band == Band::Ghz5) {
        const int s = subBandOf(e.ch);
        if (s >= 0 && !filters_.sub[static_cast<size_t>(s)]) return false;
    }
    if (needle.empty()) return true;
    if (filters_.target == kFilterBssid) return containsIgnoringCase(e.bssid.text(), needle);
    return containsIgnoringCase(filters_.target == kFilterVendor ? e.vendor : e.ssid, needle);
}

void ApTable::replace(std::vector<ApEntry> sorted) {
    apList_ = std::move(sorted);
    linkCounts_ = linkCounts(apList_);
    countBands();
}

void ApTable::clear() {
    apList_.clear();
    linkCounts_.clear();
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

bool ApTable::isGroupHidden(int i) const {
    if (!filters_.group || !holds(i)) return false;
    const ApEntry& e = apList_[static_cast<size_t>(i)];
    const std::string needle = filterNeedle(filters_.text);
    if (inDeviceGroup(i)) {
        // The first passing link in table order (the strongest) stands for the device.
        for (int j = 0; j < i; ++j)
            if (sameDevice(apList_[static_cast<size_t>(j)], e) && passes(apList_[static_cast<size_t>(j)], needle))
                return true;
        return false;
    }
    const uint64_t k = groupKey(e.bssid);
    const int v = lastOctet(e.bssid);
    for (int j = 0; j < static_cast<int>(apList_.size()); ++j) {
        if (j == i || inDeviceGroup(j)) continue;
        const ApEntry& o = apList_[static_cast<size_t>(j)];
        if (o.band != e.band || groupKey(o.bssid) != k) continue;
        const int vj = lastOctet(o.bssid);
        if (vj < v && v - vj <= filters_.groupTol && passes(o, needle)) return true;
    }
    return false;
}

int32_t ApTable::groupSize(int i) const { return static_cast<int32_t>(groupMembers(i).size()); }

std::vector<GroupMember> ApTable::groupMembers(int i) const {
    std::vector<GroupMember> members;
    if (!holds(i)) return members;
    const ApEntry& e = apList_[static_cast<size_t>(i)];
    const uint64_t k = groupKey(e.bssid);
    const int v = lastOctet(e.bssid);
    const std::string needle = filterNeedle(filters_.text);
    const bool device = inDeviceGroup(i);
    for (int j = 0; j < static_cast<int>(apList_.size()); ++j) {
        const ApEntry& o = apList_[static_cast<size_t>(j)];
        if (device) {
            if (!sameDevice(o, e)) continue;
        } else {
            if (inDeviceGroup(j) || o.band != e.band || groupKey(o.bssid) != k) continue;
            if (std::abs(v - lastOctet(o.bssid)) > filters_.groupTol) continue;
        }
        if (!passes(o, needle)) continue;
        members.push_back(GroupMember{o.ssid, o.bssid.text(), o.ch, o.rssi, o.sec, o.band, o.width});
    }
    return members;
}

namespace {

// Visible = passes the filter and is not hidden by a lower member of its group:
// a passing entry of the same band and key whose last octet is below its own
// by at most `tol`. Entries of an unknown band group like the others; they
// never show in a list anyway. The passing entries are sorted by band, key and octet, so
// the nearest lower octet of each is the one before its run: O(n log n).
// Grouped by device, the links of a Wi-Fi 7 device are one group of their own
// whose first passing link in table order stays visible.
std::vector<char> visibility(const std::vector<ApEntry>& aps, const std::vector<char>& pass,
                             const std::vector<uint64_t>& key, const std::vector<int>& octet, const ScanFilters& f) {
    std::vector<char> visible(pass);
    if (!f.group) return visible;
    const int tol = f.groupTol;
    std::vector<uint32_t> order;
    order.reserve(pass.size());
    std::unordered_set<MacAddress> devicesSeen;
    for (size_t i = 0; i < pass.size(); ++i) {
        if (!pass[i]) continue;
        if (f.groupDevices && aps[i].mldAddress) {
            if (!devicesSeen.insert(*aps[i].mldAddress).second) visible[i] = 0;
            continue;
        }
        order.push_back(static_cast<uint32_t>(i));
    }
    const auto groupOf = [&](uint32_t i) { return std::pair(static_cast<int>(aps[i].band), key[i]); };
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return std::tuple(groupOf(a), octet[a]) < std::tuple(groupOf(b), octet[b]);
    });
    int lower = -1;  // the nearest octet below the current run in this group, -1 none
    for (size_t at = 0; at < order.size(); ++at) {
        const uint32_t i = order[at];
        if (at == 0 || groupOf(order[at - 1]) != groupOf(i)) {
            lower = -1;
        } else if (octet[order[at - 1]] != octet[i]) {
            lower = octet[order[at - 1]];
        }
        if (lower >= 0 && octet[i] - lower <= tol) visible[i] = 0;
    }
    return visible;
}

}  // namespace

void ApTable::countBands() {
    const Prepared p = prepare();
    const std::vector<char> visible = visibility(apList_, p.pass, p.key, p.octet, filters_);
    for (auto& l : bandIndex_) l.clear();
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i] && p.band[i] >= 0) bandIndex_[static_cast<size_t>(p.band[i])].push_back(static_cast<int>(i));
    for (int b = 0; b < kBands; ++b)
        bandCount_[static_cast<size_t>(b)] = static_cast<int32_t>(bandIndex_[static_cast<size_t>(b)].size());
}

void ApTable::buildAllRows() {
    const Prepared p = prepare();
    const std::vector<char> visible = visibility(apList_, p.pass, p.key, p.octet, filters_);
    allRows_.clear();
    for (int b = 0; b < kBands; ++b) {
        if (!filters_.show[static_cast<size_t>(b)]) continue;
        allRows_.push_back(ListRow{true, b, -1, 0});
        int ordinal = 0;
        for (size_t i = 0; i < visible.size(); ++i)
            if (visible[i] && p.band[i] == b) allRows_.push_back(ListRow{false, b, static_cast<int>(i), ++ordinal});
    }
}

std::string ApTable::bandTitle(int band) const {
    if (band < 0 || band >= kBands) return "";
    std::string t = std::to_string(bandCount_[static_cast<size_t>(band)]) + " AP";
    if (bandAt(band) != Band::Ghz5) return t;
    const Prepared p = prepare();
    const std::vector<char> visible = visibility(apList_, p.pass, p.key, p.octet, filters_);
    int w[3] = {0, 0, 0};
    for (size_t i = 0; i < visible.size(); ++i) {
        if (!visible[i] || apList_[i].band != Band::Ghz5) continue;
        const int s = subBandOf(apList_[i].ch);
        if (s >= 0) ++w[s];
    }
    return t + " (W52:" + std::to_string(w[0]) + " W53:" + std::to_string(w[1]) + " W56:" + std::to_string(w[2]) + ")";
}

std::vector<int> ApTable::visibleEntries() const {
    const Prepared p = prepare();
    const std::vector<char> visible = visibility(apList_, p.pass, p.key, p.octet, filters_);
    std::vector<int> r;
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]) r.push_back(static_cast<int>(i));
    return r;
}

}  // namespace nimbrela
