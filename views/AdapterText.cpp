/*
 * Builds the adapter window's report as CR LF-ended lines in three sections. They are the adapter
 * itself, the connection read through the given callback, and the supported auth/cipher pairs
 * split from one comma-separated text. Labels go through uiText and follow the interface language;
 * values are added as they come.
 */
#include "views/AdapterText.h"

#include <cstdio>

#include "common/FixedDecimal.h"
#include "views/TextLines.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

std::string oneDecimal(double value) { return fixedDecimal(value, 1); }

}  // namespace

std::string adapterText(const AdapterInfo& info, const std::function<ConnInfo()>& readConnection) {
    // With no adapter the connection reader is never called, and the two-line text has no CR LF at
    // its end.
    if (!info.found) {
        return uiText("views", "無線アダプタが見つかりませんでした。") + std::string(kCrLf) +
               uiText("views", "(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)");
    }
    std::string t;
    // Each line of the report goes through here and gets its CR LF.
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    line(uiText("views", "=== アダプタ基本情報 ==="));
    line(uiText("views", "デバイス名  : ") + info.description);
    line("GUID        : " + info.guidText);
    line(uiText("views", "状態        : ") + info.stateText);
    // A channel of zero or less is shown as not connected or unknown.
    line(uiText("views", "現在ch      : ") +
         (info.channel > 0 ? std::to_string(info.channel) : std::string(uiText("views", "(未接続/不明)"))));
    line(uiText("views", "無線状態    : ") + info.radioText);
    line("");

    const ConnInfo conn = readConnection ? readConnection() : ConnInfo{};
    line(uiText("views", "=== 現在の接続 ==="));
    if (conn.connected) {
        line(uiText("views", "接続BSSID   : ") + conn.bssid);
        line(uiText("views", "信号品質    : ") + std::to_string(conn.quality) + "%");
        line(uiText("views", "RSSI(概算)  : ") + std::to_string(conn.rssi) + " dBm");
        // Rates keep one decimal, for example 866.7 Mbps.
        line(uiText("views", "受信速度    : ") + oneDecimal(conn.rxRate) + " Mbps");
        line(uiText("views", "送信速度    : ") + oneDecimal(conn.txRate) + " Mbps");
    } else {
        line(uiText("views", "(未接続)"));
    }
    line("");

    line(uiText("views", "=== 対応認証/暗号ペア ==="));
    if (info.pairsText.empty()) {
        line(uiText("views", "(取得できませんでした)"));
    } else {
        // Each pair becomes its own indented line. The blank line closing the section is added
        // only here, not after the "could not read" line.
        for (const std::string& pair : splitAll(info.pairsText, ", ")) line(uiText("views", "  ・") + pair);
        line("");
    }
    return t;
}

}  // namespace nimbrela
