#pragma once

// Texts and values of the scan window that are computed: status lines of the
// scan cycle, the choices of its drop-down lists and the time formats.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/CsvLine.h"
#include "base/UiText.h"

namespace nimbrela {

inline constexpr std::string_view kProgramCaption = "Nimbrela v1.40.2";
inline constexpr std::string_view kStatusStopped = UI_TEXT_NOOP("scan", "停止中");
inline constexpr std::string_view kNoAdapterItem = UI_TEXT_NOOP("scan", "(無線アダプタなし)");
// "診断レポート" (and the headless report) before any AP was heard.
inline constexpr std::string_view kReportNeedsScanMessage = UI_TEXT_NOOP("scan", "APを取得してから実行してください。");

// "AP: 7 (2.4G:3 5G:2 6G:1)  14:03:27"; with APs a filter hides
// "AP: 7 (2.4G:2 5G:1 6G:1) 非表示:3  14:03:27"
std::string statusScanOk(int n, int c24, int c5, int c6, WallTime t, int hidden = 0);
// "取得できません (無線I/F未検出?) 14:03:27"
std::string statusScanFailed(WallTime t);
// "一覧クリア  14:03:27"
std::string statusListCleared(WallTime t);
// "CSVログを書き込めません: ディスクの空きがありません  14:03:27": a notice of the scan in place of its line
std::string statusNotice(std::string_view notice, WallTime t);
// "アダプタを切り替えました: " + the adapter list's text
std::string statusAdapterSwitched(std::string_view adapterText);

// intervalChoice: items and the timer period of an index (any other index: 10000 ms).
inline constexpr std::array<std::string_view, 6> kIntervalItems{"250ms",
                                                                "500ms",
                                                                UI_TEXT_NOOP("scan", "1秒"),
                                                                UI_TEXT_NOOP("scan", "2秒"),
                                                                UI_TEXT_NOOP("scan", "5秒"),
                                                                UI_TEXT_NOOP("scan", "10秒")};
int intervalMs(int index);
inline constexpr std::array<std::string_view, 3> kFilterItems{"SSID", "BSSID", "Vendor"};
inline constexpr std::array<std::string_view, 4> kNssItems{"1SS", "2SS", "3SS", "4SS"};
// minRssiChoice and securityChoice: item 0 lets every AP through.
inline constexpr std::array<std::string_view, 6> kMinRssiItems{
    UI_TEXT_NOOP("scan", "全RSSI"),  UI_TEXT_NOOP("scan", "-50以上"), UI_TEXT_NOOP("scan", "-60以上"),
    UI_TEXT_NOOP("scan", "-70以上"), UI_TEXT_NOOP("scan", "-80以上"), UI_TEXT_NOOP("scan", "-90以上")};
inline constexpr std::array<std::string_view, 7> kSecurityItems{
    UI_TEXT_NOOP("scan", "全暗号"), "Open", "WEP", "WPA", "WPA2", "WPA3", "802.1X"};
// groupToleranceChoice: "±1" … "±32".
std::string groupToleranceItem(int tolerance);

// The adapter item to select: the last whose display text begins with the
// preferred description (only when that is not empty), else 0.
int preferredAdapterItem(const std::vector<std::string>& displayTexts, std::string_view description);

}  // namespace nimbrela
