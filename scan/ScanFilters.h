#pragma once

// The filter, grouping and band-box state of the scan window, and the effect
// of each control change on it and on the settings file. The window pushes
// control values in through the setters and asks afterwards what to redo.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scan/ScanSettings.h"
#include "common/SettingsStore.h"
#include "wlan/SecurityClass.h"

namespace nimbrela {

enum FilterTarget : int { kFilterSsid = 0, kFilterBssid = 1, kFilterVendor = 2 };

struct ScanFilters {
    std::array<bool, 3> show{true, true, true};  // bandBoxes(0..2): which band lists are shown
    std::array<bool, 3> sub{true, true, true};   // subBandBoxes(0..2): W52, W53, W56
    int target = kFilterSsid;                    // filterTargetChoice index
    std::string text;                            // filterTextField as typed
    bool group = false;                          // groupingBox
    int groupTolerance = 15;                     // groupToleranceChoice index + 1, 1..32
    bool groupDevices = false;  // groupDevicesBox: while grouping, links of a Wi-Fi 7 device are one group
    int estimatedNssIndex = 1;  // streamsChoice index; streams = index + 1
    int minRssiItem = 0;        // minRssiChoice index (minRssiOfItem)
    int securityItem = 0;       // securityChoice index (securityOfItem)
    bool operator==(const ScanFilters&) const = default;
};

// The lowest RSSI of an item of the lowest-RSSI list: none (0), -50, -60, -70, -80, -90 dBm.
std::optional<int32_t> minRssiOfItem(int index);
// The class of an item of the security list: none (0), Open, WEP, WPA, WPA2, WPA3, enterprise.
std::optional<SecurityClass> securityOfItem(int index);

// All three band boxes checked: one combined list instead of band panels.
inline bool combinedMode(const ScanFilters& f) { return f.show[0] && f.show[1] && f.show[2]; }

// What the window does after a control change.
enum class TableUpdate {
    None,     // nothing (the loading flag was set)
    Redraw,   // redraw the list
    Rebuild,  // countBands, update the scroll ranges, redraw
    Panels,   // show, lay out, re-range and redraw the panels
};

class ScanFilterState {
public:
    explicit ScanFilterState(SettingsStore& store) : store_(store) {}

    const ScanFilters& filters() const { return filters_; }
    bool allChecked() const { return all_; }

    // While set, the setters of the band, ALL, group, sub-band, filter-target
    // and filter-text choices only take the new value over: they write no
    // setting and ask for nothing. The group tolerance and stream count always run.
    bool loading() const { return loading_; }
    void setLoading(bool on) { loading_ = on; }

    TableUpdate setSubBandShown(int index, bool shown);  // writes W52/W53/W56
    TableUpdate setFilterTarget(int index);              // writes Target
    TableUpdate setFilterText(const std::string& text);  // writes Text
    TableUpdate setGrouping(bool on);                    // writes Group
    TableUpdate setMinRssiItem(int index);               // writes MinRssi
    TableUpdate setSecurityItem(int index);              // writes Security
    TableUpdate setGroupTolerance(int tolerance);        // writes GroupTol; below 1: nothing chosen
    TableUpdate setGroupDevices(bool on);                // writes GroupDevice
    TableUpdate setEstimatedNssIndex(int index);         // writes EstNss; streams = index + 1
    // The ALL box follows (all three checked). Band boxes are stored on close only.
    TableUpdate setBandShown(int index, bool shown);
    // Checking ALL checks all three band boxes; unchecking changes none.
    TableUpdate setAllBands(bool checked);

    // Start-up steps 4 and 7 to 10 for the filter controls: group tolerance and
    // stream count (both written back, corrected), then under the loading flag
    // the sub-bands, target, text, grouping (by device too), lowest RSSI and
    // security class, then the band boxes and ALL.
    void applyStartup(const ScanWindowSettings& s);

private:
    SettingsStore& store_;
    ScanFilters filters_;
    bool all_ = true;
    bool loading_ = false;
};

}  // namespace nimbrela
