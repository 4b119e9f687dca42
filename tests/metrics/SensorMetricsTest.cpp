// One sensor's scrape: which series it holds and how they read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Diagnosis.h"
#include "metrics/SensorMetrics.h"
#include "support/ApFields.h"
#include "support/TypedValues.h"

namespace nimbrela {
namespace {

// Fixes phy, WPA2-PSK security, 80 MHz width, 1201 Mbps and the vendor, which produces the
// security and vendor labels seen in kOfficeLabels. Tests change only the fields they are about.
ApEntry ap(std::string_view bssid, std::string ssid, Band band, int32_t ch, int32_t rssi) {
    ApEntry e;
    e.bssid = testing::mac(bssid);
    e.ssid = std::move(ssid);
    e.band = band;
    e.channel = ch;
    e.rssiDbm = rssi;
    e.phy = "11ax";
    testing::setWpa2Psk(e);
    e.widthMhz = 80;
    e.maxRateMbps = 1201;
    e.vendor = "Aruba";
    return e;
}

// The sensor name becomes the sensor label on every series.
SensorMetrics sensor(std::vector<std::string> monitorTargets = {}) {
    SensorMetricsOptions options;
    options.sensorName = "floor-3";
    options.monitorTargets = std::move(monitorTargets);
    return SensorMetrics(options);
}

// The sample lines of one metric, in order.
std::vector<std::string> samples(const std::string& scrape, const std::string& name) {
    // A line counts when it starts with the name followed by "{" or a space. This keeps out
    // HELP/TYPE lines, which start with "#", and families whose names merely begin with this one.
    // rfind(…, 0) == 0 is a starts-with test.
    std::vector<std::string> out;
    size_t start = 0;
    while (start < scrape.size()) {
        size_t end = scrape.find('\n', start);
        // A last line with no newline is still read.
        if (end == std::string::npos) end = scrape.size();
        const std::string line = scrape.substr(start, end - start);
        if (line.rfind(name + "{", 0) == 0 || line.rfind(name + " ", 0) == 0) out.push_back(line);
        start = end + 1;
    }
    return out;
}

using Lines = std::vector<std::string>;

// Labels come in this order: sensor, bssid, ssid, band, channel, security, vendor. The BSSID is
// upper case and Ghz5 reads as "5G".
const std::string kOfficeLabels =
    "sensor=\"floor-3\",bssid=\"24:DE:C6:11:22:38\",ssid=\"Office\",band=\"5G\",channel=\"36\","
    "security=\"WPA2-PSK(AES)\",vendor=\"Aruba\"";

TEST(SensorMetrics, ABssReadsAsEveryFamilyWithItsLabels) {
    SensorMetrics m = sensor();
    ApEntry office = ap("24:DE:C6:11:22:38", "Office", Band::Ghz5, 36, -55);
    office.stationCount = 12;
    office.channelUtilisationPercent = 47;
    // The timestamp becomes the last-seen value and 0.004 is the scan's duration. A utilisation of
    // 47 percent is exported as the ratio 0.47.
    m.recordScan(std::vector{office}, 1765591234.5, 0.004);
    const std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_bss_signal_dbm"), Lines{"nimbrela_bss_signal_dbm{" + kOfficeLabels + "} -55"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_channel_width_mhz"),
              Lines{"nimbrela_bss_channel_width_mhz{" + kOfficeLabels + "} 80"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_stations"), Lines{"nimbrela_bss_stations{" + kOfficeLabels + "} 12"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_channel_utilization_ratio"),
              Lines{"nimbrela_bss_channel_utilization_ratio{" + kOfficeLabels + "} 0.47"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_max_rate_mbps"),
              Lines{"nimbrela_bss_max_rate_mbps{" + kOfficeLabels + "} 1201"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_last_seen_seconds"),
              Lines{"nimbrela_bss_last_seen_seconds{" + kOfficeLabels + "} 1765591234.5"});
    // Each family carries a HELP line and a TYPE gauge line.
    EXPECT_NE(scrape.find("# HELP nimbrela_bss_signal_dbm "), std::string::npos);
    EXPECT_NE(scrape.find("# TYPE nimbrela_bss_signal_dbm gauge\n"), std::string::npos);
}

// A zero width or rate counts as not announced. Stations and utilisation are never set by ap().
// Because the whole scrape is searched, even the HELP and TYPE lines of those families must be
// absent.
TEST(SensorMetrics, WhatAnApDoesNotAnnounceIsLeftOut) {
    SensorMetrics m = sensor();
    ApEntry legacy = ap("00:11:22:33:44:55", "old", Band::Ghz2_4, 6, -60);
    legacy.widthMhz = 0;
    legacy.maxRateMbps = 0;
    m.recordScan(std::vector{legacy}, 1.0, 0.0);
    const std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_bss_signal_dbm").size(), 1u);
    for (const char* name : {"nimbrela_bss_channel_width_mhz", "nimbrela_bss_stations",
                             "nimbrela_bss_channel_utilization_ratio", "nimbrela_bss_max_rate_mbps"}) {
        // The name must not appear anywhere in the scrape.
        EXPECT_EQ(scrape.find(name), std::string::npos) << name;
    }
}

// The -80 dBm open AP gets two marks, weak signal then weak security, each as its own series with
// value 1. The -50 dBm WPA2 AP gets no diagnosis series at all.
TEST(SensorMetrics, OneDiagnosisSeriesPerMarkThatIsSet) {
    SensorMetrics m = sensor();
    ApEntry weakOpen = ap("24:DE:C6:11:22:38", "Office", Band::Ghz5, 36, -80);
    // setNoRsn makes the security label read "Open".
    testing::setNoRsn(weakOpen, false);
    m.recordScan(std::vector{weakOpen, ap("24:DE:C6:11:22:39", "Fine", Band::Ghz5, 40, -50)}, 1.0, 0.0);
    const std::string labels =
        "sensor=\"floor-3\",bssid=\"24:DE:C6:11:22:38\",ssid=\"Office\",band=\"5G\",channel=\"36\","
        "security=\"Open\",vendor=\"Aruba\"";
    EXPECT_EQ(samples(m.render(), "nimbrela_bss_diagnosis"),
              (Lines{"nimbrela_bss_diagnosis{" + labels + ",mark=\"" + diagnosisMark(diag::kWeakSignal) + "\"} 1",
                     "nimbrela_bss_diagnosis{" + labels + ",mark=\"" + diagnosisMark(diag::kWeakSecurity) + "\"} 1"}));
}

TEST(SensorMetrics, SsidsAndVendorsAreEscapedInLabels) {
    SensorMetrics m = sensor();
    ApEntry e = ap("02:00:00:00:00:01", "say \"hi\" \\o/", Band::Ghz5, 36, -50);
    e.vendor = "Line\nFeed";
    m.recordScan(std::vector{e}, 1.0, 0.0);
    const Lines lines = samples(m.render(), "nimbrela_bss_signal_dbm");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ssid=\"say \\\"hi\\\" \\\\o/\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("vendor=\"Line\\nFeed\""), std::string::npos) << lines[0];
}

