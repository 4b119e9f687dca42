// Whole rows or none: appends and whole-file writes that fail part-way leave
// the file as it was, through a write that fails on demand and on a real
// filesystem that fills up.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/CsvLine.h"
#include "base/FileWrite.h"
#include "common/LogWriteWatch.h"
#include "support/TempFolder.h"
#include "support/TypedValues.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A write that lets `budget` bytes through to the file and then fails with
// `error`, as a disk that fills up does; a negative budget never fails.
struct FailingWrite {
    long budget = -1;
    int error = ENOSPC;

    WriteBytes bytes() {
        return [this](int fd, const void* data, size_t size) -> ssize_t {
            if (budget == 0) {
                errno = error;
                return -1;
            }
            size_t n = size;
            if (budget > 0 && static_cast<size_t>(budget) < n) n = static_cast<size_t>(budget);
            const ssize_t written = ::write(fd, data, n);
            if (budget > 0 && written > 0) budget -= written;
            return written;
        };
    }
};

class FileWriteTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir_ / name).string(); }

    TempFolder dir_;
};

TEST_F(FileWriteTest, AFailedAppendIsCutBackToTheFileBeforeIt) {
    const std::string before = "H\r\nrow 1\r\n";
    const std::string batch = "row 2,with,fields\r\nrow 3,with,fields\r\n";
    // Failing before any byte, after a part of a row, and one byte short of the end.
    for (const long budget : {0L, 7L, static_cast<long>(batch.size()) - 1}) {
        const std::string file = path("log.csv");
        { std::ofstream(file, std::ios::binary) << before; }
        FailingWrite disk{budget};
        const WriteResult result = appendWhole(file, "H\r\n", batch, disk.bytes());
        EXPECT_EQ(result.error, ENOSPC) << budget;
        EXPECT_EQ(readAll(file), before) << budget;

        // Space came back: the next batch starts on a line of its own.
        EXPECT_TRUE(appendWhole(file, "H\r\n", "row 4\r\n").ok());
        EXPECT_EQ(readAll(file), before + "row 4\r\n") << budget;
    }
}

TEST_F(FileWriteTest, AFileAFailedAppendCreatedIsRemovedSoTheNextGetsTheHeader) {
    for (const long budget : {0L, 1L, 5L}) {  // in the header, or in the rows after it
        const std::string file = path("new.csv");
        FailingWrite disk{budget};
        EXPECT_FALSE(appendWhole(file, "Head\r\n", "a,b\r\n", disk.bytes()).ok()) << budget;
        EXPECT_FALSE(fs::exists(file)) << budget;
        EXPECT_TRUE(appendWhole(file, "Head\r\n", "c,d\r\n").ok());
        EXPECT_EQ(readAll(file), "Head\r\nc,d\r\n");
        fs::remove(file);
    }
}

TEST_F(FileWriteTest, ShortWritesAreCarriedOnAndTheHeaderGoesOnlyIntoANewFile) {
    const std::string file = path("short.csv");
    // A write that takes three bytes at a time still delivers everything.
    const WriteBytes threeAtATime = [](int fd, const void* data, size_t size) {
        return ::write(fd, data, std::min<size_t>(size, 3));
    };
    EXPECT_TRUE(appendWhole(file, "Head\r\n", "first,row\r\n", threeAtATime).ok());
    EXPECT_TRUE(appendWhole(file, "Head\r\n", "second,row\r\n", threeAtATime).ok());
    EXPECT_EQ(readAll(file), "Head\r\nfirst,row\r\nsecond,row\r\n");
}

TEST_F(FileWriteTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    { std::ofstream(path("LOG")) << "a file where a folder should be"; }
    EXPECT_EQ(appendWhole(path("LOG") + "/x.csv", "H\r\n", "r\r\n").error, ENOTDIR);
    EXPECT_EQ(writeWholeFile(path("missing") + "/x.csv", "r\r\n").error, ENOENT);
    EXPECT_EQ(readAll(path("LOG")), "a file where a folder should be");
}

TEST_F(FileWriteTest, AWholeFileThatFailsLeavesNoFile) {
    const std::string file = path("roaming.csv");
    FailingWrite disk{4, EIO};
    EXPECT_EQ(writeWholeFile(file, "header\r\nrow\r\n", disk.bytes()).error, EIO);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(writeWholeFile(file, "header\r\nrow\r\n").ok());
    EXPECT_TRUE(writeWholeFile(file, "header\r\n").ok());  // replaced, not appended
    EXPECT_EQ(readAll(file), "header\r\n");
}

