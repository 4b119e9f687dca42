// Saving the roaming CSV: file name, exact bytes, and the failure description.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "live/LiveSession.h"
#include "live/RoamCsvFile.h"
#include "support/TempFolder.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

class RoamCsvFileTest : public ::testing::Test {
protected:
    // Each test gets an empty LOG folder inside a fresh temporary folder.
    void SetUp() override { fs::create_directories(dir_ / "LOG"); }
    static std::string readAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder dir_;
    const LogFolder logs_{dir_.logDir()};
};

TEST_F(RoamCsvFileTest, WritesTheTextExactly) {
    FakeClock clock;
    clock.setWallTime(wallTimeAt(2026, 12, 12, 9, 4, 59));
    LiveSession session(clock);
    session.showRealtime();
    session.toggleRoamTest();
    // 09:04:59 plus 8 s gives 09:05:07, the time both the connect row and the file name carry.
    clock.advance(std::chrono::seconds(8));
    // The RSSI of -52 is passed in directly and is written as is in the row; the empty fields are
    // the interval, the previous RSSI and the disconnect time.
    session.updateRealtime(ConnInfo{true, "12:34:56:78:9A:BC", 96, -52, 100, 100}, {});

    const RoamCsvSaveResult saved = saveRoamCsv(logs_, session.csvText(), clock.wallTime());
    ASSERT_TRUE(saved.ok) << saved.error;
    const fs::path expected = dir_ / "LOG" / "roaming_20261212_090507.csv";
    EXPECT_EQ(fs::path(saved.path), expected);
    // The expected bytes are spelled as escapes, so the test pins the exact encoding and line ends
    // rather than relying on how the source file is saved.
    EXPECT_EQ(readAll(expected),
              "\xE6\x99\x82\xE5\x88\xBB,\xE7\xA8\xAE\xE5\x88\xA5,BSSID,RSSI,\xE9\x96\x93\xE9\x9A\x94\xE7\xA7\x92,"
              "\xE5\x89\x8D"
              "RSSI,\xE7\x9E\xAC\xE6\x96\xAD\xE7\xA7\x92,\xE9\x80\x9A\xE7\xAE\x97\xE5\x9B\x9E\xE6\x95\xB0\r\n"
              "09:05:07,\xE6\x8E\xA5\xE7\xB6\x9A,12:34:56:78:9A:BC,-52,,,,0\r\n")
        << "UTF-8 without a byte-order mark, CR LF after every line";
}

TEST_F(RoamCsvFileTest, HeaderOnlyRightAfterStartAndOverwrite) {
    FakeClock clock;
    clock.setWallTime(wallTimeAt(2026, 1, 2, 3, 4, 5));
    LiveSession session(clock);
    session.showRealtime();
    session.toggleRoamTest();
    const fs::path path = dir_ / "LOG" / "roaming_20260102_030405.csv";
    { std::ofstream(path, std::ios::binary) << "an older and much longer file of the same second\r\n"; }
    const RoamCsvSaveResult saved = saveRoamCsv(logs_, session.csvText(), clock.wallTime());
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(readAll(path), std::string(kRoamCsvHeader) + "\r\n");
}

TEST_F(RoamCsvFileTest, FailureGivesTheSystemsReasonAndLeavesNoPartOfAFile) {
    // The log folder's place is taken by a plain file.
    fs::remove_all(dir_ / "LOG");
    { std::ofstream(dir_ / "LOG") << "x"; }
    // Failures come back as ok == false with a readable reason instead of throwing.
    RoamCsvSaveResult saved = saveRoamCsv(logs_, "a\r\n", WallTime{});
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "フォルダの代わりにファイルがあります");

    // The disk fills after a few bytes.
    fs::remove(dir_ / "LOG");
    fs::create_directories(dir_ / "LOG");
    // Every request longer than five bytes is cut to five, and any request of five bytes or fewer
    // fails with ENOSPC, so the text can never be written in full.
    const WriteBytes fullAfterFive = [](int fd, const void* data, size_t size) -> ssize_t {
        if (size > 5) return ::write(fd, data, 5);
        errno = ENOSPC;
        return -1;
    };
    saved = saveRoamCsv(logs_, std::string(kRoamCsvHeader) + "\r\n", wallTimeAt(2026, 1, 2, 3, 4, 5), fullAfterFive);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "ディスクの空きがありません");
    // After the failed write, no partly written file may remain at the returned path.
    EXPECT_FALSE(fs::exists(saved.path));
}

}  // namespace
}  // namespace nimbrela
