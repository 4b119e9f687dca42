/*
 * Pins the diagnostic report that buildDiagnosticReport writes from a list of ReportAp values, an
 * off-plan 2.4 GHz count and a timestamp string. The report covers the header, scan summary,
 * per-problem counts, channel-plan advice, problem AP list and legend; the function also returns a
 * one-line summary and the counters. Flags form a bit set whose eight low bits are the problem
 * kinds, mirrored by the constants here in legend order.
 */
#include <gtest/gtest.h>

#include "views/ReportText.h"

namespace nimbrela {
namespace {

// Bit values follow the legend and flagCount's eight slots: kWeak is slot 0 and kCompeting slot 7.
constexpr uint32_t kWeak = 1, kCrowded = 2, kBusy = 4, kLoaded = 8, kLegacy = 16, kWeakSec = 32, kWide24 = 64,
                   kCompeting = 128;

ReportAp ap(std::string ssid, std::string bssid, int32_t ch, int32_t rssi, Band band, uint32_t flags,
            std::string ieCap = "") {
    return ReportAp{std::move(ssid), std::move(bssid), ch, rssi, band, flags, std::move(ieCap)};
}

// The timestamp argument appears verbatim on the third header line.
const char* const kHeader =
    "===============================================\r\n"
    " 無線環境 診断レポート\r\n"
    " 2026/03/04 05:06:07\r\n"
    "===============================================\r\n"
    "\r\n";
const char* const kLegend =
    "[凡例] 弱=電波弱 混=ch混雑 率=使用率高 負=高負荷\r\n"
    "       規=レガシー 鍵=脆弱暗号 帯=広帯域 競=SSID競合\r\n";

TEST(DiagnosticReport, FullTextWithProblems) {
    const std::vector<ReportAp> aps = {
        ap("Office-5G", "12:34:56:78:9A:BC", 36, -78, Band::Ghz5, kWeak | kCrowded, "HE | VHT"),
        ap("Office", "12:34:56:78:9A:B0", 6, -50, Band::Ghz2_4, 0, "HT"),
        ap("", "02:00:00:00:00:01", 3, -60, Band::Ghz2_4, kWeakSec),
        ap("Lab6", "02:00:00:00:00:02", 5, -66, Band::Ghz6, kCrowded | kCompeting),
    };
    // The off-plan count is an argument, not derived from the list; a non-zero value produces the
    // change-advice line.
    const DiagnosticReport r = buildDiagnosticReport(aps, 1, "2026/03/04 05:06:07");
    // The breakdown lists only the kinds with a non-zero count, in bit order. The problem list
    // keeps input order, skips the clean AP and shows flags as one-character marks. It writes an
    // empty SSID as (no SSID) and appends the capability text only when that text is non-empty.
    const std::string expected = std::string(kHeader) +
                                 "[スキャン概要]\r\n"
                                 "  検出AP総数: 4 個\r\n"
                                 "  2.4GHz: 2 / 5GHz: 1 / 6GHz: 1\r\n"
                                 "  問題を検出したAP: 3 個\r\n"
                                 "\r\n"
                                 "[検出された問題の内訳]\r\n"
                                 "  ・電波が弱い (RSSI <= -75dBm) : 1個\r\n"
                                 "  ・チャンネル混雑 (同一chに4個以上) : 2個\r\n"
                                 "  ・脆弱なセキュリティ (WEP/オープン) : 1個\r\n"
                                 "  ・同一SSIDで電波競合 (ローミング境界) : 1個\r\n"
                                 "\r\n"
                                 "[2.4GHz チャンネル配置]\r\n"
                                 "  推奨(1/6/11)以外のchを使うAP: 1個。重複を避けるため1/6/11への変更を推奨。\r\n"
                                 "\r\n"
                                 "[問題ありAP 一覧]\r\n"
                                 "  [弱混] Office-5G  12:34:56:78:9A:BC  ch36  -78dBm  能力: HE | VHT\r\n"
                                 "  [鍵] (no SSID)  02:00:00:00:00:01  ch3  -60dBm\r\n"
                                 "  [混競] Lab6  02:00:00:00:00:02  ch5  -66dBm\r\n"
                                 "\r\n" +
                                 kLegend;
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.summary, "検出AP 4個 / 問題 3個");
}

TEST(DiagnosticReport, NoProblemsLeavesOutTheList) {
    const DiagnosticReport r =
        buildDiagnosticReport({ap("a", "02:00:00:00:00:01", 1, -40, Band::Ghz2_4, 0)}, 0, "2026/03/04 05:06:07");
    // With no flagged AP, the breakdown is a single no-problem line and the problem list section
    // is left out entirely. A zero off-plan count gives the in-plan line.
    const std::string expected = std::string(kHeader) +
                                 "[スキャン概要]\r\n"
                                 "  検出AP総数: 1 個\r\n"
                                 "  2.4GHz: 1 / 5GHz: 0 / 6GHz: 0\r\n"
                                 "  問題を検出したAP: 0 個\r\n"
                                 "\r\n"
                                 "[検出された問題の内訳]\r\n"
                                 "  問題は検出されませんでした。\r\n"
                                 "\r\n"
                                 "[2.4GHz チャンネル配置]\r\n"
                                 "  1/6/11 の推奨配置に沿っています。\r\n"
                                 "\r\n" +
                                 kLegend;
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.summary, "検出AP 1個 / 問題 0個");
}

