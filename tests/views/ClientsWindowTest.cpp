// The clients window over a capture's frames: the BSS with its clients, the
// stations that only probe, channel use, a flood marked, frames taken in as
// the source's clock goes on; over a source that hears no frames, a note.

#include <gtest/gtest.h>

#include <QPushButton>

#include "views/ClientsRows.h"
#include "views/ClientsWindow.h"

namespace nimbrela {
namespace {

const MacAddress kAp(0x00, 0x11, 0x22, 0x33, 0x44, 0x55);
// The phone's first octet 0xda has the locally administered bit set, which the rows mark as
// (ランダム).
const MacAddress kPhone(0xda, 0xa1, 0x19, 0x00, 0x00, 0x01);
const MacAddress kLaptop(0x3c, 0x22, 0xfb, 0x00, 0x00, 0x02);

// Builds a frame sent by a station on 2437 MHz with 100 µs of airtime; ssidSize counts bytes of
// the log's shared ssidBytes, starting at the frame's ssidOffset.
AirFrame frame(AirFrameKind kind, int64_t us, MacAddress bssid, MacAddress station, uint8_t ssidSize = 0) {
    AirFrame f;
    f.kind = kind;
    f.replayUs = us;
    f.bssid = bssid;
    f.station = station;
    f.fromStation = true;
    f.freqMhz = 2437;
    f.airtimeUs = 100;
    f.ssidSize = ssidSize;
    return f;
}

// The SSID bytes hold both names back to back: the beacon takes bytes 0 to 5 ("Office"), the probe
// bytes 6 to 9 ("Home"). Frames run: beacon at 0 s, the phone's data at 1 s, the laptop's probe at
// 2 s, then twelve deauthentications one microsecond apart from 3 s.
AirLog smallLog() {
    AirLog log;
    const std::string ssids = "OfficeHome";
    log.ssidBytes.assign(ssids.begin(), ssids.end());
    AirFrame beacon = frame(AirFrameKind::Beacon, 0, kAp, {}, 6);
    log.frames.push_back(beacon);
    AirFrame data = frame(AirFrameKind::QosData, 1'000'000, kAp, kPhone);
    data.hasSignal = true;
    data.signalDbm = -48;
    data.rateKbps = 144400;
    log.frames.push_back(data);
    AirFrame probe = frame(AirFrameKind::ProbeRequest, 2'000'000, {}, kLaptop, 4);
    probe.ssidOffset = 6;
    log.frames.push_back(probe);
    for (int i = 0; i < 12; ++i) log.frames.push_back(frame(AirFrameKind::Deauthentication, 3'000'000 + i, kAp, kPhone));
    return log;
}

TEST(ClientsRows, GroupClientsUnderTheirBssThenProbingStationsThenChannels) {
    ClientTracker tracker;
    const AirLog log = smallLog();
    // Taking frames up to 10 s includes every frame in the log.
    tracker.addFrom(log, 10'000'000);
    // Rows come in three groups: the BSS with its clients, then stations that only probe, then
    // channels, each entry a child of its group row.
    const auto rows = clientsTreeRows(tracker.report(), 4'000'000);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[0], "00:11:22:33:44:55");
    EXPECT_EQ(rows[0].cells[1], "Office");
    EXPECT_EQ(rows[0].cells[2], "6");
    EXPECT_TRUE(rows[0].marked);  // twelve deauthentications within a second
    ASSERT_EQ(rows[0].children.size(), 1u);
    EXPECT_EQ(rows[0].children[0].cells,
              (std::vector<std::string>{"DA:A1:19:00:00:01 (ランダム)", "", "", "-48", "144.4", "1", "0.0", "3.0"}));
    ASSERT_EQ(rows[1].children.size(), 1u);
    EXPECT_EQ(rows[1].children[0].cells[0], "3C:22:FB:00:00:02");
    EXPECT_EQ(rows[1].children[0].cells[1], "Home");
    ASSERT_EQ(rows[2].children.size(), 1u);
    EXPECT_EQ(rows[2].children[0].cells[0], "2437 MHz");
    // Every row carries as many cells as there are column titles.
    for (const auto& row : rows) EXPECT_EQ(row.cells.size(), clientsColumnTitles().size());
}

TEST(ClientsWindow, ShowsWhatTheSourceHeardUpToItsClock) {
    const AirLog log = smallLog();
    int64_t clock = 1'500'000;
    // The window reads the log and the clock through these callbacks; at 1.5 s only the beacon and
    // the phone's data frame have been heard.
    ClientsWindow window([&log] { return &log; }, [&clock] { return clock; });
    window.showClients();
    EXPECT_TRUE(window.isVisible());
    const auto& c = window.controls();
    EXPECT_TRUE(c.timer->isActive());
    // the beacon and the phone's frame: one BSS with its client, and the channel
    ASSERT_EQ(c.tree->topLevelItemCount(), 2);
    EXPECT_EQ(c.tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("DA:A1:19:00:00:01 (ランダム)"));
    EXPECT_TRUE(c.noteLabel->text().contains(QStringLiteral("1")));

    // At 5 s the probe and the deauthentication flood are heard too, so the probing group appears
    // and the BSS is marked red.
    clock = 5'000'000;
    c.refreshButton->click();
    ASSERT_EQ(c.tree->topLevelItemCount(), 3);
    EXPECT_EQ(c.tree->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(c.tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("Home"));
    EXPECT_EQ(c.tree->topLevelItem(0)->childCount(), 1);  // frames are taken in once

    window.hide();
    // Hiding the window stops the refresh timer.
    EXPECT_FALSE(c.timer->isActive());
}

TEST(ClientsWindow, SaysWhenTheSourceHearsNoFrames) {
    // A null log stands for a source that hears no frames; the note then names the monitor:IFACE
    // source form and the tree stays empty.
    ClientsWindow window([] { return nullptr; }, [] { return int64_t{0}; });
    window.showClients();
    EXPECT_TRUE(window.controls().noteLabel->text().contains(QStringLiteral("monitor:IFACE")));
    EXPECT_EQ(window.controls().tree->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace nimbrela
