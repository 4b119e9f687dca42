// The monitor CSV: rows, header, file name, switching on and off, and
// failures that drop a batch silently.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "monitor/MonitorCsv.h"
#include "scan/MemorySettings.h"
#include "support/TempFolder.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

MonitorSlot slotOf(const std::string& ssid, const std::string& bssid, int32_t ch, int32_t rssi, bool in) {
    MonitorSlot s;
    s.ssid = ssid;
    s.bssid = bssid;
    s.ch = ch;
    s.rssi = rssi;
    s.inRange = in;
    return s;
}

// Columns are time, SSID, BSSID, channel, RSSI and status. A field with a comma or quote is
// wrapped in quotes with its quotes doubled.
TEST(MonitorCsvRow, FieldsQuotingAndStatus) {
    const std::string t = "2025/01/31 14:03:27";
    struct Case {
        MonitorSlot slot;
        const char* row;
    };
    const Case cases[] = {
        {slotOf("Office", "AA:BB:CC:DD:EE:01", 36, -61, true),
         "2025/01/31 14:03:27,Office,AA:BB:CC:DD:EE:01,36,-61,IN"},
        {slotOf("a,\"b\"", "AA:BB:CC:DD:EE:02", 6, -70, true),
         "2025/01/31 14:03:27,\"a,\"\"b\"\"\",AA:BB:CC:DD:EE:02,6,-70,IN"},
        {slotOf("", "AA:BB:CC:DD:EE:03", 44, -55, false), "2025/01/31 14:03:27,,AA:BB:CC:DD:EE:03,44,,OUT"},
        {slotOf("", "aa:bb:cc:dd:ee:04", 0, 0, false), "2025/01/31 14:03:27,,aa:bb:cc:dd:ee:04,0,,OUT"},
        // In range without a reading: the RSSI field stays empty.
        {[] {
             // rssi is optional, so reset leaves no reading on an in-range target.
             MonitorSlot s = slotOf("Lab", "AA:BB:CC:DD:EE:06", 1, 0, true);
             s.rssi.reset();
             return s;
         }(),
         "2025/01/31 14:03:27,Lab,AA:BB:CC:DD:EE:06,1,,IN"},
        // A name a spreadsheet would run is written as text; the RSSI stays a number.
        {slotOf("=cmd|' /C calc'!A0", "AA:BB:CC:DD:EE:05", 1, -64, true),
         "2025/01/31 14:03:27,'=cmd|' /C calc'!A0,AA:BB:CC:DD:EE:05,1,-64,IN"},
    };
    for (const Case& c : cases) EXPECT_EQ(monitorCsvRow(c.slot, t), c.row);
    EXPECT_EQ(monitorCsvFileName("20250131-140327"), "Nimbrela_Monitor_20250131-140327.csv");
}

class MonitorCsvFile : public ::testing::Test {
protected:
    static std::string read(const std::string& path) {
        // The file is read in binary mode, so the CRLF line ends reach the comparison unchanged.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Three targets, the second out of range.
    static MonitorSlots threeTargets() {
        MonitorSlots m;
        m.refresh({{"AA:BB:CC:DD:EE:01", "One", 36, -50, true, 80},
                   {"AA:BB:CC:DD:EE:02", "", 0, 0, false, 0},
                   {"AA:BB:CC:DD:EE:03", "Th,ree", 6, -80, true, 20}});
        return m;
    }

    TempFolder dir_;
    // Log files go under the LOG folder of the temporary directory.
    const LogFolder logs_{dir_.logDir()};
    MemorySettings settings_;
};

TEST_F(MonitorCsvFile, HeaderOnceThenOneRowPerTargetPerUpdate) {
    MonitorCsvLog log(settings_, logs_);
    const WallTime t1 = wallTimeAt(2025, 1, 31, 14, 3, 27);
    // Switching on stores "1" under Monitor/MonLog and takes the file's stamp from the given time.
    log.setEnabled(true, t1);
    EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "1");
    EXPECT_EQ(log.stamp(), "20250131-140327");