TEST(DiagnosticReport, CountsEachFlagOncePerEntryAndEachProblemEntryOnce) {
    struct Case {
        std::vector<uint32_t> flags;
        int32_t problems;
        std::array<int32_t, 8> perBit;
    };
    // Each per-bit slot counts the entries carrying that bit, while problemCount counts entries
    // with any bit set. So kWeak | kBusy adds 1 to problems and 1 to each of two slots, and 255
    // sets all eight slots.
    const Case cases[] = {
        {{0, 0}, 0, {}},
        {{kWeak | kBusy}, 1, {1, 0, 1, 0, 0, 0, 0, 0}},
        {{kWeak | kBusy, kBusy, 0}, 2, {1, 0, 2, 0, 0, 0, 0, 0}},
        {{255}, 1, {1, 1, 1, 1, 1, 1, 1, 1}},
        {{kLoaded, kLegacy, kWide24, kCompeting}, 4, {0, 0, 0, 1, 1, 0, 1, 1}},
        // A bit outside the eight still makes the entry a problem entry.
        {{256}, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<ReportAp> aps;
        for (uint32_t f : c.flags) aps.push_back(ap("s", "b", 1, -50, Band::Ghz2_4, f));
        const DiagnosticReport r = buildDiagnosticReport(aps, 0, "t");
        EXPECT_EQ(r.problemCount, c.problems);
        EXPECT_EQ(r.flagCount, c.perBit);
    }
}

TEST(DiagnosticReport, UnknownBandsCountUnder5GHz) {
    const std::vector<ReportAp> aps = {ap("a", "b", 1, -50, Band::Ghz2_4, 0),  ap("a", "b", 36, -50, Band::Ghz5, 0),
                                       ap("a", "b", 1, -50, Band::Ghz6, 0),    ap("a", "b", 0, -50, Band::Ghz5, 0),
                                       ap("a", "b", 0, -50, Band::Unknown, 0), ap("a", "b", 0, -50, Band::Unknown, 0)};
    const DiagnosticReport r = buildDiagnosticReport(aps, 0, "t");
    // Band slots are 2.4, 5 and 6 GHz; the two Unknown entries join the two 5 GHz ones, giving 4
    // in the middle slot.
    EXPECT_EQ(r.bandCount, (std::array<int32_t, 3>{1, 4, 1}));
    EXPECT_NE(r.text.find("  2.4GHz: 1 / 5GHz: 4 / 6GHz: 1\r\n"), std::string::npos);
}

TEST(DiagnosticReport, OffPlan24Channels) {
    constexpr Band k24 = Band::Ghz2_4;
    // Only the 2.4 GHz band is judged: channels 1, 6 and 11 are on plan, and 3, 13, 14 and 0 are
    // off plan. The other bands are not off plan for any channel tried here.
    const std::tuple<Band, int32_t, bool> cases[] = {
        {k24, 1, false},         {k24, 6, false},        {k24, 11, false},         {k24, 3, true},
        {k24, 13, true},         {k24, 14, true},        {k24, 0, true},           {Band::Ghz5, 3, false},
        {Band::Ghz5, 36, false}, {Band::Ghz6, 5, false}, {Band::Unknown, 0, false}};
    for (const auto& [band, ch, off] : cases) EXPECT_EQ(isOffPlan24(band, ch), off) << bandText(band) << " " << ch;
}

}  // namespace
}  // namespace nimbrela
