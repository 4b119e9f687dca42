#pragma once

// What the windows call on each other. No window reads another window's
// variables: everything passes as arguments of these public methods. The
// interfaces are plain C++, so window tests can stand in fakes.

#include <cstdint>
#include <string>
#include <vector>

#include "wlan/ApEntry.h"

namespace nimbrela {

// One element per monitor target, in target-list order.
struct MonitorTargetSample {
    std::string bssid;
    std::string ssid;
    int32_t ch = 0;
    int32_t rssi = 0;
    bool inRange = false;
    int32_t width = 0;
};

// One AP of the latest scan for the channel-occupancy chart.
struct BandAp {
    int32_t ch = 0;
    int32_t width = 0;
    int32_t rssi = 0;
    int32_t band = 0;  // 0 = 2.4 GHz, 1 = 5 GHz, 2 = 6 GHz
    std::string ssid;
    std::string bssid;
};

// One member of a BSSID group, for the group breakdown.
struct GroupMember {
    std::string ssid;
    std::string bssid;
    int32_t ch = 0;
    int32_t rssi = 0;
    std::string sec;
};

// The monitor window (MonitorWindow), fed by the scan window.
class MonitorWindowApi {
public:
    virtual ~MonitorWindowApi() = default;
    // targets.size() may be below monCnt only when monCnt > 16; elements past 15 are not read.
    virtual void RefreshMonitor(const std::vector<MonitorTargetSample>& targets, int32_t monCnt) = 0;
    virtual void SetBandAps(const std::vector<BandAp>& aps) = 0;
    // No targets left: slot count 0, laid out, redrawn and hidden.
    virtual void ClearTargetsAndHide() = 0;
    virtual void ShowWindow() = 0;
};

// The scan window (ScanWindow), as the monitor window sees it.
class ScanWindowApi {
public:
    virtual ~ScanWindowApi() = default;
    virtual void RemoveMonitor(const std::string& bssid) = 0;
    virtual void ClearAllMonitor() = 0;
};

class GroupWindowApi {
public:
    virtual ~GroupWindowApi() = default;
    virtual void ShowGroup(const std::string& repBssid, const std::vector<GroupMember>& members) = 0;
};

class ReportWindowApi {
public:
    virtual ~ReportWindowApi() = default;
    // The report of the latest scan: the whole table, unfiltered, in its stored order.
    virtual void ShowReport(const std::vector<ApEntry>& apList) = 0;
};

class IeDetailWindowApi {
public:
    virtual ~IeDetailWindowApi() = default;
    virtual void ShowIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch,
                              const std::string& band, const std::string& phy, const std::string& ieCap) = 0;
};

class AdapterWindowApi {
public:
    virtual ~AdapterWindowApi() = default;
    virtual void ShowAdapter() = 0;
};

class RealtimeWindowApi {
public:
    virtual ~RealtimeWindowApi() = default;
    virtual void ShowRealtime() = 0;
};

// Reaches the other windows; each is created on first use and then lives
// until the program ends (the IE detail and adapter windows are built anew
// after they were closed).
class WindowHub {
public:
    virtual ~WindowHub() = default;
    virtual MonitorWindowApi& monitorWindow() = 0;
    virtual GroupWindowApi& groupWindow() = 0;
    virtual ReportWindowApi& reportWindow() = 0;
    virtual IeDetailWindowApi& ieDetailWindow() = 0;
    virtual AdapterWindowApi& adapterWindow() = 0;
    virtual RealtimeWindowApi& realtimeWindow() = 0;
    // Hides or closes every other window (the scan window is closing).
    virtual void closeAll() = 0;
};

}  // namespace nimbrela
