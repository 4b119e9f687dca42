/*
 * Stands in for every peer window of the scan window at once. Each accessor hands back the same
 * object, and most calls append one readable line to calls in the order made. The last* vectors
 * keep the latest argument of each list-taking call so tests can inspect contents, and called()
 * checks whether any line starts with a prefix. setChannelBusy adds no line; only lastChannelBusy
 * shows it was made.
 */
#pragma once

// A WindowHub for window tests: every call the scan window makes on another
// window is recorded, in order, as one line of text.

#include <string>
#include <vector>

#include "common/WindowPeers.h"

namespace nimbrela {

// The window APIs are inherited privately, so tests reach them only through the WindowHub
// accessors, as the scan window does.
class FakeHub : public WindowHub,
                MonitorWindowApi,
                ChannelViewWindowApi,
                GroupWindowApi,
                ReportWindowApi,
                IeDetailWindowApi,
                AdapterWindowApi,
                LiveWindowApi,
                SurveyWindowApi {
public:
    // One line per recorded call, in call order. Calls with a list record its size rather than its
    // contents.
    std::vector<std::string> calls;
    std::vector<MonitorTargetSample> lastTargets;
    std::vector<BandAp> lastShownAps;
    // Each call replaces the stored vector, so only the latest argument survives.
    std::vector<ChannelBusy> lastChannelBusy;  // handed to the channel view or the monitor (one override serves both)
    std::vector<GroupMember> lastGroup;
    std::vector<ApEntry> lastReport;

    // Every accessor returns this object, so all the windows share one calls log.
    MonitorWindowApi& monitorWindow() override { return *this; }
    ChannelViewWindowApi& channelViewWindow() override { return *this; }
    GroupWindowApi& groupWindow() override { return *this; }
    ReportWindowApi& reportWindow() override { return *this; }
    IeDetailWindowApi& ieDetailWindow() override { return *this; }
    AdapterWindowApi& adapterWindow() override { return *this; }
    LiveWindowApi& liveWindow() override { return *this; }
    SurveyWindowApi& surveyWindow() override { return *this; }
    void closeAll() override { calls.push_back("closeAll"); }

    void refreshTargets(const std::vector<MonitorTargetSample>& targets) override {
        lastTargets = targets;
        calls.push_back("refreshTargets " + std::to_string(targets.size()));
    }
    void clearTargetsAndHide() override { calls.push_back("clearTargetsAndHide"); }
    void showMonitor() override { calls.push_back("showMonitor"); }
    void setShownAps(const std::vector<BandAp>& aps) override {
        lastShownAps = aps;
        calls.push_back("setShownAps " + std::to_string(aps.size()));
    }
    void showChannelView() override { calls.push_back("showChannelView"); }
    void setChannelBusy(const std::vector<ChannelBusy>& channels) override { lastChannelBusy = channels; }
    void showGroup(const std::string& rep, const std::vector<GroupMember>& members) override {
        lastGroup = members;
        calls.push_back("showGroup " + rep + " " + std::to_string(members.size()));
    }
    void showReport(const std::vector<ApEntry>& apList) override {
        lastReport = apList;
        calls.push_back("showReport " + std::to_string(apList.size()));
    }
    // Only the SSID, BSSID, channel, band text and PHY go into the line. The last three arguments
    // are neither named nor kept.
    void showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band, const std::string& phy,
                      const std::string&, const RsnSuites&, const ElementListCheck&) override {
        calls.push_back("showIeDetail " + ssid + " " + bssid + " " + std::to_string(ch) + " " +
                        std::string(bandText(band)) + " " + phy);
    }
    void showAdapter() override { calls.push_back("showAdapter"); }
    void showLiveView() override { calls.push_back("showLiveView"); }
    void showSurvey() override { calls.push_back("showSurvey"); }

    // rfind with position 0 matches only at the start of a line, so "showGroup" matches "showGroup
    // Office 3" but not a line that merely contains it.
    bool called(const std::string& prefix) const {
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace nimbrela