// The channel families reflect only the second scan. On 2.4G channel 6, b (-61) and e (-75) give a
// count of 2 and a strongest signal of -61. On 5G channel 36, c alone gives 1 and -70. An AP with
// an Unknown band is counted in no channel, and 2.4G sorts before 5G.
TEST(SensorMetrics, ChannelsCountTheLastScanPerBandAndChannel) {
    SensorMetrics m = sensor();
    ApEntry outside = ap("02:00:00:00:00:09", "x", Band::Unknown, 0, -30);
    m.recordScan(std::vector{ap("02:00:00:00:00:01", "a", Band::Ghz5, 36, -50),
                             ap("02:00:00:00:00:02", "b", Band::Ghz2_4, 6, -60),
                             ap("02:00:00:00:00:03", "c", Band::Ghz5, 36, -70),
                             ap("02:00:00:00:00:04", "d", Band::Ghz6, 37, -65),
                             ap("02:00:00:00:00:05", "e", Band::Ghz2_4, 11, -80), outside},
                 1.0, 0.0);
    // The next scan hears less; the channels show only it.
    m.recordScan(std::vector{ap("02:00:00:00:00:03", "c", Band::Ghz5, 36, -70),
                             ap("02:00:00:00:00:02", "b", Band::Ghz2_4, 6, -61),
                             ap("02:00:00:00:00:05", "e", Band::Ghz2_4, 6, -75)},
                 2.0, 0.0);
    const std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_channel_bss"),
              (Lines{"nimbrela_channel_bss{sensor=\"floor-3\",band=\"2.4G\",channel=\"6\"} 2",
                     "nimbrela_channel_bss{sensor=\"floor-3\",band=\"5G\",channel=\"36\"} 1"}));
    EXPECT_EQ(samples(scrape, "nimbrela_channel_strongest_signal_dbm"),
              (Lines{"nimbrela_channel_strongest_signal_dbm{sensor=\"floor-3\",band=\"2.4G\",channel=\"6\"} -61",
                     "nimbrela_channel_strongest_signal_dbm{sensor=\"floor-3\",band=\"5G\",channel=\"36\"} -70"}));
    // The BSSs themselves stay a while after they were last heard.
    EXPECT_EQ(samples(scrape, "nimbrela_bss_signal_dbm").size(), 6u);
    EXPECT_EQ(samples(scrape, "nimbrela_scan_bss"), Lines{"nimbrela_scan_bss{sensor=\"floor-3\"} 3"});
}