TEST(SystemReason, FailuresALogMeetsReadInJapaneseOthersAsTheCLibrarySaysThem) {
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "ディスクの空きがありません"}, {EDQUOT, "ディスク使用量の上限に達しました"},
        {EACCES, "書き込む権限がありません"},   {EROFS, "読み取り専用のファイルシステムです"},
        {EIO, "入出力エラーが起きました"},      {EPIPE, "出力先が閉じられました"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(systemReason(error), text) << error;
    EXPECT_EQ(systemReason(EBADF), std::strerror(EBADF));
}

TEST(LogWriteWatch, SaysTheFirstFailureOfARunAndTheFirstSuccessAfterIt) {
    using Change = LogWriteWatch::Change;
    LogWriteWatch watch("CSVログ");
    const WriteResult ok{}, full{ENOSPC}, denied{EACCES};
    EXPECT_EQ(watch.record(ok), Change::None);
    EXPECT_EQ(watch.record(full), Change::Failed);
    EXPECT_EQ(watch.failedText(), "CSVログを書き込めません: ディスクの空きがありません");
    EXPECT_EQ(watch.record(full), Change::None);
    EXPECT_EQ(watch.record(denied), Change::None);
    EXPECT_TRUE(watch.failing());
    EXPECT_EQ(watch.failedText(), "CSVログを書き込めません: 書き込む権限がありません");  // the latest reason
    EXPECT_EQ(watch.record(ok), Change::Resumed);
    EXPECT_EQ(watch.resumedText(), "CSVログの書き込みを再開しました");
    EXPECT_FALSE(watch.failing());
    EXPECT_EQ(watch.record(ok), Change::None);
    EXPECT_EQ(watch.record(full), Change::Failed);  // a new run is said again
}

// Runs `body` in a child process with a private mount namespace in which a
// tmpfs of `sizeKb` is mounted on `folder`. The child's exit status: 0 when
// `body` returned true, 77 when no filesystem could be mounted.
int onSmallFilesystem(const fs::path& folder, int sizeKb, bool (*body)(const fs::path&)) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        const std::string options = "size=" + std::to_string(sizeKb) + "k";
        if (::mount("nimbrela-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) ::_exit(77);
        ::_exit(body(folder) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Every line of `content` ends with CR LF and has the fields of a scan row.
bool wholeRows(const std::string& content, size_t fields) {
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = content.substr(start, end - start);
        if (static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1 != fields) return false;
        start = end + 2;
    }
    return true;
}

// Fills the filesystem with scan batches until one fails, then frees space
// and appends again: the file holds whole rows only, before and after.
bool fillFreeAndAppendAgain(const fs::path& folder) {
    const auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        return false;
    };
    { std::ofstream(folder / "filler", std::ios::binary) << std::string(16 * 1024, 'x'); }
    const std::string file = (folder / "Nimbrela_20260307-140327.csv").string();
    ApEntry e;
    e.ssid = "Aruba-Office";
    e.bssid = testing::mac("00:1D:73:0A:BB:C4");
    const std::vector<std::string> batch(7, csvLine(e, "2026/03/07 14:03:27"));
    WriteResult result;
    for (int i = 0; i < 10000 && result.ok(); ++i) result = appendCsvRows(file, scanCsvHeader(), batch);
    if (result.error != ENOSPC) return fail("the disk never filled");
    const std::string full = readAll(file);
    if (full.rfind(std::string(scanCsvHeader()) + "\r\n", 0) != 0) return fail("no header");
    if (!wholeRows(full, 22)) return fail("a row was cut when the disk filled");

    fs::remove(folder / "filler");
    if (!appendCsvRows(file, scanCsvHeader(), batch).ok()) return fail("no write after space came back");
    std::string expected = full;
    for (const std::string& row : batch) expected += row + "\r\n";
    if (readAll(file) != expected) return fail("the next scan's rows are not whole rows after the old ones");
    return true;
}

TEST_F(FileWriteTest, OnAFilesystemThatFillsUpTheLogKeepsWholeRows) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    const int status = onSmallFilesystem(small, 64, fillFreeAndAppendAgain);
    if (status == 77) GTEST_SKIP() << "no private mount namespace with a tmpfs here (needs root)";
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace nimbrela
