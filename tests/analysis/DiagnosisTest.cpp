// Problem flags judged against the whole table, their marks and texts.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/Diagnosis.h"
#include "support/ApFields.h"

namespace nimbrela {
namespace {

// A healthy AP: strong, modern, encrypted, alone on its channel.
ApEntry ap(std::string ssid, Band band, int32_t ch, int32_t rssi) {
    // Builds an entry that diagnoses with no flags on its own: 11ax, WPA2-PSK security and 20 MHz
    // wide; callers change one field to raise one flag.
    ApEntry e;
    e.ssid = std::move(ssid);
    e.band = band;
    e.channel = ch;
    e.rssiDbm = rssi;
    e.phy = "11ax";
    testing::setWpa2Psk(e);
    e.widthMhz = 20;
    return e;
}

// Diagnoses index 0 of a one-entry table, so crowding and SSID competition, which need other
// entries, cannot appear.
int32_t flagsOf(const ApEntry& e) { return diagnoseAp(std::vector<ApEntry>{e}, 0); }

TEST(Diagnosis, HealthyApHasNoFlags) {
    EXPECT_EQ(flagsOf(ap("a", Band::Ghz5, 36, -50)), 0);
    EXPECT_EQ(diagnosisMarks(0), "OK");
}

// Each threshold is pinned from both sides: RSSI -75 is weak and -74 is not, utilisation 60 is
// busy and 59 is not, 30 stations are many and 29 are not; 0 dBm RSSI, -1 utilisation and -1
// stations all count as no reading.
TEST(Diagnosis, SingleEntryThresholds) {
    ApEntry e = ap("a", Band::Ghz5, 36, -75);
    EXPECT_EQ(flagsOf(e), diag::kWeakSignal);
    e.rssiDbm = -74;
    EXPECT_EQ(flagsOf(e), 0);
    e.rssiDbm = 0;
    EXPECT_EQ(flagsOf(e), 0);
    e.rssiDbm.reset();  // no reading: no signal mark
    EXPECT_EQ(flagsOf(e), 0);

    e = ap("a", Band::Ghz5, 36, -50);
    e.channelUtilisationPercent = 60;
    EXPECT_EQ(flagsOf(e), diag::kBusyChannel);
    e.channelUtilisationPercent = 59;
    EXPECT_EQ(flagsOf(e), 0);
    // Utilisation goes back to -1 so that only the station count can raise a flag.
    e.channelUtilisationPercent = -1;
    e.stationCount = 30;
    EXPECT_EQ(flagsOf(e), diag::kManyStations);
    e.stationCount = 29;
    EXPECT_EQ(flagsOf(e), 0);
    e.stationCount = -1;
    EXPECT_EQ(flagsOf(e), 0);

    // The wide flag is for 2.4 GHz only: 80 MHz there flags, 40 MHz does not, and 160 MHz on 5 GHz
    // does not.
    e = ap("a", Band::Ghz2_4, 6, -50);
    e.widthMhz = 80;
    EXPECT_EQ(flagsOf(e), diag::kWide24);
    e.widthMhz = 40;
    EXPECT_EQ(flagsOf(e), 0);
    e = ap("a", Band::Ghz5, 36, -50);
    e.widthMhz = 160;
    EXPECT_EQ(flagsOf(e), 0);
}

TEST(Diagnosis, LegacyPhy) {
    for (const char* phy : {"11g", "DSSS", "11a", "11b", "FHSS", "?"}) {
        ApEntry e = ap("a", Band::Ghz5, 36, -50);
        e.phy = phy;
        EXPECT_EQ(flagsOf(e), diag::kLegacyPhy) << phy;
    }
    // An empty PHY string is not counted as legacy, while "?" is.
    for (const char* phy : {"11n", "11ac", "11ax", "11be", ""}) {
        ApEntry e = ap("a", Band::Ghz5, 36, -50);
        e.phy = phy;
        EXPECT_EQ(flagsOf(e), 0) << phy;
    }
}

TEST(Diagnosis, WeakSecurity) {
    // Case does not matter; "OPEN WPA" is weak while "NONE WPA" is not, so the rule is not a plain
    // search for either word.
    for (const char* sec : {"Open", "WEP", "?", "", "   ", "none", "NONE", "open", "WPA2-WEP", "OPEN WPA"}) {
        EXPECT_TRUE(isWeakSecurity(sec)) << sec;
    }
    for (const char* sec :
         {"WPA2-PSK(AES)", "WPA3-SAE(AES)", "WPA3-OWE(AES)", "WPA2-802.1X", "WPA2", "WPA", "rsn", "sae", "NONE WPA"}) {
        EXPECT_FALSE(isWeakSecurity(sec)) << sec;
    }
    ApEntry e = ap("a", Band::Ghz5, 36, -50);
    testing::setNoRsn(e, false);
    EXPECT_EQ(flagsOf(e), diag::kWeakSecurity);
}

// Three 5 GHz entries on channel 36 plus one 6 GHz entry with the same number stay unflagged,
// because only same band and channel count; a fourth 5 GHz entry flags all four of them but not
// the 6 GHz one.
TEST(Diagnosis, CrowdedChannelCountsSameBandAndChannel) {
    std::vector<ApEntry> table{ap("a", Band::Ghz5, 36, -50), ap("b", Band::Ghz5, 36, -50), ap("c", Band::Ghz5, 36, -50),
                               ap("d", Band::Ghz6, 36, -50)};
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(diagnoseAp(table, i), 0) << i;
    table.push_back(ap("e", Band::Ghz5, 36, -50));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(diagnoseAp(table, i), diag::kCrowdedChannel) << i;
    EXPECT_EQ(diagnoseAp(table, 3), 0);
    EXPECT_EQ(diagnoseAp(table, 4), diag::kCrowdedChannel);
    // Judged against the first `count` entries only.
    EXPECT_EQ(diagnoseAp(table, 4, 0), 0);
    // With count 4 the judged entry, at index 4, lies outside the counted range, so only three
    // entries share its channel.
    EXPECT_EQ(diagnoseAp(table, 4, 4), 0);
    EXPECT_EQ(diagnoseAp(table, 99, 0), diag::kCrowdedChannel);
    EXPECT_EQ(diagnoseAp(table, 99), 0);
}

TEST(Diagnosis, SameSsidCompetition) {
    // Names match without regard to case; a partner at -64 or -65 dBm competes, one at -66 does
    // not.
    std::vector<ApEntry> table{ap("Office", Band::Ghz5, 36, -60), ap("OFFICE", Band::Ghz5, 44, -64)};
    EXPECT_EQ(diagnoseAll(table), (std::vector<int32_t>{diag::kSsidCompetition, diag::kSsidCompetition}));
    table[1].rssiDbm = -66;
    EXPECT_EQ(diagnoseAll(table), (std::vector<int32_t>{0, 0}));
    table[1].rssiDbm = -65;
    EXPECT_EQ(diagnoseAll(table), (std::vector<int32_t>{diag::kSsidCompetition, diag::kSsidCompetition}));
    table[1].rssiDbm.reset();  // an AP without a reading is not a strong competitor
    EXPECT_EQ(diagnoseAll(table), (std::vector<int32_t>{0, 0}));
    table[1].rssiDbm = -65;

    // Two hidden networks, with empty SSIDs, compete even on different bands, but a hidden network
    // never competes with a named one.
    const std::vector<ApEntry> hidden{ap("", Band::Ghz5, 36, -60), ap("", Band::Ghz2_4, 1, -60)};
    EXPECT_EQ(diagnoseAll(hidden), (std::vector<int32_t>{diag::kSsidCompetition, diag::kSsidCompetition}));
    const std::vector<ApEntry> hiddenAndNamed{ap("", Band::Ghz5, 36, -60), ap("Office", Band::Ghz2_4, 1, -60)};
    EXPECT_EQ(diagnoseAll(hiddenAndNamed), (std::vector<int32_t>{0, 0}));
    const std::vector<ApEntry> different{ap("A", Band::Ghz5, 36, -60), ap("B", Band::Ghz2_4, 1, -60)};
    EXPECT_EQ(diagnoseAll(different), (std::vector<int32_t>{0, 0}));
}

TEST(Diagnosis, EveryFlagAtOnce) {
    // Four identical entries on 2.4 GHz channel 6 make the channel crowded; every other field is
    // set to raise its own flag.
    std::vector<ApEntry> table(4, ap("x", Band::Ghz2_4, 6, -80));
    for (ApEntry& e : table) {
        e.channelUtilisationPercent = 90;
        e.stationCount = 40;
        e.phy = "11g";
        testing::setNoRsn(e, true);
        e.widthMhz = 80;
    }
    // A weak AP cannot compete; a strong pair of the same SSID does.
    table[0].rssiDbm = -60;
    table[1].rssiDbm = -61;
    // Entry 0, strong and with a strong partner of the same SSID, carries every flag but weak
    // signal; entry 2 stays at -80 dBm, so it is weak and does not compete.
    EXPECT_EQ(diagnoseAp(table, 0), 255 & ~diag::kWeakSignal);
    EXPECT_EQ(diagnoseAp(table, 2), 255 & ~diag::kSsidCompetition);
    // Marks appear in bit order, lowest bit first.
    EXPECT_EQ(diagnosisMarks(255), "弱混率負規鍵帯競");
}

TEST(Diagnosis, MarksAndTexts) {
    EXPECT_EQ(diagnosisMarks(1 + 4 + 32), "弱率鍵");
    EXPECT_EQ(diagnosisMarks(128 | 2), "混競");
    // Bits above the eight known ones are ignored, leaving the same "OK" as for zero.
    EXPECT_EQ(diagnosisMarks(256), "OK");  // no known bit
    const char* texts[8] = {"電波が弱い (RSSI <= -75dBm)",     "チャンネル混雑 (同一chに4個以上)",
                            "チャンネル使用率が高い (>= 60%)", "接続端末数が多い (>= 30台)",
                            "レガシー規格 (11a/b/g)",          "脆弱なセキュリティ (WEP/オープン)",
                            "2.4GHzで広帯域 (80MHz以上)",      "同一SSIDで電波競合 (ローミング境界)"};
    const char* marks[8] = {"弱", "混", "率", "負", "規", "鍵", "帯", "競"};
    for (int i = 0; i < 8; ++i) {
        // kAllBits lists the flags in bit order, so its entry i equals 1 << i.
        EXPECT_EQ(diagnosisText(diag::kAllBits[i]), texts[i]);
        EXPECT_EQ(diagnosisText(1 << i), texts[i]);
        EXPECT_EQ(diagnosisMark(1 << i), marks[i]);
    }
    // Text and mark exist only for a value with exactly one known bit set; zero, combinations such
    // as 3 or 255, 256 and -1 give empty strings.
    for (int32_t notABit : {0, 3, 6, 255, 256, -1}) {
        EXPECT_EQ(diagnosisText(notABit), "") << notABit;
        EXPECT_EQ(diagnosisMark(notABit), "") << notABit;
    }
}

}  // namespace
}  // namespace nimbrela
