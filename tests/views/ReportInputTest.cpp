#include <gtest/gtest.h>

#include "analysis/Diagnosis.h"
#include "ui/FakeDialogs.h"
#include "views/ReportInput.h"

namespace nimbrela {
namespace {

ApEntry entry(std::string ssid, std::string band, int32_t ch, int32_t rssi) {
    ApEntry e;
    e.ssid = std::move(ssid);
    e.bssid = "02:00:00:00:00:" + std::to_string(10 + ch);
    e.band = std::move(band);
    e.ch = ch;
    e.rssi = rssi;
    e.phy = "11ax";
    e.sec = "WPA2-PSK(AES)";
    e.ieCap = "HE";
    return e;
}

TEST(ReportInput, BandCodesFlagsAndOffPlanCount) {
    std::vector<ApEntry> table = {entry("a", "2.4G", 1, -50), entry("b", "2.4G", 3, -80),
                                  entry("c", "5G", 36, -60),  entry("d", "6G", 5, -60),
                                  entry("e", "?", 0, -60),    entry("f", "2.4G", 14, -60)};
    const ReportInput in = reportInputOf(table);
    ASSERT_EQ(in.aps.size(), table.size());
    const int32_t codes[] = {0, 0, 1, 2, 1, 0};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(in.aps[i].band, codes[i]) << i;
        EXPECT_EQ(in.aps[i].ssid, table[i].ssid);
        EXPECT_EQ(in.aps[i].ieCap, "HE");
    }
    EXPECT_EQ(in.aps[1].flags, static_cast<uint32_t>(diag::kWeakSignal));
    EXPECT_EQ(in.aps[0].flags, 0u);
    EXPECT_EQ(in.bad24, 2);  // channels 3 and 14
}

class FakeReportWindow : public ReportWindowApi {
public:
    std::vector<ReportAp> aps;
    int32_t bad24 = -1;
    int shown = 0;
    void ShowReport(const std::vector<ReportAp>& a, int32_t b) override {
        aps = a;
        bad24 = b;
        ++shown;
    }
};

class ReportOnlyHub : public WindowHub {
public:
    FakeReportWindow report;
    int reportAsked = 0;
    MonitorWindowApi& monitorWindow() override { throw 0; }
    GroupWindowApi& groupWindow() override { throw 0; }
    ReportWindowApi& reportWindow() override {
        ++reportAsked;
        return report;
    }
    IeDetailWindowApi& ieDetailWindow() override { throw 0; }
    AdapterWindowApi& adapterWindow() override { throw 0; }
    RealtimeWindowApi& realtimeWindow() override { throw 0; }
    SurveyWindowApi& surveyWindow() override { throw 0; }
    void closeAll() override {}
};

TEST(OpenDiagnosticReport, NeedsAScanFirst) {
    FakeDialogs dialogs;
    ReportOnlyHub hub;
    openDiagnosticReport({}, dialogs, hub);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "APを取得してから実行してください。");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(hub.reportAsked, 0);  // the window is not even created

    openDiagnosticReport({entry("a", "2.4G", 2, -50)}, dialogs, hub);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(hub.report.shown, 1);
    EXPECT_EQ(hub.report.aps.size(), 1u);
    EXPECT_EQ(hub.report.bad24, 1);
}

}  // namespace
}  // namespace nimbrela
