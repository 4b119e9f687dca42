#pragma once

// A WindowHub for window tests: every call the scan window makes on another
// window is recorded, in order, as one line of text.

#include <string>
#include <vector>

#include "common/WindowPeers.h"

namespace nimbrela {

class FakeHub : public WindowHub, MonitorWindowApi, GroupWindowApi, ReportWindowApi, IeDetailWindowApi,
                AdapterWindowApi, RealtimeWindowApi {
public:
    std::vector<std::string> calls;
    std::vector<MonitorTargetSample> lastTargets;
    std::vector<BandAp> lastBandAps;
    std::vector<GroupMember> lastGroup;
    std::vector<ApEntry> lastReport;

    MonitorWindowApi& monitorWindow() override { return *this; }
    GroupWindowApi& groupWindow() override { return *this; }
    ReportWindowApi& reportWindow() override { return *this; }
    IeDetailWindowApi& ieDetailWindow() override { return *this; }
    AdapterWindowApi& adapterWindow() override { return *this; }
    RealtimeWindowApi& realtimeWindow() override { return *this; }
    void closeAll() override { calls.push_back("closeAll"); }

    void RefreshMonitor(const std::vector<MonitorTargetSample>& targets, int32_t monCnt) override {
        lastTargets = targets;
        calls.push_back("RefreshMonitor " + std::to_string(monCnt));
    }
    void SetBandAps(const std::vector<BandAp>& aps) override {
        lastBandAps = aps;
        calls.push_back("SetBandAps " + std::to_string(aps.size()));
    }
    void ClearTargetsAndHide() override { calls.push_back("ClearTargetsAndHide"); }
    void ShowWindow() override { calls.push_back("ShowMonitor"); }
    void ShowGroup(const std::string& rep, const std::vector<GroupMember>& members) override {
        lastGroup = members;
        calls.push_back("ShowGroup " + rep + " " + std::to_string(members.size()));
    }
    void ShowReport(const std::vector<ApEntry>& apList) override {
        lastReport = apList;
        calls.push_back("ShowReport " + std::to_string(apList.size()));
    }
    void ShowIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, const std::string& band,
                      const std::string& phy, const std::string&) override {
        calls.push_back("ShowIeDetail " + ssid + " " + bssid + " " + std::to_string(ch) + " " + band + " " + phy);
    }
    void ShowAdapter() override { calls.push_back("ShowAdapter"); }
    void ShowRealtime() override { calls.push_back("ShowRealtime"); }

    bool called(const std::string& prefix) const {
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace nimbrela