// The adapter's own measure per channel frequency; a channel the driver gives
// no busy time or noise for has no sample, and the families stay out without any.
TEST(SensorMetrics, ChannelBusyAndNoisePerFrequency) {
    SensorMetrics m = sensor();
    // Before any survey, both families are absent, HELP and TYPE lines included.
    EXPECT_EQ(m.render().find("nimbrela_channel_busy_ratio"), std::string::npos);
    EXPECT_EQ(m.render().find("nimbrela_channel_noise_dbm"), std::string::npos);
    // Each entry holds a frequency, a busy ratio, a further value and a noise level. 5180 has no
    // busy ratio and 5955 has no noise, so each is missing from one family. The third field
    // appears in neither family.
    m.recordChannelBusy({{2412, 0.25, 0.3, -91}, {5180, std::nullopt, std::nullopt, -95}, {5955, 0.5, 0.5, std::nullopt}});
    const std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_channel_busy_ratio"),
              (Lines{"nimbrela_channel_busy_ratio{sensor=\"floor-3\",freq=\"2412\"} 0.25",
                     "nimbrela_channel_busy_ratio{sensor=\"floor-3\",freq=\"5955\"} 0.5"}));
    EXPECT_EQ(samples(scrape, "nimbrela_channel_noise_dbm"),
              (Lines{"nimbrela_channel_noise_dbm{sensor=\"floor-3\",freq=\"2412\"} -91",
                     "nimbrela_channel_noise_dbm{sensor=\"floor-3\",freq=\"5180\"} -95"}));
    EXPECT_NE(scrape.find("# TYPE nimbrela_channel_busy_ratio gauge\n"), std::string::npos);
    // An empty survey clears the earlier samples.
    m.recordChannelBusy({});  // the next survey had nothing: nothing stale stays
    EXPECT_TRUE(samples(m.render(), "nimbrela_channel_busy_ratio").empty());
}

