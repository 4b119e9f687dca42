// The demo environment states what each BSS it serves means to announce; the
// scan decoder must read exactly that back from its bytes, whether they come
// through the demo service with its connection or as a bare BSS list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "analysis/MultiLinkDevices.h"
#include "analysis/Uptime.h"
#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoEnvironment.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// Every field the demo states, against what the decoder read.
void expectAsMeant(const ApEntry& e, const demo::ApIntent& x) {
    // Compares the decoded entry with the demo's intent field by field. Uptime is compared as text
    // on both sides, so only the shown rounding must agree.
    EXPECT_EQ(e.bssid.text(), x.bssid);
    EXPECT_EQ(ssidText(e), x.ssid);
    EXPECT_EQ(bandText(e.band), x.band);
    EXPECT_EQ(e.channel, x.ch);
    EXPECT_EQ(e.phy, x.phy);
    EXPECT_EQ(e.rssiDbm, x.rssi);
    EXPECT_EQ(e.qualityPercent, x.quality);
    EXPECT_EQ(e.widthMhz, x.width);
    EXPECT_EQ(channelSpanText(e), x.chSpan);
    EXPECT_EQ(e.bssColor, x.bssColor);
    EXPECT_EQ(e.stationCount, x.staCount);
    EXPECT_EQ(e.channelUtilisationPercent, x.chUtil);
    EXPECT_EQ(securityText(e), x.sec);
    EXPECT_EQ(e.maxRateMbps, x.maxRate);
    EXPECT_EQ(e.beaconIntervalMs, x.beacon);
    EXPECT_EQ(e.country, x.country);
    EXPECT_EQ(e.eirpDbm, x.eirp);
    EXPECT_EQ(roamText(e), x.roam);
    EXPECT_EQ(e.meshId, x.meshId);
    EXPECT_EQ(e.mldAddress ? e.mldAddress->text() : "", x.mldAddress);
    EXPECT_EQ(uptimeText(e), uptimeText(static_cast<double>(x.tsfUs)));
}

TEST(DemoDecode, TheListShowsWhatEveryApMeansToSendInScanOrder) {
    DemoService demo(4);
    // The client reads scans through the demo service rather than a real driver.
    WlanClient client(demo);
    ASSERT_FALSE(client.pickBestInterface().empty());
    // Entries and intents are paired by index, so the decoder must keep the order the demo serves
    // the BSSes in.
    for (int scan = 0; scan < 25; ++scan) {
        const std::vector<ApEntry> entries = decodeScan(client.readScan(), nullptr);
        const std::vector<demo::ApIntent> intents = demo.environment().intents();
        ASSERT_EQ(entries.size(), intents.size()) << "scan " << scan;
        int connected = 0;
        for (size_t i = 0; i < intents.size(); ++i) {
            SCOPED_TRACE(intents[i].bssid + " scan " + std::to_string(scan));
            expectAsMeant(entries[i], intents[i]);
            // A connected entry must be one of the demo connection's roaming BSSIDs, and each scan
            // may have at most one.
            if (entries[i].connected) {
                ++connected;
                const auto& set = demo::DemoConnection::roamingSet();
                EXPECT_TRUE(std::any_of(set.begin(), set.end(),
                                        [&](const layout::Mac& m) { return MacAddress(m) == entries[i].bssid; }));
            }
        }
        EXPECT_LE(connected, 1);
        // A new scan is requested after each check, so every loop checks a later state of the
        // environment.
        EXPECT_TRUE(client.requestScan());
    }
}

TEST(DemoDecode, EveryHeardBssOfEverySeedReadsBackAsMeant) {
    // This time the built-in vendor table is passed to the decoder, where the service test above
    // passes none.
    const VendorTable vendors = VendorTable::builtIn();
    size_t compared = 0;
    size_t nontransmitted = 0;
    for (const uint64_t seed : {1ull, 7ull, 2024ull}) {
        demo::DemoEnvironment env(seed);
        // The environment advances after each scan, so each seed is checked over 12 successive
        // states.
        for (int scan = 0; scan < 12; ++scan, env.advance()) {
            const std::vector<ApEntry> list =
                decodeScan(ScanBytes{layout::encodeBssList(env.bssEntries()), {}}, &vendors);
            // Entries are found by BSSID text, so order does not matter here. If a BSSID appeared
            // twice, the later entry would be the one compared.
            std::map<std::string, const ApEntry*> byBssid;
            for (const ApEntry& e : list) byBssid[e.bssid.text()] = &e;

            const std::vector<demo::ApIntent> intents = env.intents();
            EXPECT_EQ(list.size(), intents.size());
            for (const demo::ApIntent& x : intents) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " scan " + std::to_string(scan) + " " + x.bssid + " " +
                             x.ssid);
                const auto found = byBssid.find(x.bssid);
                ASSERT_NE(found, byBssid.end());
                expectAsMeant(*found->second, x);
                ++compared;
                if (x.nontransmitted) ++nontransmitted;
            }
        }
    }
    // This demands an average of at least 40 BSSes per scan across the 36 scans, and at least one
    // nontransmitted BSS among them.
    EXPECT_GE(compared, 3u * 12u * 40u);
    EXPECT_GT(nontransmitted, 0u);
}

// The demo's Wi-Fi 7 devices: one with links on three bands, one on two, its 6 GHz link 320 MHz wide.
TEST(DemoDecode, TwoWifi7DevicesWithTheirLinks) {
    demo::DemoEnvironment env(1);
    const std::vector<ApEntry> list = decodeScan(ScanBytes{layout::encodeBssList(env.bssEntries()), {}}, nullptr);
    // linkCounts gives one count per entry, and an entry with no MLD address must have 0.
    const std::vector<int32_t> links = linkCounts(list);
    std::map<std::string, std::vector<std::string>> devices;  // MLD address -> "band ch width" of its links
    for (size_t i = 0; i < list.size(); ++i) {
        const ApEntry& e = list[i];
        if (!e.mldAddress) {
            EXPECT_EQ(links[i], 0);
            continue;
        }
        // Each link is recorded as "band channel width" under its MLD address, in list order.
        devices[e.mldAddress->text()].push_back(std::string(bandText(e.band)) + " " + std::to_string(e.channel) + " " +
                                                std::to_string(e.widthMhz));
    }
    // Every link's count must equal the number of entries that share its MLD address.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].mldAddress) EXPECT_EQ(links[i], static_cast<int32_t>(devices[list[i].mldAddress->text()].size()));
    using Links = std::vector<std::string>;
    // Seed 1 yields exactly two devices: one with links on three bands and one with two links, the
    // second's 6 GHz link being 320 MHz wide.
    EXPECT_EQ(devices, (std::map<std::string, Links>{
                           {"02:09:5B:70:80:90", Links{"2.4G 6 20", "5G 104 160", "6G 69 160"}},
                           {"52:C7:BF:7E:00:10", Links{"5G 149 80", "6G 165 320"}},
                       }));
}

}  // namespace
}  // namespace nimbrela
