#pragma once

// What the windows call on each other. No window reads another window's
// variables: everything passes as arguments of these public methods. The
// interfaces are plain C++, so window tests can stand in fakes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ChannelBusy.h"
#include "wlan/ApEntry.h"
#include "wlan/Band.h"

namespace nimbrela {

// One element per monitor target, in target-list order.
struct MonitorTargetSample {
    std::string bssid;
    std::string ssid;
    int32_t ch = 0;
    std::optional<int32_t> rssi;  // dBm; nullopt when the AP was heard without a reading
    bool inRange = false;
    int32_t width = 0;
    Band band = Band::Unknown;  // the band the AP was found in
    ChannelSpan span;           // where its channel lies; no primary without elements
    int32_t apUtilisationPercent = -1;  // what its BSS Load element says of its channel; -1 nothing
};

// One AP of the latest scan for a channel-occupancy chart.
struct BandAp {
    int32_t ch = 0;
    int32_t width = 0;
    std::optional<int32_t> rssi;  // dBm; nullopt: no bump is drawn
    Band band = Band::Unknown;
    std::string ssid;
    std::string bssid;
    ChannelSpan span;  // where its channel lies; no primary without elements
    int32_t apUtilisationPercent = -1;  // what its BSS Load element says of its channel; -1 nothing
};

// One member of a BSSID group or one link of a Wi-Fi 7 device, for the group breakdown.
struct GroupMember {
    std::string ssid;
    std::string bssid;
    int32_t ch = 0;
    std::optional<int32_t> rssi;  // dBm; nullopt without a reading
    std::string sec;
    Band band = Band::Unknown;
    int32_t width = 0;  // channel width in MHz, 0 unknown
};

// The monitor window (MonitorWindow), fed by the scan window.
class MonitorWindowApi {
public:
    virtual ~MonitorWindowApi() = default;
    // One sample per target after a scan; targets past the 16th are not followed.
    virtual void refreshTargets(const std::vector<MonitorTargetSample>& targets) = 0;
    // No targets left: slot count 0, laid out, redrawn and hidden.
    virtual void clearTargetsAndHide() = 0;
    // "モニタ窓": shown in front.
    virtual void showMonitor() = 0;
    // The adapter's busy share per channel after the latest scan, for the channel chart.
    virtual void setChannelBusy(const std::vector<ChannelBusy>& channels) { (void)channels; }
};

// The scan window (ScanWindow), as the monitor and channel view windows see it.
class ScanWindowApi {
public:
    virtual ~ScanWindowApi() = default;
    // The AP becomes a monitor target (nothing when it is one already).
    virtual void addTarget(const std::string& bssid) = 0;
    // The target is no longer followed (a press on its monitor row).
    virtual void removeTarget(const std::string& bssid) = 0;
    // No AP is followed any more (the monitor window's "全解除").
    virtual void clearTargets() = 0;
};

// The channel view of every AP the scan window shows, fed by the scan window.
class ChannelViewWindowApi {
public:
    virtual ~ChannelViewWindowApi() = default;
    // The APs the scan window's list shows now (its filters and grouping applied).
    virtual void setShownAps(const std::vector<BandAp>& aps) = 0;
    // "チャネル図": shown in front.
    virtual void showChannelView() = 0;
    // The adapter's busy share per channel after the latest scan, drawn under the bumps.
    virtual void setChannelBusy(const std::vector<ChannelBusy>& channels) { (void)channels; }
};

class GroupWindowApi {
public:
    virtual ~GroupWindowApi() = default;
    // The members of the group that `repBssid` represents.
    virtual void showGroup(const std::string& repBssid, const std::vector<GroupMember>& members) = 0;
};

class ReportWindowApi {
public:
    virtual ~ReportWindowApi() = default;
    // The report of the latest scan: the whole table, unfiltered, in its stored order.
    virtual void showReport(const std::vector<ApEntry>& apList) = 0;
};

class IeDetailWindowApi {
public:
    virtual ~IeDetailWindowApi() = default;
    // One AP's identity, what its information elements offer, and what was wrong with them.
    virtual void showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                              const std::string& phy, const std::string& ieCap, const RsnSuites& rsn,
                              const ElementListCheck& check) = 0;
};

class AdapterWindowApi {
public:
    virtual ~AdapterWindowApi() = default;
    virtual void showAdapter() = 0;
};

class LiveWindowApi {
public:
    virtual ~LiveWindowApi() = default;
    // Shows the live connection window and starts a fresh view of the connection.
    virtual void showLiveView() = 0;
};

class SurveyWindowApi {
public:
    virtual ~SurveyWindowApi() = default;
    // Shows the survey window and brings it to the front.
    virtual void showSurvey() = 0;
};

class ClientsWindowApi {
public:
    virtual ~ClientsWindowApi() = default;
    // "クライアント": shown in front, refreshed from the source's frames.
    virtual void showClients() = 0;
};

// Reaches the other windows; each is created on first use and then lives
// until the program ends (the IE detail and adapter windows are built anew
// after they were closed).
class WindowHub {
public:
    virtual ~WindowHub() = default;
    virtual MonitorWindowApi& monitorWindow() = 0;
    virtual ChannelViewWindowApi& channelViewWindow() = 0;
    virtual GroupWindowApi& groupWindow() = 0;
    virtual ReportWindowApi& reportWindow() = 0;
    virtual IeDetailWindowApi& ieDetailWindow() = 0;
    virtual AdapterWindowApi& adapterWindow() = 0;
    virtual LiveWindowApi& liveWindow() = 0;
    virtual SurveyWindowApi& surveyWindow() = 0;
    // Hides or closes every other window (the scan window is closing).
    virtual void closeAll() = 0;
    // A hub without a clients window answers with a stand-in that does nothing.
    virtual ClientsWindowApi& clientsWindow() {
        static struct : ClientsWindowApi {
            void showClients() override {}
        } none;
        return none;
    }
};

}  // namespace nimbrela