// The scan counter reads 0 before any scan, while the duration gauge is absent until a scan has
// happened.
TEST(SensorMetrics, ScannerCountsScansRefusalsAndTheLastScan) {
    SensorMetrics m = sensor();
    std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_scans_total"), Lines{"nimbrela_scans_total{sensor=\"floor-3\"} 0"});
    EXPECT_TRUE(samples(scrape, "nimbrela_scan_duration_seconds").empty()) << "no scan yet";

    m.recordScan(std::vector{ap("02:00:00:00:00:01", "a", Band::Ghz5, 36, -50)}, 100.0, 0.25);
    // Passing false counts a failed request and true does not, so one failure is counted.
    m.recordScanRequest(false);
    m.recordScan({}, 110.5, 0.125);
    m.recordScanRequest(true);
    scrape = m.render();
    // The counters add up across scans, while duration, BSS count and timestamp show only the last
    // scan. nimbrela_bss_series still holds the BSS from the first scan.
    EXPECT_EQ(samples(scrape, "nimbrela_scans_total"), Lines{"nimbrela_scans_total{sensor=\"floor-3\"} 2"});
    EXPECT_EQ(samples(scrape, "nimbrela_scan_requests_failed_total"),
              Lines{"nimbrela_scan_requests_failed_total{sensor=\"floor-3\"} 1"});
    EXPECT_EQ(samples(scrape, "nimbrela_scan_duration_seconds"),
              Lines{"nimbrela_scan_duration_seconds{sensor=\"floor-3\"} 0.125"});
    EXPECT_EQ(samples(scrape, "nimbrela_scan_bss"), Lines{"nimbrela_scan_bss{sensor=\"floor-3\"} 0"});
    EXPECT_EQ(samples(scrape, "nimbrela_last_scan_timestamp_seconds"),
              Lines{"nimbrela_last_scan_timestamp_seconds{sensor=\"floor-3\"} 110.5"});
    EXPECT_EQ(samples(scrape, "nimbrela_bss_series"), Lines{"nimbrela_bss_series{sensor=\"floor-3\"} 1"});
}

// With maxBss = 1, two of the three BSSs get no series and the left-out counter reads 2. Which one
// is kept is not checked.
TEST(SensorMetrics, TheBssLimitIsReportedWithWhatItLeftOut) {
    SensorMetricsOptions options;
    options.sensorName = "s";
    options.limits.maxBss = 1;
    SensorMetrics m(options);
    m.recordScan(std::vector{ap("02:00:00:00:00:01", "a", Band::Ghz5, 36, -50),
                             ap("02:00:00:00:00:02", "b", Band::Ghz5, 40, -60),
                             ap("02:00:00:00:00:03", "c", Band::Ghz5, 44, -70)},
                 1.0, 0.0);
    const std::string scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_bss_signal_dbm").size(), 1u);
    EXPECT_EQ(samples(scrape, "nimbrela_bss_left_out_total"), Lines{"nimbrela_bss_left_out_total{sensor=\"s\"} 2"});
    // The channels still count every BSS heard.
    EXPECT_EQ(samples(scrape, "nimbrela_channel_bss").size(), 3u);
}

TEST(SensorMetrics, MonitorTargetsSayWhetherTheLastScanHeardThem) {
    // Targets are matched case-insensitively and duplicates collapse, so three entries give two
    // series. They appear in upper case in first-seen order.
    SensorMetrics m = sensor({"24:de:c6:11:22:38", "02:00:00:00:00:99", "24:DE:C6:11:22:38"});
    EXPECT_TRUE(samples(m.render(), "nimbrela_monitor_target_heard").empty()) << "nothing to say before a scan";
    m.recordScan(std::vector{ap("24:DE:C6:11:22:38", "Office", Band::Ghz5, 36, -55)}, 1.0, 0.0);
    EXPECT_EQ(samples(m.render(), "nimbrela_monitor_target_heard"),
              (Lines{"nimbrela_monitor_target_heard{sensor=\"floor-3\",bssid=\"24:DE:C6:11:22:38\"} 1",
                     "nimbrela_monitor_target_heard{sensor=\"floor-3\",bssid=\"02:00:00:00:00:99\"} 0"}));
    // An empty scan turns a heard target back to 0.
    m.recordScan({}, 2.0, 0.0);
    EXPECT_EQ(samples(m.render(), "nimbrela_monitor_target_heard")[0],
              "nimbrela_monitor_target_heard{sensor=\"floor-3\",bssid=\"24:DE:C6:11:22:38\"} 0");
}

