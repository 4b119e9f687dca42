#pragma once

// The monitor target list of the scan window: the BSSIDs the user
// follows in the monitor window, in the order of selection, kept in the
// settings file. Membership compares BSSIDs without regard to case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/SettingsStore.h"
#include "common/WindowPeers.h"
#include "wlan/ApEntry.h"
#include "base/UiText.h"

namespace nimbrela {

class ApTable;

class MonitorTargets {
public:
    explicit MonitorTargets(SettingsStore& store) : store_(store) {}

    // The followed BSSIDs, in the order of selection.
    const std::vector<std::string>& bssids() const { return list_; }

    bool isMonitored(std::string_view bssid) const;
    // Appends when not yet a target; true when appended.
    bool addMonitor(std::string_view bssid);
    // Removes when present (the others keep their order), else appends.
    void toggleMonitor(std::string_view bssid);

    // [Monitor] List: BSSIDs joined by ","; loading splits at ",", trims each
    // piece and skips empty ones, taking the rest as stored (no duplicate check).
    // A list longer than one value can hold goes on in List1, List2 … (whole
    // BSSIDs each), and an empty key ends it, so no target is lost at restart.
    void loadMonitorList();
    void saveMonitorList();

    // What removeTarget does to the list: when bssid is a target, remove it
    // and save; false (and nothing done) when it is not.
    bool removeMonitor(std::string_view bssid);
    // What clearTargets does to the list: empty it and save.
    void clearAllMonitor();

    // "全選択": add every visible entry of the table (filters and grouping
    // apply, band boxes don't) that is not yet a target, then save. Returns the
    // number added.
    int selectAll(const ApTable& table);

private:
    bool removeFromList(std::string_view bssid);

    SettingsStore& store_;
    std::vector<std::string> list_;
};

// "全選択: 3件を追加 (計5件)"
std::string selectAllStatus(int added, size_t total);
inline constexpr std::string_view kDeselectAllDone = UI_TEXT_NOOP("scan", "全解除しました");
inline constexpr std::string_view kDeselectAllNone = UI_TEXT_NOOP("scan", "モニタ対象はありません");

// The refreshTargets argument: one element per target in list order, filled
// from the first entry of the table with the same BSSID (case-insensitive);
// "", 0, 0, 0 and not in range when none matches.
std::vector<MonitorTargetSample> monitorSamples(const std::vector<std::string>& bssids,
                                                const std::vector<ApEntry>& apList);
// The entries at `indexes`, in that order; an index outside the list is skipped.
std::vector<BandAp> bandAps(const std::vector<ApEntry>& apList, const std::vector<int>& indexes);

}  // namespace nimbrela
