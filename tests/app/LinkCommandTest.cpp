/*
 * Checks the text linkText builds from a connection and its link statistics. With valid statistics
 * the counter lines follow the six connection lines; without them the text ends after the
 * connection lines.
 */
#include <gtest/gtest.h>

#include "app/LinkCommand.h"

namespace nimbrela {
namespace {

TEST(LinkCommand, ShowsTheConnectionAndTheCountersWhenTheyWereRead) {
    ConnInfo c;
    c.connected = true;
    c.bssid = "02:00:00:00:01:00";
    c.quality = 75;
    c.rssi = -62;
    c.rxRate = 866.7;
    c.txRate = 6.0;
    LinkStats s;
    s.valid = true;
    // 4294967298 is 2^32 + 2, so the expected line shows the count printed whole, not wrapped at
    // 32 bits and with no decimals, while the rates keep one decimal (6.0).
    s.txFrames = 4294967298.0;
    s.rxFrames = 12;
    s.txRetries = 30;
    s.txFailed = 0;
    // What the kernel gives a station: retries and failures, no replay or decryption counts.
    EXPECT_EQ(linkText(c, s),
              "接続: 接続中\nBSSID: 02:00:00:00:01:00\n信号品質: 75%\nRSSI(推定): -62dBm\n"
              "受信速度: 866.7Mbps\n送信速度: 6.0Mbps\n送信フレーム: 4294967298\n受信フレーム: 12\n"
              "再送: 30\n送信失敗: 0\nリプレイ: -\n復号失敗: -\n");
}

TEST(LinkCommand, LeavesTheCountersOutWhenTheStatisticsFailed) {
    // Default-built values: valid is false, so no counter lines appear, and the zero rates still
    // print as 0.0.
    const std::string text = linkText(ConnInfo{}, LinkStats{});
    EXPECT_EQ(text, "接続: 未接続\nBSSID: -\n信号品質: 0%\nRSSI(推定): 0dBm\n受信速度: 0.0Mbps\n送信速度: 0.0Mbps\n");
}

}  // namespace
}  // namespace nimbrela