TEST(SensorMetrics, LinkWhileConnectedAndAfterItDropped) {
    SensorMetrics m = sensor();
    EXPECT_TRUE(samples(m.render(), "nimbrela_link_connected").empty()) << "no poll yet";

    ConnInfo up;
    up.connected = true;
    up.bssid = "24:DE:C6:11:22:38";
    up.rssi = -58;
    up.rxRate = 866.7;
    up.txRate = 780;
    LinkStats stats;
    stats.valid = true;
    stats.txFrames = 1200;
    stats.rxFrames = 3400;
    stats.txRetries = 56;
    stats.txFailed = 7;
    // Zero is still exported as a decrypt-failure count. Only the replay family stays out.
    stats.decryptFails = 0;  // no replay count: that family is left out
    // The last two arguments become the roam and dropout counters.
    m.recordLink(up, stats, 3, 1);
    std::string scrape = m.render();
    const std::string s = "{sensor=\"floor-3\"}";
    EXPECT_EQ(samples(scrape, "nimbrela_link_connected"), Lines{"nimbrela_link_connected" + s + " 1"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_info"),
              Lines{"nimbrela_link_info{sensor=\"floor-3\",bssid=\"24:DE:C6:11:22:38\"} 1"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_signal_dbm"), Lines{"nimbrela_link_signal_dbm" + s + " -58"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_receive_rate_mbps"),
              Lines{"nimbrela_link_receive_rate_mbps" + s + " 866.7"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_transmit_rate_mbps"),
              Lines{"nimbrela_link_transmit_rate_mbps" + s + " 780"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_roams_total"), Lines{"nimbrela_link_roams_total" + s + " 3"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_dropouts_total"), Lines{"nimbrela_link_dropouts_total" + s + " 1"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_frames_transmitted_total"),
              Lines{"nimbrela_link_frames_transmitted_total" + s + " 1200"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_frames_received_total"),
              Lines{"nimbrela_link_frames_received_total" + s + " 3400"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_transmit_retries_total"),
              Lines{"nimbrela_link_transmit_retries_total" + s + " 56"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_transmit_failures_total"),
              Lines{"nimbrela_link_transmit_failures_total" + s + " 7"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_decrypt_failures_total"),
              Lines{"nimbrela_link_decrypt_failures_total" + s + " 0"});
    EXPECT_TRUE(samples(scrape, "nimbrela_link_tkip_replays_total").empty());

    // A disconnected ConnInfo with invalid stats turns connected to 0 and removes the link's
    // gauges, info and frame counters. The roam counter stays, because 3 is passed again.
    m.recordLink(ConnInfo{}, LinkStats{}, 3, 1);
    scrape = m.render();
    EXPECT_EQ(samples(scrape, "nimbrela_link_connected"), Lines{"nimbrela_link_connected" + s + " 0"});
    EXPECT_EQ(samples(scrape, "nimbrela_link_roams_total"), Lines{"nimbrela_link_roams_total" + s + " 3"});
    for (const char* gone : {"nimbrela_link_info", "nimbrela_link_signal_dbm", "nimbrela_link_receive_rate_mbps",
                             "nimbrela_link_frames_transmitted_total"}) {
        EXPECT_TRUE(samples(scrape, gone).empty()) << gone;
    }
}

}  // namespace
}  // namespace nimbrela
