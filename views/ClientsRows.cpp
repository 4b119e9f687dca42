/*
 * Turns a client report into the rows of the clients tree. There is one group row per BSS with its
 * stations below, then a group of stations probing without a connection, then one of channel
 * airtime. Each row has the eight cells of the column titles, and empty groups are left out.
 */
#include "views/ClientsRows.h"

#include "base/UiText.h"
#include "common/ClientTexts.h"
#include "common/FixedDecimal.h"

namespace nimbrela {

// Eight titles, in the order of the cells of every row below.
std::vector<std::string> clientsColumnTitles() {
    return {uiText("views", "端末 / BSSID"), "SSID",
            "CH",                            uiText("views", "信号(dBm)"),
            uiText("views", "速度(Mbps)"),   uiText("views", "フレーム"),
            uiText("views", "再送(%)"),      uiText("views", "最終(秒前)")};
}

std::vector<ClientsTreeRow> clientsTreeRows(const ClientReport& report, int64_t nowUs) {
    std::vector<ClientsTreeRow> rows;
    for (const BssActivity& b : report.bsses) {
        // A BSS is listed only with clients, a deauth flood or a revealed hidden SSID.
        if (b.clients.empty() && !b.deauthFlood && !b.revealedSsid()) continue;
        ClientsTreeRow bss;
        std::string ssid = b.shownSsid();
        if (b.revealedSsid()) ssid += uiText("views", " (ステルスを判明)");
        const std::string marks = bssMarksText(b);
        // A BSS row puts its marks in the rate column and its frame count in the frames column;
        // signal, retry and age stay empty.
        bss.cells = {b.bssid.text(), ssid, channelNumberText(b.freqMhz), "", marks, std::to_string(b.frames), "", ""};
        // A BSS row is marked when it has any mark text.
        bss.marked = !marks.empty();
        for (const ClientSummary& c : b.clients) {
            // A station row has its signal, its rates, its retry share with one decimal and its
            // age against nowUs. It has no children and is never marked.
            bss.children.push_back({{stationText(c.mac), "", "", signalDbmText(c.rssiDbm), rateListText(c.ratesKbps),
                                     std::to_string(c.frames), fixedDecimal(c.retryPercent(), 1),
                                     ageText(c.lastSeenUs, nowUs)},
                                    {},
                                    false});
        }
        rows.push_back(std::move(bss));
    }
    if (!report.probing.empty()) {
        ClientsTreeRow probing;
        // The group's frames column holds the number of probing stations.
        probing.cells = {uiText("views", "接続していない端末"), "", "", "", "",
                         std::to_string(report.probing.size()), "", ""};
        for (const ProbingStation& p : report.probing) {
            // The probed SSIDs fill the SSID column, and the probe count fills the frames column.
            probing.children.push_back({{stationText(p.mac), probedSsidsText(p), "", signalDbmText(p.rssiDbm), "",
                                         std::to_string(p.probes), "", ageText(p.lastSeenUs, nowUs)},
                                        {},
                                        false});
        }
        rows.push_back(std::move(probing));
    }
    if (!report.channels.empty()) {
        ClientsTreeRow channels;
        channels.cells = {uiText("views", "チャネルの使用率 (%)"), "", "", "", "", "", "", ""};
        for (const ChannelAirtime& c : report.channels) {
            // Each channel row has its frequency, its busy share in the SSID column, its channel
            // number and its frame count.
            channels.children.push_back({{std::to_string(c.freqMhz) + " MHz", percentText(c.busyPercent()),
                                          channelNumberText(c.freqMhz), "", "", std::to_string(c.frames), "", ""},
                                         {},
                                         false});
        }
        rows.push_back(std::move(channels));
    }
    return rows;
}

}  // namespace nimbrela
