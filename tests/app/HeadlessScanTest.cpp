/*
 * These tests drive runHeadlessScan against a recording fake WLAN service. They check the CSV,
 * JSON, table and Prometheus outputs, sorting, count, interval, exhaustion, follow mode and
 * refused scan requests. They also call the formatters scanJson, scanTable, csvLine and
 * displayWidth directly on ApEntry values, and run the built program on bad command lines. ScanRun
 * bundles the fake with three APs, the options, a fixed clock and captured streams. Its sleep hook
 * records each requested pause instead of waiting, so intervals are checked without time passing.
 * RecordingService appends each scan request and list read to calls, so tests can assert the order
 * in which a cycle refreshes and then asks for the next scan.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/HeadlessScan.h"
#include "common/Clock.h"
#include "support/ProgramRun.h"
#include "common/CsvLine.h"
#include "support/WallTimeAt.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// A fake that logs the order of the calls and may run dry after some scans.
class RecordingService : public FakeWlanService {
public:
    // One entry is appended per call, in call order; a plain counted cycle adds "list;scan;".
    std::string calls;
    int scansUntilExhausted = -1;      // -1: never
    std::function<void()> onList;      // after each list read
    bool noticesAreNewResults = true;  // else notices of something else (a scan started)

    // The count goes down only while it is positive, so -1 never reaches 0 and never makes
    // exhausted() true. Starting from 4, the source runs dry after the fourth request.
    WlanError scan(WlanHandle h, const Guid& g) override {
        calls += "scan;";
        if (scansUntilExhausted > 0) --scansUntilExhausted;
        return FakeWlanService::scan(h, g);
    }
    WlanError getNetworkBssList(WlanHandle h, const Guid& g, Buffer& out) override {
        calls += "list;";
        // The hook runs before the real list read, so a notice it writes is already pending when
        // the read returns.
        if (onList) onList();
        return FakeWlanService::getNetworkBssList(h, g, out);
    }
    // The base is called first, so its ready flag is consumed even when the notice is then
    // reported as being of something else.
    bool takeResultsReady() override { return FakeWlanService::takeResultsReady() && noticesAreNewResults; }
    bool exhausted() const override { return scansUntilExhausted == 0; }
};

BssFields bss(const std::string& ssid, uint8_t last, int32_t rssi, uint32_t khz) {
    BssFields b;
    b.ssid.assign(ssid.begin(), ssid.end());
    b.bssid = {0x02, 0x00, 0x5E, 0x10, 0x20, last};
    b.rssiDbm = rssi;
    // For example, -70 dBm gives 60, which is the last CSV column of lab's row.
    b.linkQuality = static_cast<uint32_t>(2 * (rssi + 100));
    b.centerFrequencyKhz = khz;
    b.phyType = kPhyVht;
    return b;
}

struct ScanRun {
    RecordingService service;
    HeadlessScanOptions options;
    // The fixed time makes every CSV row carry the same stamp, so the expected rows can be written
    // out literally.
    const FakeClock clock{wallTimeAt(2026, 3, 4, 5, 6, 7)};
    std::ostringstream out, err;
    std::vector<int> sleeps;

    ScanRun() {
        service.interfaces = encodeInterfaceList({{Guid{1}, u"wlan0", kStateConnected}});
        // The CSV rows place 2412000 kHz as 2.4G channel 1, 5180000 as 5G channel 36 and 5955000
        // as 6G channel 1. The comma in My,Net exercises quoting, and the wide name exercises
        // column width.
        service.bssList = encodeBssList(
            {bss("lab", 1, -70, 2412000), bss("My,Net", 2, -45, 5180000), bss("会議室", 3, -70, 5955000)});
        options.count = 1;
        options.intervalMs = 0;
        // Each requested pause is recorded instead of slept, so the tests can compare exact pause
        // lengths.
        options.sleep = [this](int ms) { sleeps.push_back(ms); };
    }
    int run() { return runHeadlessScan(service, nullptr, options, clock, out, err); }
};

TEST(HeadlessScan, CsvPrintsTheHeaderOnceThenTheSortedScans) {
    ScanRun r;
    r.options.format = "csv";
    r.options.count = 2;
    ASSERT_EQ(r.run(), 0);
    const std::string scan =
        "2026/03/04 05:06:07,\"My,Net\",,02:00:5E:10:20:02,5G,36,0,0,Open,-1,-1,0,102,-,0:00:00,,0,-,,11ac,-45,100\r\n"
        "2026/03/04 05:06:07,lab,,02:00:5E:10:20:01,2.4G,1,0,0,Open,-1,-1,0,102,-,0:00:00,,0,-,,11ac,-70,60\r\n"
        "2026/03/04 05:06:07,会議室,,02:00:5E:10:20:03,6G,1,0,0,Open,-1,-1,0,102,-,0:00:00,,0,-,,11ac,-70,60\r\n";
    // The header is printed once for both scans. My,Net is quoted because it holds a comma.
    EXPECT_EQ(r.out.str(), std::string(scanCsvHeader()) + "\r\n" + scan + scan);
    EXPECT_EQ(r.err.str(), "");
    // Each cycle refreshes first, then asks for the next scan.
    EXPECT_EQ(r.service.calls, "list;scan;list;scan;");
    EXPECT_EQ(r.service.openHandles(), 0);
}

TEST(HeadlessScan, SortPrintsEachScanByTheKeyAndReverseTurnsItRound) {
    // ssidsOf() collects the ssid values in the order they appear in the JSON.
    const auto ssidsOf = [](const std::string& json) {
        std::vector<std::string> out;
        const std::regex ssid("\"ssid\":\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(json.begin(), json.end(), ssid); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
        return out;
    };
    struct Case {
        const char* key;
        bool reverse;
        std::vector<std::string> ssids;
    };
    const Case cases[] = {
        {"", false, {"My,Net", "lab", "会議室"}},
        {"ssid", false, {"My,Net", "lab", "会議室"}},
        {"ssid", true, {"会議室", "lab", "My,Net"}},
        // lab and 会議室 share channel 1: they keep their order of signal either way
        {"ch", false, {"lab", "会議室", "My,Net"}},
        {"ch", true, {"My,Net", "lab", "会議室"}},
        {"rssi", true, {"lab", "会議室", "My,Net"}},
    };
    for (const Case& c : cases) {
        ScanRun r;
        r.options.format = "json";
        r.options.sortKey = c.key;
        r.options.reverse = c.reverse;
        ASSERT_EQ(r.run(), 0);
        EXPECT_EQ(ssidsOf(r.out.str()), c.ssids) << c.key << (c.reverse ? " reversed" : "");
    }
}

// A failing list read yields empty scans. CSV still prints its header once, and one JSON scan
// prints as an empty array.
TEST(HeadlessScan, EmptyScansPrintNoRows) {
    ScanRun r;
    r.options.format = "csv";
    r.service.bssListStatus = WlanError::Generic;
    r.options.count = 3;
    ASSERT_EQ(r.run(), 0);
    EXPECT_EQ(r.out.str(), std::string(scanCsvHeader()) + "\r\n");

    ScanRun j;
    j.options.format = "json";
    j.service.bssListStatus = WlanError::Generic;
    ASSERT_EQ(j.run(), 0);
    EXPECT_EQ(j.out.str(), "[]\n");
}

TEST(HeadlessScan, ARefusedScanRequestIsReportedOnceAndTheCachedListStillPrints) {
    const std::string notice = "nimbrela: スキャン要求が受け付けられませんでした。保持されている結果を使います";
    struct Case {
        const char* sourceText;  // what the source said about the refusal
        std::string reported;
    };
    const Case cases[] = {
        {"", notice + "\n"},
        {"nimbrela-scan-helper に CAP_NET_ADMIN が与えられていません: Operation not permitted",
         notice + " (理由: nimbrela-scan-helper に CAP_NET_ADMIN が与えられていません: Operation not permitted)\n"},
    };
    for (const Case& c : cases) {
        ScanRun r;
        r.options.format = "csv";
        r.service.scanStatus = WlanError::AccessDenied;
        r.service.errorText = c.sourceText;
        r.options.count = 3;
        ASSERT_EQ(r.run(), 0);
        const std::string out = r.out.str();
        // There is one header line and three scans of three cached APs each, so 1 + 9 = 10 lines,
        // while the notice on standard error appears only once.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 3 * 3);
        EXPECT_EQ(r.err.str(), c.reported);
    }
}

TEST(HeadlessScan, JsonGivesOneArrayPerScanWithTheRecordFields) {
    ScanRun r;
    r.options.format = "json";
    BssFields odd = bss("a\"b\\c", 9, -50, 2437000);
    odd.ssid.push_back(0x01);  // becomes "." in the name
    r.service.bssList = encodeBssList({odd, bss("x", 1, -80, 2412000)});
    r.options.count = 2;
    ASSERT_EQ(r.run(), 0);
    const std::string out = r.out.str();
    const std::string first = out.substr(0, out.find('\n') + 1);
    // With two identical scans, the output is the first line repeated.
    EXPECT_EQ(out, first + first);
    // The quote and the backslash in the SSID must come out escaped as \" and \\.
    EXPECT_EQ(first.rfind("[{\"ssid\":\"a\\\"b\\\\c.\",\"bssid\":\"02:00:5E:10:20:09\",\"band\":\"2.4G\",\"ch\":6,"
                          "\"phy\":\"11ac\",\"rssi\":-50,\"quality\":100,",
                          0),
              0u)
        << first;
    // This source keeps no clock: no AP has an age.
    const std::string end = "\"connected\":false,\"mldAddress\":null,\"lastSeenMs\":null}]\n";
    EXPECT_EQ(first.substr(first.size() - end.size()), end);
    // The keys are the record's field names, in its order, in every object.
    std::string keys;
    const std::regex key("\"([A-Za-z]+)\":");
    for (auto it = std::sregex_iterator(first.begin(), first.end(), key); it != std::sregex_iterator(); ++it) {
        keys += (*it)[1].str() + " ";
    }
    const std::string fields =
        "ssid bssid band ch phy rssi quality width bssColor staCount chUtil sec ciphers akms pmf maxRate vendor "
        "beacon capInfo uptime country eirp roam meshId chSpan ieCap connected mldAddress lastSeenMs ";
    // The same keys appear twice, once for each of the two APs in the scan.
    EXPECT_EQ(keys, fields + fields);
}

TEST(HeadlessScan, JsonAndTableSayHowLongAgoEachApWasHeard) {
    ScanRun r;
    r.options.format = "json";
    BssFields recent = bss("recent", 1, -50, 2412000);
    recent.hostTimestamp = 1'000'000'000;
    BssFields older = bss("older", 2, -60, 2412000);
    // The gap is 123450000 units of 100 ns, which is 12345 ms. That is the expected lastSeenMs,
    // while recent, stamped at clockNow, gives 0.
    older.hostTimestamp = 1'000'000'000 - 123'450'000;  // 12.345 s earlier, in 100 ns units
    r.service.bssList = encodeBssList({recent, older});
    r.service.clockNow = 1'000'000'000;
    ASSERT_EQ(r.run(), 0);
    const std::string out = r.out.str();
    EXPECT_NE(out.find("\"ssid\":\"recent\""), std::string::npos);
    EXPECT_NE(out.find("\"lastSeenMs\":0}"), std::string::npos) << out;
    EXPECT_NE(out.find("\"lastSeenMs\":12345}"), std::string::npos) << out;

    ScanRun t;
    t.options.format = "table";
    t.service.bssList = encodeBssList({recent, older});
    t.service.clockNow = 1'000'000'000;
    ASSERT_EQ(t.run(), 0);
    const std::string table = t.out.str();
    EXPECT_NE(table.find("最終受信"), std::string::npos) << table;
    // The table shows the same 12.345 s as 12 seconds.
    EXPECT_NE(table.find("12秒"), std::string::npos) << table;
}

TEST(HeadlessScan, JsonEscapesControlsAndBrokenText) {
    ApEntry e;
    e.ssid = "tab\there";
    e.vendor =
        "bad\xFF"
        "byte";
    // The length-taking constructor keeps the embedded NUL, which a plain C string would stop at.
    e.meshId = std::string("nul\0x", 5);
    e.connected = true;
    const std::string json = scanJson({e});
    EXPECT_NE(json.find("\"ssid\":\"tab\\there\""), std::string::npos);
    // The invalid byte must come out as the UTF-8 replacement character, so the JSON stays valid
    // text.
    EXPECT_NE(json.find("\"vendor\":\"bad\xEF\xBF\xBD"
                        "byte\""),
              std::string::npos);
    EXPECT_NE(json.find("\"meshId\":\"nul\\u0000x\""), std::string::npos);
    EXPECT_NE(json.find("\"connected\":true,\"mldAddress\":null,"), std::string::npos);
}

// A Wi-Fi 7 radio names its device in JSON; the table counts the device's links.
TEST(HeadlessScan, Wifi7LinksNameTheirDevice) {
    ApEntry link;
    link.ssid = "seven";
    link.mldAddress = MacAddress(0x02, 0x09, 0x5B, 0x70, 0x80, 0x90);
    ApEntry other = link;
    other.ssid = "other";
    other.mldAddress.reset();
    EXPECT_NE(scanJson({link}).find("\"mldAddress\":\"02:09:5B:70:80:90\","), std::string::npos);
    // Two links of the same device and one AP without a device are passed, so the table has a
    // heading line and three rows.
    const std::string table = scanTable({link, link, other});
    std::vector<std::string> lines;
    for (size_t at = 0; at < table.size();) {
        const size_t end = table.find('\n', at);
        lines.push_back(table.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    // The link count stands just before the (here empty) IE column; the age
    // (unknown here: "-") ends each line.
    EXPECT_NE(lines[0].find("リンク  IE能力"), std::string::npos) << lines[0];
    // beforeAge() strips the trailing unknown-age "-" and the padding, which leaves the link count
    // as the last token.
    const auto beforeAge = [](std::string line) {
        if (line.ends_with("-")) line.pop_back();
        while (line.ends_with(" ")) line.pop_back();
        return line;
    };
    EXPECT_TRUE(beforeAge(lines[1]).ends_with(" 2")) << lines[1];
    EXPECT_TRUE(beforeAge(lines[2]).ends_with(" 2")) << lines[2];
    // An AP without a device shows "-" instead of a count.
    EXPECT_TRUE(beforeAge(lines[3]).ends_with(" -")) << lines[3];
}

TEST(HeadlessScan, JsonListsEveryCipherAndAkmByName) {
    ApEntry e;
    e.rsnSuites.pairwise = {suiteSelector(kIeee80211Oui, 4), suiteSelector(kIeee80211Oui, 9)};
    e.rsnSuites.akms = {suiteSelector(kIeee80211Oui, 2), suiteSelector(kIeee80211Oui, 8)};
    e.rsnSuites.pmf = Pmf::Capable;
    // A default ApEntry has no signal reading and no suites, so it gives a null rssi, empty lists
    // and pmf "off".
    const std::string json = scanJson({e, ApEntry{}});
    EXPECT_NE(json.find("\"rssi\":null,"), std::string::npos) << json;  // no reading
    EXPECT_NE(json.find("\"ciphers\":[\"CCMP-128\",\"GCMP-256\"],\"akms\":[\"PSK\",\"SAE\"],\"pmf\":\"capable\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"ciphers\":[],\"akms\":[],\"pmf\":\"off\""), std::string::npos) << json;
}

TEST(HeadlessScan, OnlyTheCsvGuardsTextsASpreadsheetWouldRun) {
    ApEntry e;
    e.ssid = "=HYPERLINK(\"http://x.example/\")";
    e.meshId = "@mesh";
    e.rssiDbm = -60;
    // Only CSV guards a text that begins with =. It prefixes a quote, wraps the field in quotes
    // and doubles the quotes inside.
    EXPECT_NE(csvLine(e, "2026/03/04 05:06:07").find(",\"'=HYPERLINK(\"\"http://x.example/\"\")\","),
              std::string::npos);
    // JSON and the table keep the text as received.
    const std::string json = scanJson({e});
    EXPECT_NE(json.find("\"ssid\":\"=HYPERLINK(\\\"http://x.example/\\\")\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"meshId\":\"@mesh\""), std::string::npos);
    const std::string table = scanTable({e});
    EXPECT_NE(table.find("\n=HYPERLINK(\"http://x.example/\")"), std::string::npos) << table;
    EXPECT_NE(table.find(" @mesh"), std::string::npos) << table;
}

TEST(HeadlessScan, TableColumnsLineUpWithWideCharacters) {
    ScanRun r;
    r.options.format = "table";
    ASSERT_EQ(r.run(), 0);
    std::istringstream lines(r.out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "# スキャン 1  2026/03/04 05:06:07  3 AP");
    std::vector<size_t> bssidColumns;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        // The column heading row is found by "BSSID", and each AP row by the shared BSSID prefix.
        const size_t at = line.find(rows.empty() ? "BSSID" : "02:00:5E");
        ASSERT_NE(at, std::string::npos) << line;
        // Display width, not byte length, must agree across rows, because the wide name takes more
        // bytes per column than ASCII.
        bssidColumns.push_back(displayWidth(line.substr(0, at)));
        rows.push_back(line);
    }
    // The rows are the column heading plus three APs; the "# スキャン" line was read before the loop.
    ASSERT_EQ(rows.size(), 4u);
    for (size_t c : bssidColumns) EXPECT_EQ(c, bssidColumns[0]);
    EXPECT_EQ(rows[1].rfind("My,Net", 0), 0u);
    EXPECT_EQ(rows[3].rfind("会議室", 0), 0u);
}

TEST(HeadlessScan, DisplayWidthCountsWideCharactersTwice) {
    const std::pair<const char*, size_t> cases[] = {
        {"", 0},     {"abc", 3},       {"会議室", 6}, {"ｱｲ", 2},  // halfwidth katakana
        {"ＡＢ", 4}, {"e\xCC\x81", 1}, {"\xFF", 1},   {"(ステルス)", 10}, {"한국", 4}, {"\xF0\x9F\x98\x80", 2},
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(displayWidth(text), width) << text;
}

TEST(HeadlessScan, CountIntervalAndExhaustion) {
    {
        ScanRun r;
        r.options.format = "json";
        r.options.count = 3;
        r.options.intervalMs = 250;
        ASSERT_EQ(r.run(), 0);
        // Three scans sleep only between them, so there are two pauses of 250 ms and none after
        // the last scan.
        EXPECT_EQ(r.sleeps, (std::vector<int>{250, 250}));
        EXPECT_EQ(r.service.calls, "list;scan;list;scan;list;scan;");
    }
    {
        // --count 0 runs until the source says it has nothing more.
        ScanRun r;
        r.options.format = "json";
        r.options.count = 0;
        // The fake reports exhaustion after its fourth scan request, which ends an unlimited run
        // at four cycles. With interval 0, the sleep hook is never called.
        r.service.scansUntilExhausted = 4;
        ASSERT_EQ(r.run(), 0);
        EXPECT_EQ(r.service.calls, "list;scan;list;scan;list;scan;list;scan;");
        EXPECT_TRUE(r.sleeps.empty());
    }
}

// --follow: a source that announces new results is printed at each notice
// without a scan request of its own; notices of anything else leave the wait
// to the interval, which asks for the next scan; a source without notices is
// read at the interval as before, and says so.
TEST(HeadlessScan, FollowPrintsAtEachNoticeOfNewResults) {
    struct Case {
        const char* what;
        bool notices;     // the source has a results-ready descriptor
        bool newResults;  // its notices are of new results
        int intervalMs;
        std::string calls;
        int reportedTimes;  // lines saying how long after the notice a scan was out
    };
    // In the first case, a single scan request starts the run, and each later print comes from a
    // notice alone: "list;scan;list;list;". The two notice-driven prints each report their
    // latency.
    const Case cases[] = {
        {"every notice is printed at once", true, true, 60000, "list;scan;list;list;", 2},
        {"other notices wait for the interval", true, false, 30, "list;scan;list;scan;list;scan;", 0},
        {"a polled source", false, false, 250, "list;scan;list;scan;list;scan;", 0},
    };
    for (const Case& c : cases) {
        ScanRun r;
        int fds[2];
        // The pipe is non-blocking, and a byte is written to it on every list read to stand for
        // the kernel's notice.
        ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
        // Each list read is followed by a notice, as when the kernel's scan ends.
        r.service.onList = [&] { EXPECT_EQ(::write(fds[1], "x", 1), 1); };
        // Only a source with notices gets the read end as its results-ready descriptor.
        if (c.notices) r.service.readyFd = fds[0];
        r.service.noticesAreNewResults = c.newResults;
        r.options.format = "json";
        r.options.count = 3;
        r.options.intervalMs = c.intervalMs;
        r.options.follow = true;
        ASSERT_EQ(r.run(), 0) << c.what;
        EXPECT_EQ(r.service.calls, c.calls) << c.what;
        const std::string err = r.err.str();
        int reported = 0;
        // This counts the latency lines on standard error, stepping past each match.
        for (size_t at = 0; (at = err.find("新しい結果の通知から出力まで", at)) != std::string::npos; ++at) ++reported;
        EXPECT_EQ(reported, c.reportedTimes) << c.what << ": " << err;
        const std::string out = r.out.str();
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << c.what;
        EXPECT_EQ(err.find("知らせません") != std::string::npos, !c.notices) << c.what;
        // With a descriptor, the wait never goes through the sleep hook; a polled source sleeps
        // twice between its three scans.
        EXPECT_EQ(r.sleeps.size(), c.notices ? 0u : 2u) << c.what;
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

// The counters sum over both scans: two scans, and two failed requests because every request was
// refused. There is one signal series for each of the three APs.
TEST(HeadlessScan, PrometheusPrintsOneScrapeAfterTheLastScan) {
    ScanRun r;
    r.options.format = "prometheus";
    r.options.count = 2;
    r.options.sensor.sensorName = "lab";
    r.service.scanStatus = WlanError::AccessDenied;
    ASSERT_EQ(r.run(), 0);
    EXPECT_EQ(r.service.calls, "list;scan;list;scan;");
    const std::string out = r.out.str();
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("# TYPE nimbrela_scans_total counter\n"), 1u);
    EXPECT_EQ(count("nimbrela_scans_total{sensor=\"lab\"} 2\n"), 1u);
    EXPECT_EQ(count("nimbrela_scan_requests_failed_total{sensor=\"lab\"} 2\n"), 1u);
    EXPECT_EQ(count("\nnimbrela_bss_signal_dbm{"), 3u);
    EXPECT_EQ(count("nimbrela_bss_last_seen_seconds{sensor=\"lab\",bssid=\"02:00:5E:10:20:03\",ssid=\"会議室\","), 1u);
    EXPECT_NE(r.err.str().find("スキャン要求が受け付けられませんでした"), std::string::npos);
}

TEST(HeadlessScan, NoAdapterIsAnError) {
    ScanRun r;
    r.service.interfaces = encodeInterfaceList({});
    r.options.format = "csv";
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(r.out.str(), "");
    EXPECT_NE(r.err.str().find("アダプタ"), std::string::npos);
    // With no adapter, the run ends before any list read or scan request.
    EXPECT_EQ(r.service.calls, "");
}

// ---------------------------------------------------------------------------
// The program itself

TEST(Program, BadCommandLinesFailClearlyAndTouchNothing) {
    namespace fs = std::filesystem;
    // Each bad command line must exit non-zero, print nothing on standard output, name its fault
    // on standard error and leave the data directory empty.
    const testing::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directory(data);
    const auto runProgram = [&](const std::string& arguments) {
        return testing::runProgram(testing::builtProgram("app/nimbrela-headless") + " " + arguments, scratch);
    };
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"scan --bogus", "--bogus"},
        {"scan --source wifi", "wifi"},
        {"scan --source capture:/nonexistent/survey.pcapng", "nimbrela:"},
        {"scan --format xml", "xml"},
        {"scan --count -1", "--count"},
        {"scan --interval soon", "--interval"},
        {"scan --source", "--source"},
        {"frobnicate", "frobnicate"},
        {"report --count 3", "--count"},
        {"serve --listen localhost:9877", "--listen"},
        {"serve --listen 127.0.0.1", "--listen"},
        {"serve --interval 50", "--interval"},
        {"serve --stale-scans 0", "--stale-scans"},
        {"serve --max-bss -1", "--max-bss"},
        {"serve --name", "--name"},
    };
    for (const Case& c : cases) {
        const testing::ProgramRun o = runProgram(std::string(c.arguments) + " --data-dir " + data.string());
        EXPECT_NE(o.status, 0) << c.arguments;
        EXPECT_EQ(o.out, "") << c.arguments;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.arguments << ": " << o.err;
        EXPECT_TRUE(fs::is_empty(data)) << c.arguments;
    }
    // One scrape of the demo for node_exporter's textfile collector; nothing is written.
    const testing::ProgramRun scrape =
        runProgram("scan --source demo --format prometheus --name floor-2 --data-dir " + data.string());
    EXPECT_EQ(scrape.status, 0) << scrape.err;
    size_t bssSeries = 0;
    for (size_t at = scrape.out.find("\nnimbrela_bss_signal_dbm{sensor=\"floor-2\","); at != std::string::npos;
         at = scrape.out.find("\nnimbrela_bss_signal_dbm{sensor=\"floor-2\",", at + 1)) {
        ++bssSeries;
    }
    // The demo environment is expected to yield at least 40 BSS signal series, all tagged with the
    // --name given.
    EXPECT_GE(bssSeries, 40u);
    EXPECT_TRUE(fs::is_empty(data));

    const testing::ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("scan"), std::string::npos);
}

}  // namespace
}  // namespace nimbrela
