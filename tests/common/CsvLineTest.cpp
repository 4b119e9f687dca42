/*
 * Tests the CSV text of scan records. It covers quoting and the guard that keeps a text from
 * starting a spreadsheet formula. It also covers the capability letters, the exact header, the
 * 22-field record, and the time texts in the local time zone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "common/CsvLine.h"
#include "support/ApFields.h"
#include "support/TypedValues.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

// A field is wrapped in double quotes only when it holds a comma or a double quote, and each quote
// inside it is doubled. Semicolons, spaces and non-ASCII text pass unchanged.
TEST(CsvLine, FieldsAreQuotedOnlyWhenTheyHoldACommaOrAQuote) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"My,Net", "\"My,Net\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"a,\"b\",c", "\"a,\"\"b\"\",c\""},
        {"WPA2-PSK(AES)", "WPA2-PSK(AES)"},
        {"-", "-"},
        {"会議室", "会議室"},
        {"semi;colon and space", "semi;colon and space"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
}

// csvUntrustedField puts "'" before a text whose first character is =, +, -, @, tab or carriage
// return, and then quotes it as csvField does. So "=a,b" becomes "'=a,b" inside quotes.
TEST(CsvLine, TextsFromOutsideNeverStartAFormula) {
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x.example/\",\"click\")", "\"'=HYPERLINK(\"\"http://x.example/\"\",\"\"click\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"-2+3", "'-2+3"},
        {"\tTab", "'\tTab"},
        {"\rReturn", "'\rReturn"},
        {"=a,b", "\"'=a,b\""},
        // Only the first character counts; other texts stay as they are.
        {"Office=1", "Office=1"},
        {" =1", " =1"},
        {"'quoted", "'quoted"},
        {"", ""},
        {"会議室", "会議室"},
        {"＝全角", "＝全角"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csvUntrustedField(text), field) << text;
}

// Bits 0x0001, 0x0010 and 0x0100 give E, P and S in that order, and other bits are ignored. With
// none of these bits set the result is "-", as for 0x0002.
TEST(CsvLine, CapabilityLetters) {
    const std::pair<int32_t, const char*> cases[] = {
        {0x0000, "-"},  {0x0001, "E"},  {0x0010, "P"},   {0x0100, "S"},   {0x0011, "EP"},
        {0x0110, "PS"}, {0x0101, "ES"}, {0x0111, "EPS"}, {0xFFFF, "EPS"}, {0x0002, "-"},
    };
    for (const auto& [cap, letters] : cases) EXPECT_EQ(capLetters(cap), letters) << cap;
}

TEST(CsvLine, HeaderIsExact) {
    const std::string_view header = scanCsvHeader();
    EXPECT_EQ(header,
              "DateTime,SSID,Vendor,BSSID,BAND,CH,Width(MHz),BSSColor,Security,StaCount,ChUtil(%),"
              "MaxRate(Mbps),Beacon(ms),CapInfo,Uptime,Country,EIRP(dBm),Roam(kvr),MeshID,WiFi,RSSI(dBm),Quality(%)");
    // 21 commas mean 22 columns.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 21);
    EXPECT_EQ(kCsvLineEnd, "\r\n");
}

ApEntry sample() {
    ApEntry e;
    e.ssid = "My,Net";
    e.bssid = testing::mac("00:1D:73:0A:BB:C4");
    e.band = Band::Ghz5;
    e.channel = 36;
    e.phy = "11ax";
    e.rssiDbm = -61;
    e.qualityPercent = 78;
    e.widthMhz = 80;
    e.bssColor = -1;
    e.stationCount = -1;
    e.channelUtilisationPercent = 12;
    testing::setWpa2Psk(e);
    e.maxRateMbps = 1201;
    e.vendor = "Buffalo";
    e.beaconIntervalMs = 102;
    // 0x0411 holds the E and P bits plus 0x0400, which has no letter, so the record shows "EP".
    e.capabilityInfo = 0x0411;
    e.uptime = testing::uptime(1, 2, 3);
    e.country = "JP";
    e.eirpDbm = 20;
    // All three roaming flags give "kvr"; none gives "-", as the quoting case below shows.
    e.roaming = {true, true, true};
    e.meshId = "";
    return e;
}

TEST(CsvLine, RecordGivesTheTwentyTwoFieldsInOrder) {
    const std::string dateTime = "2026/01/02 03:04:05";
    EXPECT_EQ(csvLine(sample(), dateTime),
              "2026/01/02 03:04:05,\"My,Net\",Buffalo,00:1D:73:0A:BB:C4,5G,36,80,-1,WPA2-PSK(AES),-1,12,1201,"
              "102,EP,1:02:03,JP,20,kvr,,11ax,-61,78");

    // A record with its neutral values still has all 22 fields; no RSSI reading is an empty field,
    // and no SSID is a hidden network.
    const std::string neutral = csvLine(ApEntry{}, dateTime);
    // The expected text shows what a default entry prints: -1 for StaCount and ChUtil, "?" for the
    // band, Open for security, and "-" for CapInfo and Roam.
    EXPECT_EQ(neutral, "2026/01/02 03:04:05,(ステルス),,00:00:00:00:00:00,?,0,0,0,Open,-1,-1,0,0,-,0:00:00,,0,-,,,,0");
    EXPECT_EQ(std::count(neutral.begin(), neutral.end(), ','), 21);

    // Quoting applies to the text fields that may hold commas or quotes.
    ApEntry q = sample();
    q.ssid = "a\"b";
    q.vendor = "Cisco, Inc.";
    q.country = "J,";
    q.roaming = {};
    q.meshId = "mesh,1";
    EXPECT_EQ(csvLine(q, dateTime),
              "2026/01/02 03:04:05,\"a\"\"b\",\"Cisco, Inc.\",00:1D:73:0A:BB:C4,5G,36,80,-1,WPA2-PSK(AES),-1,12,1201,"
              "102,EP,1:02:03,\"J,\",20,-,\"mesh,1\",11ax,-61,78");

    // Texts from the air that a spreadsheet would run get a leading "'"; the
    // program's own texts ("-" for no roaming, no capability) and the numbers
    // (a negative RSSI) stay as they are.
    ApEntry hostile = ApEntry{};
    // These four text fields come from the air, so they get the "'" prefix. RSSI -70 and BSSColor
    // -1 are numbers and are written plain.
    hostile.ssid = "=1+1";
    hostile.vendor = "@SUM(A1)";
    hostile.country = "+J";
    hostile.meshId = "-mesh";
    hostile.rssiDbm = -70;
    hostile.bssColor = -1;
    EXPECT_EQ(csvLine(hostile, dateTime),
              "2026/01/02 "
              "03:04:05,'=1+1,'@SUM(A1),00:00:00:00:00:00,?,0,0,-1,Open,-1,-1,0,0,-,0:00:00,'+J,0,-,'-mesh,,-70,0");
}

// fileStamp separates date and time with "-" unless a second argument names another character.
TEST(CsvLine, TimeTexts) {
    using namespace std::chrono;
    const WallTime t = wallTimeAt(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(csvDateTime(t), "2026/01/02 03:04:05");
    EXPECT_EQ(fileStamp(t), "20260102-030405");
    EXPECT_EQ(fileStamp(t, '_'), "20260102_030405");
    EXPECT_EQ(clockText(t), "03:04:05");
    // The fraction of the second is cut, never rounded into the next day.
    const WallTime late = wallTimeAt(2026, 12, 31, 23, 59, 59) + 999999us;
    EXPECT_EQ(csvDateTime(late), "2026/12/31 23:59:59");
    EXPECT_EQ(fileStamp(late), "20261231-235959");
    EXPECT_EQ(clockText(late), "23:59:59");
    EXPECT_EQ(csvDateTime(wallTimeAt(2024, 2, 29, 12)), "2024/02/29 12:00:00");
}

TEST(CsvLine, TimeTextsShowTheLocalTimeOfTheInstant) {
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone ? oldZone : "";
    // JST-9 is nine hours ahead of UTC, so the epoch reads 09:00. EST5 is five hours behind UTC,
    // 14 hours behind JST, so the instant shown as 09:00:00 in JST reads 19:00:00.
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ(csvDateTime(WallTime{}), "1970/01/01 09:00:00");
    EXPECT_EQ(fileStamp(std::chrono::system_clock::from_time_t(1767225600)), "20260101-090000");
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(clockText(std::chrono::system_clock::from_time_t(1767225600)), "19:00:00");
    // TZ is put back as it was, or unset if it was not set, and tzset makes later tests see that
    // zone again.
    if (oldZone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace nimbrela