    const MonitorSlots m = threeTargets();
    // None says the write state did not change. Each call writes one row per target with that
    // call's time, after a single header.
    EXPECT_EQ(log.writeMonitorCsv(m, t1), LogWriteWatch::Change::None);
    EXPECT_EQ(log.writeMonitorCsv(m, wallTimeAt(2025, 1, 31, 14, 3, 30)), LogWriteWatch::Change::None);
    const std::string path = (dir_ / "LOG" / "Nimbrela_Monitor_20250131-140327.csv").string();
    EXPECT_EQ(log.filePath(), path);
    EXPECT_EQ(read(path),
              "DateTime,SSID,BSSID,CH,RSSI(dBm),Status\r\n"
              "2025/01/31 14:03:27,One,AA:BB:CC:DD:EE:01,36,-50,IN\r\n"
              "2025/01/31 14:03:27,,AA:BB:CC:DD:EE:02,0,,OUT\r\n"
              "2025/01/31 14:03:27,\"Th,ree\",AA:BB:CC:DD:EE:03,6,-80,IN\r\n"
              "2025/01/31 14:03:30,One,AA:BB:CC:DD:EE:01,36,-50,IN\r\n"
              "2025/01/31 14:03:30,,AA:BB:CC:DD:EE:02,0,,OUT\r\n"
              "2025/01/31 14:03:30,\"Th,ree\",AA:BB:CC:DD:EE:03,6,-80,IN\r\n");
}

TEST_F(MonitorCsvFile, OffWritesNothingAndOnAgainStartsANewFileOrReusesTheSecond) {
    MonitorCsvLog log(settings_, logs_);
    const MonitorSlots m = threeTargets();
    // While off, nothing is written and the LOG folder is not even created.
    EXPECT_EQ(log.writeMonitorCsv(m, wallTimeAt(2025, 1, 31, 14, 0, 0)), LogWriteWatch::Change::None);  // off: nothing
    EXPECT_FALSE(fs::exists(dir_ / "LOG"));

    const WallTime t = wallTimeAt(2025, 1, 31, 14, 3, 27);
    log.setEnabled(true, t);
    log.writeMonitorCsv(m, t);
    log.setEnabled(false, t);
    EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "0");
    log.writeMonitorCsv(m, t);
    // The header, the first batch and the last give 7 line ends. The batch written while off adds
    // nothing, and the same-second restart appends to the first file.
    log.setEnabled(true, t);  // the same second: the same file, no second header
    log.writeMonitorCsv(m, t);
    const std::string text = read(log.filePath());
    EXPECT_EQ(text.find("DateTime"), 0u);
    EXPECT_EQ(text.find("DateTime", 1), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);

    // A later second gives a new stamp and so a new file.
    log.setEnabled(true, wallTimeAt(2025, 1, 31, 14, 5, 0));
    log.writeMonitorCsv(m, wallTimeAt(2025, 1, 31, 14, 5, 0));
    EXPECT_TRUE(fs::exists(dir_ / "LOG" / "Nimbrela_Monitor_20250131-140500.csv"));
}

TEST_F(MonitorCsvFile, AFailedBatchIsSaidOnceAndTheNextOneTriesAgain) {
    using Change = LogWriteWatch::Change;
    MonitorCsvLog log(settings_, logs_);
    const WallTime t = wallTimeAt(2025, 1, 31, 14, 3, 27);
    log.setEnabled(true, t);
    // A folder where the file should be: the open fails.
    fs::create_directories(dir_ / "LOG" / "Nimbrela_Monitor_20250131-140327.csv");
    EXPECT_EQ(log.writeMonitorCsv(threeTargets(), t), Change::Failed);
    EXPECT_EQ(log.writeWatch().failedText(), "モニタログを書き込めません: 同じ名前のフォルダがあります");
    // A second failure in a row reports None, so a failure is reported only once.
    EXPECT_EQ(log.writeMonitorCsv(threeTargets(), t), Change::None);
    fs::remove(dir_ / "LOG" / "Nimbrela_Monitor_20250131-140327.csv");
    // Once the folder is gone the write succeeds and reports Resumed, and the new file starts with
    // its header.
    EXPECT_EQ(log.writeMonitorCsv(threeTargets(), t), Change::Resumed);
    EXPECT_EQ(log.writeWatch().resumedText(), "モニタログの書き込みを再開しました");
    EXPECT_EQ(read(log.filePath()).find("DateTime,SSID"), 0u);
}

}  // namespace
}  // namespace nimbrela
