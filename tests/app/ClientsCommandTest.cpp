// The clients command on a small capture built here: its CSV, JSON and table,
// the clients in the scan's JSON, and the sources and formats it refuses.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/ClientsCommand.h"
#include "app/ClientsOutput.h"
#include "app/HeadlessScan.h"
#include "wlan/FrameBuilder.h"
#include "wlan/capture/CaptureService.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;

const Bytes kAp = testing::mac(0xa0);
const Bytes kPhone{0xda, 0xa1, 0x19, 0x00, 0x00, 0x01};
const Bytes kLaptop{0x3c, 0x22, 0xfb, 0x00, 0x00, 0x02};
const Bytes kBroadcast(6, 0xff);

// Radiotap with Flags, Rate, Channel and signal: 2437 MHz, the rate in 500 kbit/s.
Bytes radiotap(uint8_t rate500k, int8_t dbm) {
    Bytes h{0, 0, 0, 0};
    testing::put32(h, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5));
    h = h + Bytes{0, rate500k};
    testing::put16(h, 2437);
    testing::put16(h, 0x00a0);
    h.push_back(static_cast<uint8_t>(dbm));
    h[2] = static_cast<uint8_t>(h.size());
    return h;
}

// Two beacons 1.3 s apart frame the log: a phone-to-AP data frame at -55 dBm, an AP-to-phone retry
// at -30, and a laptop's probe for an SSID containing a comma, which makes the CSV quote it.
std::unique_ptr<CaptureService> smallCapture() {
    using testing::kFromDs;
    using testing::kRetry;
    using testing::kToDs;
    const Bytes beacon = testing::beaconFrame(kAp, testing::ssidElement("Office") + testing::element(3, {6}));
    const Bytes probe =
        testing::macFrame(0, 4, 0, kBroadcast, kLaptop, kBroadcast, testing::ssidElement("Home,Net"));
    std::vector<testing::Packet> packets = {
        {0, radiotap(2, -40) + beacon},
        {100'000, radiotap(108, -55) + testing::dataFrame(kToDs, kAp, kPhone, kAp, true)},
        {200'000, radiotap(48, -30) + testing::dataFrame(kFromDs | kRetry, kPhone, kAp, kAp, true)},
        {300'000, radiotap(2, -71) + probe},
        {1'300'000, radiotap(2, -40) + beacon},
    };
    // Link type 127 is the radiotap pcap link type, so each packet begins with the header built
    // above.
    auto read = readCaptureBytes(testing::pcapFile(127, packets));
    ReplayOptions options;
    options.stepWindows = true;
    return std::make_unique<CaptureService>(std::move(*read.contents), "small", options);
}

// Reports the whole log with the given format; unless the caller asks for stderr, anything written
// there fails the test.
std::string report(const std::string& format, int& status, std::string* errors = nullptr) {
    auto service = smallCapture();
    ClientsOptions options;
    options.format = format;
    options.wholeLog = true;
    std::ostringstream out, err;
    status = runClientsReport(*service, options, out, err);
    if (errors) *errors = err.str();
    else EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(ClientsCommand, WritesEachClientAndEachProbingStationAsCsv) {
    int status = 0;
    // Last-seen values count back from the final beacon at 1.3 s: the phone's last frame at 0.2 s
    // gives 1.1, the probe at 0.3 s gives 1.0. One retry in two frames gives 50.0, and the phone's
    // own frame gives -55.
    EXPECT_EQ(report("csv", status),
              clientsCsvHeader() + "\r\n" +
                  "client,02:00:00:00:00:A0,Office,6,DA:A1:19:00:00:01,1,-55,\"24, 54\",2,1,50.0,1.1,\r\n"
                  "probing,,,,3C:22:FB:00:00:02,0,-71,,1,,,1.0,\"Home,Net\"\r\n");
    EXPECT_EQ(status, 0);
}

TEST(ClientsCommand, WritesTheWholeReportAsOneJsonLine) {
    int status = 0;
    const std::string json = report("json", status);
    EXPECT_EQ(status, 0);
    for (const char* part : {
             "{\"bsses\":[{\"bssid\":\"02:00:00:00:00:A0\",\"ssid\":\"Office\",\"hidden\":false,",
             "\"clients\":[{\"mac\":\"DA:A1:19:00:00:01\",\"randomised\":true,\"rssi\":-55,\"ratesMbps\":[24,54],"
             "\"frames\":2,\"retries\":1,\"retryPct\":50.0,\"lastSeenMs\":1100}]}]",
             "\"probing\":[{\"mac\":\"3C:22:FB:00:00:02\",\"randomised\":false,\"rssi\":-71,\"ssids\":[\"Home,Net\"],"
             "\"wildcard\":false,\"probes\":1,\"lastSeenMs\":1000}]",
             "\"channels\":[{\"freq\":2437,\"ch\":6,\"frames\":5,"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }
    // The whole report is a single line ending in one newline.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
}

TEST(ClientsCommand, TableNamesTheApItsClientsAndTheChannel) {
    int status = 0;
    const std::string table = report("table", status);
    for (const char* part : {"BSSID 02:00:00:00:00:A0  Office  CH 6", "DA:A1:19:00:00:01 (ランダム)", "24, 54",
                             "3C:22:FB:00:00:02", "Home,Net", "2437"})
        EXPECT_NE(table.find(part), std::string::npos) << part << "\n" << table;
}

TEST(ClientsCommand, RefusesSourcesThatHearNoFramesAndUnknownFormats) {
    // The demo source hears no frames, so the report is refused with status 2 and the message
    // points to a capture file source.
    DemoService demo(1);
    std::ostringstream out, err;
    EXPECT_EQ(runClientsReport(demo, ClientsOptions{}, out, err), 2);
    EXPECT_NE(err.str().find("capture:FILE"), std::string::npos);
    int status = 0;
    std::string errors;
    // An unknown format writes nothing to stdout and names itself in the error.
    EXPECT_EQ(report("prometheus", status, &errors), "");
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find("prometheus"), std::string::npos);
}

TEST(ClientsCommand, ScanJsonGivesEachApItsClientsAsTheLastKey) {
    auto service = smallCapture();
    HeadlessScanOptions options;
    options.format = "json";
    // A count of 0 with no interval lets the scan run over the capture without waiting between
    // scans.
    options.count = 0;
    options.intervalMs = 0;
    std::ostringstream out, err;
    const SystemClock clock{};
    ASSERT_EQ(runHeadlessScan(*service, nullptr, options, clock, out, err), 0);
    const std::string json = out.str();
    // after the AP's last key, before its closing brace
    EXPECT_TRUE(std::regex_search(
        json, std::regex("\"lastSeenMs\":[0-9]+,\"clients\":\\[\\{\"mac\":\"DA:A1:19:00:00:01\"[^{}]*\\}\\]\\}")))
        << json;
    // a source that hears no frames keeps the JSON it had
    EXPECT_EQ(scanJson({}), "[]\n");
}

}  // namespace
}  // namespace nimbrela
