/*
 * These tests cover the report and adapter commands three ways: on a fake WLAN service fed encoded
 * interface and BSS lists, on the demo environment, and through the built headless program.
 * runReportCommand and runAdapterCommand return a CommandOutput that carries the exit code and the
 * text for standard output and standard error, with report and adapter lines ending in CR LF. The
 * tests pin the full report body, the messages for no APs and for no adapter, and that every
 * handle the commands open on the fake is closed again. kClock stamps every report, so its time
 * line can be compared literally.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DetailCommands.h"
#include "support/WallTimeAt.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// This is the adapter's identifier. AdapterTextAndMissingAdapter pins the text form that the
// adapter command prints for it.
const Guid kGuid = {0x4D, 0x3C, 0x2B, 0x1A, 0x6F, 0x5E, 0x8B, 0x7A, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

// bss() builds one HE record with link quality 80, a BSSID that differs only in its last byte, and
// the given centre frequency in kHz and signal in dBm.
BssFields bss(const char* ssid, uint8_t last, uint32_t khz, int32_t rssi) {
    BssFields b;
    b.ssid.assign(ssid, ssid + std::char_traits<char>::length(ssid));
    b.bssid = {0x02, 0x00, 0x00, 0x00, 0x00, last};
    b.centerFrequencyKhz = khz;
    b.rssiDbm = rssi;
    b.phyType = kPhyHe;
    b.linkQuality = 80;
    // RSN with PSK and CCMP, so that security is not what is judged here.
    b.ies = {48, 20, 1, 0, 0x00, 0x0F, 0xAC, 4, 1, 0, 0x00, 0x0F, 0xAC, 4, 1, 0, 0x00, 0x0F, 0xAC, 2, 0, 0};
    return b;
}

// The time every report here is stamped with.
const FakeClock kClock(wallTimeAt(2026, 1, 9, 23, 5, 1));

// Everything after the time line of the report.
std::string afterStamp(const std::string& text) {
    // The report opens with a rule line, a title line and the time line. Each find starts two
    // bytes past the previous CR LF, so the third one found ends the time line, and what follows
    // does not depend on the clock.
    const size_t stampLine = text.find("\r\n", text.find("\r\n", text.find("\r\n") + 2) + 2);
    return text.substr(stampLine + 2);
}

TEST(ReportCommand, OneSortedScanAsTheReport) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{kGuid, u"wlan0", kStateConnected}});
    service.bssList =
        encodeBssList({bss("near", 1, 2437000, -40), bss("far", 2, 2422000, -80), bss("mid", 3, 5180000, -60)});
    const CommandOutput r = runReportCommand(service, kClock);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out.rfind(
            "===============================================\r\n 無線環境 診断レポート\r\n 2026/01/09 23:05:01\r\n", 0),
        0u);
    EXPECT_EQ(afterStamp(r.out),
              "===============================================\r\n"
              "\r\n"
              "[スキャン概要]\r\n"
              "  検出AP総数: 3 個\r\n"
              "  2.4GHz: 2 / 5GHz: 1 / 6GHz: 0\r\n"
              "  問題を検出したAP: 1 個\r\n"
              "\r\n"
              "[検出された問題の内訳]\r\n"
              "  ・電波が弱い (RSSI <= -75dBm) : 1個\r\n"
              "\r\n"
              "[2.4GHz チャンネル配置]\r\n"
              "  推奨(1/6/11)以外のchを使うAP: 1個。重複を避けるため1/6/11への変更を推奨。\r\n"
              "\r\n"
              "[問題ありAP 一覧]\r\n"
              "  [弱] far  02:00:00:00:00:02  ch3  -80dBm\r\n"
              "\r\n"
              "[凡例] 弱=電波弱 混=ch混雑 率=使用率高 負=高負荷\r\n"
              "       規=レガシー 鍵=脆弱暗号 帯=広帯域 競=SSID競合\r\n");
    // The command must close every handle it opened on the fake, even after a complete report.
    EXPECT_EQ(service.openHandles(), 0);
}

// An empty BSS list gives exit 1, nothing on standard output and a request on standard error.
TEST(ReportCommand, NothingHeardGivesTheInformationMessage) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{kGuid, u"wlan0", kStateDisconnected}});
    service.bssList = encodeBssList({});
    const CommandOutput r = runReportCommand(service, kClock);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "APを取得してから実行してください。\n");
}

TEST(AdapterCommand, AdapterTextAndMissingAdapter) {
    FakeWlanService service;
    service.interfaces = encodeInterfaceList({{kGuid, u"wlan0 (iwlwifi)", kStateDisconnected}});
    service.queries[WlanOpcode::RadioState] = encodeRadioState({{kRadioOn, kRadioOff}});
    CommandOutput r = runAdapterCommand(service);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("=== アダプタ基本情報 ===\r\n"
                          "デバイス名  : wlan0 (iwlwifi)\r\n"
                          "GUID        : {1a2b3c4d-5e6f-7a8b-0123-456789abcdef}\r\n",
                          0),
              0u);
    EXPECT_NE(r.out.find("無線状態    : ソフト:ON ハード:OFF\r\n\r\n=== 現在の接続 ===\r\n(未接続)\r\n"),
              std::string::npos);
    EXPECT_EQ(service.openHandles(), 0);

    // With no interface at all, the command also exits 1. Unlike the report's empty case, its
    // message goes to standard output.
    FakeWlanService none;
    none.interfaces = encodeInterfaceList({});
    r = runAdapterCommand(none);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "無線アダプタが見つかりませんでした。\r\n"
              "(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)\r\n");
}

TEST(DetailCommands, RunOnTheDemoEnvironment) {
    DemoService demo(1);
    const CommandOutput report = runReportCommand(demo, kClock);
    EXPECT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find("[スキャン概要]\r\n  検出AP総数: "), std::string::npos);
    const CommandOutput adapter = runAdapterCommand(demo);
    EXPECT_EQ(adapter.exitCode, 0);
    EXPECT_NE(adapter.out.find("=== 対応認証/暗号ペア ===\r\n  ・"), std::string::npos);
    // The demo adapter is connected.
    EXPECT_NE(adapter.out.find("状態        : 接続中\r\n"), std::string::npos) << adapter.out;
}

// The commands through the program itself.
TEST(DetailCommands, ProgramPrintsReportAndAdapterOnDemo) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the XXXXXX in place, which is why the string's writable buffer is passed.
    // The created path is then read back from pattern.
    std::string pattern = (fs::temp_directory_path() / "nimbrela-views-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    // run() returns the exit status (-1 if the program did not exit normally), followed by
    // standard output and standard error. Both files are read in binary, so CR LF survives.
    const auto run = [&](const std::string& arguments) {
        const std::string command = std::string(NIMBRELA_BINARY_DIR) + "/app/nimbrela-headless " + arguments +
                                    " --data-dir " + scratch.string() + " >" + (scratch / "out").string() + " 2>" +
                                    (scratch / "err").string();
        const int raw = std::system(command.c_str());
        std::ifstream out(scratch / "out", std::ios::binary), err(scratch / "err", std::ios::binary);
        std::ostringstream o, e;
        o << out.rdbuf();
        e << err.rdbuf();
        return std::tuple{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, o.str(), e.str()};
    };
    auto [status, out, err] = run("report --source demo");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out.rfind("===============================================\r\n 無線環境 診断レポート\r\n", 0), 0u);
    std::tie(status, out, err) = run("adapter --source demo --seed 3");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out.rfind("=== アダプタ基本情報 ===\r\n", 0), 0u);
    // An option that report does not take gives status 2. Nothing is printed on standard output,
    // and standard error names the option.
    std::tie(status, out, err) = run("report --source demo --verbose");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("--verbose"), std::string::npos);
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace nimbrela
