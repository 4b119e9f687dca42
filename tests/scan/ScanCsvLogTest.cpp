/*
 * Exercises ScanCsvLog against a temporary folder. Enabling logging stamps a file name from the
 * switch-on time and stores the CsvLog flag. Each non-empty scan is appended as CRLF rows, and a
 * header is written only when the file is new or has gone. Failures reported through writeWatch
 * are announced once and then resumed. A write hook passed to the constructor lets one test fake a
 * disk that fills part-way through a scan.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/CsvLine.h"
#include "scan/MemorySettings.h"
#include "scan/ScanCsvLog.h"
#include "support/ApFields.h"
#include "support/TempFolder.h"
#include "support/TypedValues.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

// Every test runs on the same date and varies only the clock time; at(14, 3, 27) gives the stamp
// 20260307-140327 and the row time 2026/03/07 14:03:27.
WallTime at(int h, int mi, int s) { return wallTimeAt(2026, 3, 7, h, mi, s); }

// Every entry is 5 GHz, channel 36, with the security set by testing::setWpa2Psk; only SSID, BSSID
// and RSSI differ between entries.
ApEntry ap(std::string ssid, std::string_view bssid, int rssi) {
    ApEntry e;
    e.ssid = std::move(ssid);
    e.bssid = testing::mac(bssid);
    e.band = Band::Ghz5;
    e.channel = 36;
    e.rssiDbm = rssi;
    testing::setWpa2Psk(e);
    return e;
}

// Binary mode keeps the CRLF line ends as written, so the comparisons see them unchanged.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ScanCsvLogTest : public ::testing::Test {
protected:
    // Only the LOG folder is made here; the log file itself appears on the first non-empty write.
    void SetUp() override { fs::create_directories(dir_ / "LOG"); }
    // Builds the expected path independently of ScanCsvLog, so the tests check its naming as well
    // as its content.
    fs::path logFile(const std::string& stamp) const { return dir_ / "LOG" / ("Nimbrela_" + stamp + ".csv"); }

    TempFolder dir_;
    // Declared after dir_, so dir_ exists before logDir() is read; members are initialised in
    // declaration order.
    const LogFolder logs_{dir_.logDir()};
    MemorySettings store_;
    // The comma in the first SSID forces the CSV quoting that the first test looks for.
    const std::vector<ApEntry> scan_ = {ap("My,Net", "AA:BB:CC:DD:EE:01", -40), ap("plain", "AA:BB:CC:DD:EE:02", -70)};
};

// The first n entries of a scan, as a shorter scan.
std::vector<ApEntry> firstOf(const std::vector<ApEntry>& aps, size_t n) { return {aps.begin(), aps.begin() + n}; }

// Expected body for one scan: one csvLine per entry in scan order, each ended by CRLF, all with
// the same time text.
std::string linesOf(const std::vector<ApEntry>& aps, const std::string& dateTime) {
    std::string s;
    for (const ApEntry& e : aps) s += csvLine(e, dateTime) + "\r\n";
    return s;
}

TEST_F(ScanCsvLogTest, NewFileGetsTheHeaderAndEveryLineOfTheScan) {
    ScanCsvLog log(store_, logs_);
    log.setEnabled(true, at(14, 3, 27));
    EXPECT_EQ(log.csvStamp(), "20260307-140327");
    EXPECT_EQ(store_.stored("Settings", "CsvLog"), "1");
    // Writes that succeed report Change::None: there is no change of write state to announce.
    EXPECT_EQ(log.writeCsvLog(scan_, at(14, 3, 30)), LogWriteWatch::Change::None);
    EXPECT_EQ(log.writeCsvLog(firstOf(scan_, 1), at(14, 3, 30)),
              LogWriteWatch::Change::None);  // same second: same time, own group
    // One header only; the second write in the same second appends below the first instead of
    // starting a new file.
    const std::string expected = std::string(scanCsvHeader()) + "\r\n" + linesOf(scan_, "2026/03/07 14:03:30") +
                                 linesOf(firstOf(scan_, 1), "2026/03/07 14:03:30");
    EXPECT_EQ(slurp(logFile("20260307-140327")), expected);
    EXPECT_NE(expected.find("\"My,Net\""), std::string::npos);
}

TEST_F(ScanCsvLogTest, SwitchingOffAndOnWithinASecondKeepsTheFile) {
    ScanCsvLog log(store_, logs_);
    log.setEnabled(true, at(9, 0, 0));
    log.writeCsvLog(firstOf(scan_, 1), at(9, 0, 0));
    log.setEnabled(false, at(9, 0, 0));
    EXPECT_EQ(store_.stored("Settings", "CsvLog"), "0");
    EXPECT_EQ(log.csvStamp(), "20260307-090000");                                 // kept while off
    EXPECT_EQ(log.writeCsvLog(scan_, at(9, 0, 0)), LogWriteWatch::Change::None);  // off: nothing written
    // Same second as the stamp: the file is reused and no second header is written, as the content
    // check shows.
    log.setEnabled(true, at(9, 0, 0));
    log.writeCsvLog(firstOf(scan_, 1), at(9, 0, 0));
    const std::string content = slurp(logFile("20260307-090000"));
    EXPECT_EQ(content, std::string(scanCsvHeader()) + "\r\n" + linesOf(firstOf(scan_, 1), "2026/03/07 09:00:00") +
                           linesOf(firstOf(scan_, 1), "2026/03/07 09:00:00"));
    // A later switch-on starts a new file.
    log.setEnabled(true, at(9, 0, 5));
    log.writeCsvLog(firstOf(scan_, 1), at(9, 0, 6));
    EXPECT_TRUE(fs::exists(logFile("20260307-090005")));
}

TEST_F(ScanCsvLogTest, EmptyScanTouchesNothing) {
    ScanCsvLog log(store_, logs_);
    log.setEnabled(true, at(10, 0, 0));
    // An empty scan creates no file, even with logging on.
    EXPECT_EQ(log.writeCsvLog({}, at(10, 0, 1)), LogWriteWatch::Change::None);
    EXPECT_FALSE(fs::exists(logFile("20260307-100000")));
    log.writeCsvLog(firstOf(scan_, 1), at(10, 0, 2));
    const auto before = slurp(logFile("20260307-100000"));
    // An empty scan also leaves an existing file unchanged, byte for byte.
    log.writeCsvLog({}, at(10, 0, 3));
    EXPECT_EQ(slurp(logFile("20260307-100000")), before);
}

TEST_F(ScanCsvLogTest, DeletedFileComesBackWithAHeader) {
    ScanCsvLog log(store_, logs_);
    log.setEnabled(true, at(11, 0, 0));
    log.writeCsvLog(scan_, at(11, 0, 1));
    // After removal the next write recreates the file under the same stamp with a fresh header, so
    // only the newest rows are in it.
    fs::remove(logFile("20260307-110000"));
    log.writeCsvLog(firstOf(scan_, 1), at(11, 0, 2));
    EXPECT_EQ(slurp(logFile("20260307-110000")),
              std::string(scanCsvHeader()) + "\r\n" + linesOf(firstOf(scan_, 1), "2026/03/07 11:00:02"));
}

TEST_F(ScanCsvLogTest, UnwritableFolderIsSaidOnceAndTheNextScanTriesAgain) {
    using Change = LogWriteWatch::Change;
    // A plain file where the log folder should be: nothing can be created in it.
    fs::remove_all(dir_ / "LOG");
    { std::ofstream(dir_ / "LOG") << "not a folder"; }
    ScanCsvLog log(store_, logs_);
    log.setEnabled(true, at(12, 0, 0));
    // The first failure reports Failed with its reason; the repeat a second later reports None
    // because the watch is already failing.
    EXPECT_EQ(log.writeCsvLog(scan_, at(12, 0, 1)), Change::Failed);
    EXPECT_EQ(log.writeWatch().failedText(), "CSVログを書き込めません: フォルダの代わりにファイルがあります");
    EXPECT_EQ(log.writeCsvLog(scan_, at(12, 0, 2)), Change::None);  // still failing: said once
    EXPECT_EQ(slurp(dir_ / "LOG"), "not a folder");
    fs::remove(dir_ / "LOG");
    fs::create_directories(dir_ / "LOG");
    // Once the folder exists, the next write reports Resumed; the file is new, so it holds the
    // header and only this scan's row.
    EXPECT_EQ(log.writeCsvLog(firstOf(scan_, 1), at(12, 0, 3)), Change::Resumed);
    EXPECT_EQ(slurp(logFile("20260307-120000")),
              std::string(scanCsvHeader()) + "\r\n" + linesOf(firstOf(scan_, 1), "2026/03/07 12:00:03"));
}

TEST_F(ScanCsvLogTest, AScanTheDiskCannotHoldLeavesTheRowsBeforeItWhole) {
    using Change = LogWriteWatch::Change;
    long room = -1;  // bytes the disk still takes; -1: plenty
    // Replaces ::write for this log: room -1 passes writes through, room 0 fails with ENOSPC, and
    // otherwise at most room bytes are written and counted down, so a scan can end in a short
    // write followed by a failure.
    ScanCsvLog log(store_, logs_, [&room](int fd, const void* data, size_t size) -> ssize_t {
        if (room < 0) return ::write(fd, data, size);
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min<size_t>(size, static_cast<size_t>(room)));
        room -= n;
        return n;
    });
    log.setEnabled(true, at(13, 0, 0));
    EXPECT_EQ(log.writeCsvLog(scan_, at(13, 0, 1)), Change::None);
    const std::string kept = slurp(logFile("20260307-130000"));
    // 30 bytes let part of the first row through before the disk is full; afterwards the file
    // equals kept, so no partial row of the failed scan remains.
    room = 30;  // a part of the first row, then the disk is full
    EXPECT_EQ(log.writeCsvLog(scan_, at(13, 0, 2)), Change::Failed);
    EXPECT_EQ(log.writeWatch().failedText(), "CSVログを書き込めません: ディスクの空きがありません");
    EXPECT_EQ(slurp(logFile("20260307-130000")), kept);
    room = -1;
    // The next scan appends directly after the kept rows and reports Resumed.
    EXPECT_EQ(log.writeCsvLog(firstOf(scan_, 1), at(13, 0, 3)), Change::Resumed);
    EXPECT_EQ(slurp(logFile("20260307-130000")), kept + linesOf(firstOf(scan_, 1), "2026/03/07 13:00:03"));

    // Switching logging on again starts a new file and a new run of writes.
    room = 0;
    EXPECT_EQ(log.writeCsvLog(firstOf(scan_, 1), at(13, 0, 4)), Change::Failed);
    // Enabling again clears the watch: failing() is false although the last write failed.
    log.setEnabled(true, at(13, 0, 5));
    EXPECT_FALSE(log.writeWatch().failing());
}

}  // namespace
}  // namespace nimbrela
