#include "views/AdapterText.h"

#include <cstdio>

#include "common/FixedDecimal.h"
#include "views/TextLines.h"

namespace nimbrela {

namespace {

std::string oneDecimal(double value) { return fixedDecimal(value, 1); }

}  // namespace

std::string adapterText(const AdapterInfo& info, const std::function<ConnInfo()>& readConnection) {
    if (!info.found) {
        return "無線アダプタが見つかりませんでした。" + std::string(kCrLf) +
               "(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)";
    }
    std::string t;
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    line("=== アダプタ基本情報 ===");
    line("デバイス名  : " + info.description);
    line("GUID        : " + info.guidText);
    line("状態        : " + info.stateText);
    line("現在ch      : " + (info.channel > 0 ? std::to_string(info.channel) : std::string("(未接続/不明)")));
    line("無線状態    : " + info.radioText);
    line("");

    const ConnInfo conn = readConnection ? readConnection() : ConnInfo{};
    line("=== 現在の接続 ===");
    if (conn.connected) {
        line("接続BSSID   : " + conn.bssid);
        line("信号品質    : " + std::to_string(conn.quality) + "%");
        line("RSSI(概算)  : " + std::to_string(conn.rssi) + " dBm");
        line("受信速度    : " + oneDecimal(conn.rxRate) + " Mbps");
        line("送信速度    : " + oneDecimal(conn.txRate) + " Mbps");
    } else {
        line("(未接続)");
    }
    line("");

    line("=== 対応認証/暗号ペア ===");
    if (info.pairsText.empty()) {
        line("(取得できませんでした)");
    } else {
        for (const std::string& pair : splitAll(info.pairsText, ", ")) line("  ・" + pair);
        line("");
    }
    return t;
}

}  // namespace nimbrela
