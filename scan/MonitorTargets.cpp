/*
 * Keeps the list of monitored BSSID texts, matched without regard to case. The list is stored in
 * the settings store as comma-separated values spread over numbered parts, and it is read back
 * until the first empty part. Only removeMonitor, clearAllMonitor and selectAll save. addMonitor
 * and toggleMonitor change only the list in memory. The free functions turn the table into
 * per-target samples and band AP records.
 */
#include "scan/MonitorTargets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/ApEntryText.h"
#include "scan/ApTable.h"
#include "wlan/AsciiText.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

std::string trimmed(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    // Only spaces and tabs at both ends are removed. For example, " A\t" becomes "A".
    return std::string(s.substr(b, e - b));
}

}  // namespace

bool MonitorTargets::isMonitored(std::string_view bssid) const {
    for (const auto& m : list_)
        if (equalsIgnoringCase(m, bssid)) return true;
    return false;
}

bool MonitorTargets::addMonitor(std::string_view bssid) {
    if (isMonitored(bssid)) return false;
    // The text is stored as given, so its original case is what gets saved.
    list_.emplace_back(bssid);
    return true;
}

void MonitorTargets::toggleMonitor(std::string_view bssid) {
    // The toggle removes the BSSID if it is present and appends it otherwise.
    if (!removeFromList(bssid)) list_.emplace_back(bssid);
}

bool MonitorTargets::removeFromList(std::string_view bssid) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (equalsIgnoringCase(*it, bssid)) {
            // Only the first case-insensitive match is erased.
            list_.erase(it);
            return true;
        }
    }
    return false;
}

void MonitorTargets::loadMonitorList() {
    list_.clear();
    for (int part = 0;; ++part) {
        const std::string value = store_.get(settings::monitorListPart(part));
        if (value.empty()) break;
        size_t start = 0;
        // Using <= means the piece after the last comma is still read. For example, "A, ,B,"
        // yields "A" and "B". The blank piece and the empty trailing piece are skipped.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            std::string piece = trimmed(std::string_view(value).substr(start, comma - start));
            if (!piece.empty()) list_.push_back(std::move(piece));
            start = comma + 1;
        }
    }
}

void MonitorTargets::saveMonitorList() {
    // Whole BSSIDs per value, each value within what the store reads back.
    std::vector<std::string> parts(1);
    for (const auto& m : list_) {
        std::string& cur = parts.back();
        const size_t grown = cur.empty() ? m.size() : cur.size() + 1 + m.size();
        // The grown length counts the joining comma. For example, a 17-byte BSSID joining a
        // 17-byte part gives 35. A part starts anew only when it already holds text, so one BSSID
        // longer than the limit still gets a part of its own.
        if (!cur.empty() && grown > kSettingValueMaxBytes) {
            parts.push_back(m);
        } else {
            if (!cur.empty()) cur += ',';
            cur += m;
        }
    }
    int part = 0;
    for (; part < static_cast<int>(parts.size()); ++part)
        store_.set(settings::monitorListPart(part), parts[static_cast<size_t>(part)]);
    // An empty value ends the list for the loader (older, longer lists included).
    if (!store_.get(settings::monitorListPart(part)).empty()) store_.set(settings::monitorListPart(part), "");
}

bool MonitorTargets::removeMonitor(std::string_view bssid) {
    if (!removeFromList(bssid)) return false;
    saveMonitorList();
    return true;
}

void MonitorTargets::clearAllMonitor() {
    list_.clear();
    saveMonitorList();
}

int MonitorTargets::selectAll(const ApTable& table) {
    int added = 0;
    // Already monitored BSSIDs are not counted. The store is written once after all additions.
    for (int i : table.visibleEntries())
        if (addMonitor(table.entry(i).bssid.text())) ++added;
    saveMonitorList();
    return added;
}

std::string selectAllStatus(int added, size_t total) {
    return withArgs(uiText("scan", "全選択: %1件を追加 (計%2件)"), {std::to_string(added), std::to_string(total)});
}

std::vector<MonitorTargetSample> monitorSamples(const std::vector<std::string>& bssids,
                                                const std::vector<ApEntry>& apList) {
    // The targets by BSSID (at most a few dozen), and one walk through the
    // table that finds the first entry of each: O(n log t).
    std::vector<std::pair<uint64_t, size_t>> wanted;  // BSSID, target
    for (size_t t = 0; t < bssids.size(); ++t)
        if (const std::optional<MacAddress> bssid = MacAddress::parse(bssids[t]))
            wanted.emplace_back(bssid->value(), t);
    // Sorting by value and then by target index lets lower_bound with index 0 find the first pair
    // of a BSSID. Duplicate targets for one BSSID are each filled.
    std::sort(wanted.begin(), wanted.end());
    std::vector<const ApEntry*> found(bssids.size(), nullptr);
    size_t left = wanted.size();
    for (size_t i = 0; i < apList.size() && left > 0; ++i) {
        const uint64_t value = apList[i].bssid.value();
        for (auto w = std::lower_bound(wanted.begin(), wanted.end(), std::pair(value, size_t{0}));
             w != wanted.end() && w->first == value; ++w) {
            // Each target keeps the first matching entry in apList order. The walk stops once
            // every parsed target has been found.
            if (found[w->second]) continue;
            found[w->second] = &apList[i];
            --left;
        }
    }
    std::vector<MonitorTargetSample> samples;
    samples.reserve(bssids.size());
    for (size_t t = 0; t < bssids.size(); ++t) {
        MonitorTargetSample s;
        s.bssid = bssids[t];
        // A stored target that is no BSSID text matches no entry.
        if (const ApEntry* e = found[t]) {
            s.ssid = ssidText(*e);
            s.ch = e->channel;
            s.rssi = e->rssiDbm;
            s.width = e->widthMhz;
            s.band = e->band;
            // A missing channel span becomes a default-constructed ChannelSpan.
            s.span = e->channelSpan.value_or(ChannelSpan{});
            s.apUtilisationPercent = e->channelUtilisationPercent;
            s.inRange = true;
        }
        samples.push_back(std::move(s));
    }
    return samples;
}

namespace {

BandAp bandAp(const ApEntry& e) {
    return BandAp{e.channel,   e.widthMhz,     e.rssiDbm, e.band, std::string(ssidText(e)), e.bssid.text(), e.channelSpan.value_or(ChannelSpan{}),
                  e.channelUtilisationPercent};
}

}  // namespace

std::vector<BandAp> bandAps(const std::vector<ApEntry>& apList, const std::vector<int>& indexes) {
    std::vector<BandAp> aps;
    aps.reserve(indexes.size());
    for (const int i : indexes)
        if (i >= 0 && static_cast<size_t>(i) < apList.size()) aps.push_back(bandAp(apList[static_cast<size_t>(i)]));
    return aps;
}

}  // namespace nimbrela
