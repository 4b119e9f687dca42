/*
 * Prints the link command's snapshot. runLinkCommand opens the source the command line names and
 * picks an adapter. It then queries the connection and the unicast frame statistics once each and
 * writes linkText's "name: value" lines to stdout. It returns the source's exit code when the
 * source cannot open, kNoAdapterStatus when no adapter is picked, and 0 otherwise.
 */
#include "app/LinkCommand.h"

#include <cstdio>
#include <iostream>

#include "app/SourceFactory.h"
#include "common/FixedDecimal.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// Speeds use one decimal place and frame counts none.
std::string decimal(double value, int places) { return fixedDecimal(value, places); }

// A counter the source may not keep: "-" without one.
std::string count(const std::optional<double>& value) { return value ? fixedDecimal(*value, 0) : "-"; }

}  // namespace

// The connection lines always appear. The counter lines appear only when s.valid; frame totals are
// printed as whole numbers, and a missing optional counter prints as "-".
std::string linkText(const ConnInfo& c, const LinkStats& s) {
    std::string out;
    const auto line = [&](const std::string& name, const std::string& value) { out += name + ": " + value + "\n"; };
    line(uiText("app", "接続"), c.connected ? uiText("app", "接続中") : uiText("app", "未接続"));
    // An empty BSSID, when not connected for example, prints as "-" so each line keeps a value.
    line("BSSID", c.bssid.empty() ? "-" : c.bssid);
    line(uiText("app", "信号品質"), std::to_string(c.quality) + "%");
    line(uiText("app", "RSSI(推定)"), std::to_string(c.rssi) + "dBm");
    line(uiText("app", "受信速度"), decimal(c.rxRate, 1) + "Mbps");
    line(uiText("app", "送信速度"), decimal(c.txRate, 1) + "Mbps");
    if (s.valid) {
        line(uiText("app", "送信フレーム"), decimal(s.txFrames, 0));
        line(uiText("app", "受信フレーム"), decimal(s.rxFrames, 0));
        line(uiText("app", "再送"), count(s.txRetries));
        line(uiText("app", "送信失敗"), count(s.txFailed));
        line(uiText("app", "リプレイ"), count(s.tkipReplays));
        line(uiText("app", "復号失敗"), count(s.decryptFails));
    }
    return out;
}

int runLinkCommand(const CommandLine& commandLine) {
    int exitCode = 0;
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;
    WlanClient client(*service);
    // An empty adapter name means none could be picked, and the command ends before any query.
    if (pickCommandAdapter(client, std::cerr).empty()) return kNoAdapterStatus;
    const ConnInfo connection = queryConnection(client);
    const LinkStats stats = queryStatistics(client);
    std::cout << linkText(connection, stats);
    return 0;
}

}  // namespace nimbrela
