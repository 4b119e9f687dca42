// The exit status tells the truth: output that cannot be written ends a
// command with the reason and status 1, and SIGTERM, SIGINT and SIGHUP end a
// running command after a whole record with its output flushed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckedOutput.h"
#include "app/HeadlessScan.h"
#include "support/ProgramRun.h"
#include "wlan/demo/DemoService.h"

// environ is the test process's own environment, which start() passes unchanged to every child it
// spawns.
extern char** environ;

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The buffer of standard output

// A write that takes `budget` bytes and then fails with `error`.
WriteBytes failingAfter(size_t budget, int error) {
    // The lambda is mutable so that budget keeps counting down from one call to the next. Once
    // budget reaches zero, each later call sets errno to error and returns -1, as a failing
    // write(2) does.
    return [budget, error](int, const void*, size_t size) mutable -> ssize_t {
        if (budget == 0) {
            errno = error;
            return -1;
        }
        // This gives a partial write. With budget 10 and a request of 100 bytes, the call returns
        // 10 and leaves budget at 0, so the next call fails.
        const size_t n = std::min(size, budget);
        budget -= n;
        return static_cast<ssize_t>(n);
    };
}

// Each of the three errno values has its own message. The bytes stay buffered until flush. The
// flush then puts the stream in a failed state and records the errno. finishOutput prints exactly
// that one line and returns 1, even though the command's own status was 0.
TEST(CheckedOutput, AFailedWriteIsKeptAndNamedInOneLineWithStatusOne) {
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "nimbrela: 標準出力に書き込めません: ディスクの空きがありません\n"},
        {EPIPE, "nimbrela: 標準出力に書き込めません: 出力先が閉じられました\n"},
        {EIO, "nimbrela: 標準出力に書き込めません: 入出力エラーが起きました\n"},
    };
    for (const auto& [error, message] : cases) {
        CheckedOutput sink(1, failingAfter(10, error));
        std::ostream out(&sink);
        // Writing alone must not reach the failing write function. The failure is expected to
        // surface only when the stream is flushed.
        out << std::string(100, 'x');
        EXPECT_TRUE(out.good()) << "still in the buffer";
        out.flush();
        EXPECT_FALSE(out.good());
        // The sink keeps the errno of the failed write, and finishOutput later chooses its message
        // from that errno.
        EXPECT_EQ(sink.error(), error);
        std::ostringstream err;
        EXPECT_EQ(finishOutput(out, sink, err, 0), 1);
        EXPECT_EQ(err.str(), message);
    }

    // Everything written: the command's own status, and nothing said.
    std::string written;
    // This write function accepts every byte and appends it to written, so the check below can see
    // whether anything was lost or reordered across several buffer flushes.
    CheckedOutput sink(1, [&written](int, const void* data, size_t size) -> ssize_t {
        written.append(static_cast<const char*>(data), size);
        return static_cast<ssize_t>(size);
    });
    std::ostream out(&sink);
    const std::string big(200 * 1024, 'y');  // more than one buffer
    out << "head\n" << big << 'z';
    std::ostringstream err;
    // Nothing failed, so finishOutput must flush the trailing 'z' still in the buffer, pass
    // through the command's status 3 and say nothing on standard error.
    EXPECT_EQ(finishOutput(out, sink, err, 3), 3);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(written, "head\n" + big + "z");
}

// The sink fails after 5000 bytes. An endless csv cycle must then stop with status 1 at that
// failure, well before the sleep counter's backstop of 1000 pauses sets stop.
TEST(HeadlessScanOutput, EndsAtTheFirstScanThatCannotBeWritten) {
    DemoService demo(1);
    const FakeClock clock{};
    CheckedOutput sink(1, failingAfter(5000, ENOSPC));
    std::ostream out(&sink);
    std::ostringstream err;
    HeadlessScanOptions options;
    options.format = "csv";
    options.count = 0;  // the demo never ends: only the failure stops the cycle
    options.intervalMs = 1;
    int sleeps = 0;
    std::atomic<bool> stop{false};
    options.stop = &stop;
    options.sleep = [&](int) {
        if (++sleeps > 1000) stop = true;  // a cycle that never stopped would end here
    };
    // Here the only way to get status 1 is the write failure, because a stop request alone ends
    // the cycle with 0, as the next test shows.
    EXPECT_EQ(runHeadlessScan(demo, nullptr, options, clock, out, err), 1);
    EXPECT_LT(sleeps, 1000);
    EXPECT_EQ(sink.error(), ENOSPC);
}

// The stop flag is raised inside the third pause. The scan being printed still finishes, no
// further scan starts, and the run ends with status 0.
TEST(HeadlessScanOutput, AStopRequestEndsTheCycleAfterTheScanBeingPrinted) {
    DemoService demo(1);
    const FakeClock clock{};
    std::ostringstream out, err;
    HeadlessScanOptions options;
    options.format = "json";
    options.count = 0;
    options.intervalMs = 1;
    std::atomic<bool> stop{false};
    options.stop = &stop;
    int sleeps = 0;
    options.sleep = [&](int) {
        if (++sleeps == 3) stop = true;  // the signal arrives during the third pause
    };
    EXPECT_EQ(runHeadlessScan(demo, nullptr, options, clock, out, err), 0);
    const std::string text = out.str();
    // Each JSON scan is one line, so three newlines mean three whole scans.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "three whole scans, none after the request";
    // The output ends on a newline, so no record was cut off by the stop.
    EXPECT_EQ(text.back(), '\n');
}

// ---------------------------------------------------------------------------
// The program

std::string headless() { return testing::builtProgram("app/nimbrela-headless"); }

// Each test gets a fresh scratch directory holding an empty data directory, which is passed as
// --data-dir. read() returns a file that a child's redirection wrote there.
class CommandOutputProgram : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(scratch_ / "data"); }
    std::string read(const char* name) const { return testing::readWholeFile(scratch_ / name); }

    const testing::ScratchDir dirs_;
    // scratch_ is initialised from dirs_. Members are initialised in declaration order, so dirs_
    // must stay declared before scratch_.
    const fs::path scratch_ = dirs_.path();
};

// Standard output goes to /dev/full, where every write fails with ENOSPC. Standard error goes to a
// file, so the message and the exit status can both be checked for each command.
TEST_F(CommandOutputProgram, EveryCommandPrintingToAFullDiskSaysSoAndExitsWithOne) {
    const char* commands[] = {
        "scan --source demo --format csv --count 3 --interval 0",
        "scan --source demo --format json --count 0 --interval 0",  // would run for ever
        "report --source demo",
        "adapter --source demo",
        "link --source demo",
        "roam --source demo --polls 5 --interval 0",
        "--help",
    };
    for (const char* arguments : commands) {
        const std::string command = headless() + " " + arguments + " --data-dir " + (scratch_ / "data").string() +
                                    " >/dev/full 2>" + (scratch_ / "err").string();
        // std::system returns a wait status, which must show a normal exit before WEXITSTATUS
        // means anything.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << arguments;
        EXPECT_EQ(WEXITSTATUS(raw), 1) << arguments;
        const std::string err = read("err");
        const std::string said = "nimbrela: 標準出力に書き込めません: ディスクの空きがありません\n";
        ASSERT_GE(err.size(), said.size()) << arguments << ": " << err;
        EXPECT_EQ(err.substr(err.size() - said.size()), said) << arguments;
        // The first occurrence of the message must equal the position of the last one. This proves
        // that the message is printed once and that it ends standard error.
        EXPECT_EQ(err.find(said), err.size() - said.size()) << "said once: " << err;
    }
}

// A running command: its standard output is read through a pipe.
struct Child {
    // The value -1 means that the pipe or the spawn failed.
    pid_t pid = -1;
    // This is the read end of the pipe that carries the child's standard output.
    int out = -1;
};

// start() spawns arguments[0] by path, not by search, with standard output on a pipe and standard
// error truncated into errFile. If pipe2 fails, it returns a Child whose pid and out are both -1.
Child start(const std::vector<std::string>& arguments, const fs::path& errFile) {
    int pipeFds[2];
    // O_CLOEXEC closes both pipe ends in the child when it execs. dup2 clears that flag on the
    // copy, so only the child's standard output keeps the write end open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    // posix_spawn does not search PATH, so argv[0] must be a full path such as the one that
    // headless() returns.
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Reads until `enough` bytes came, or until the end when `enough` is 0; gives
// up after ten seconds.
bool readFrom(int fd, std::string& text, size_t enough) {
    // The deadline is fixed once, so the ten seconds bound the whole read, not each poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char chunk[65536];
    while (enough == 0 || text.size() < enough) {
        pollfd p{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A poll that times out or fails gives up at once and returns false.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // n == 0 is end of file, and n < 0 is a read error other than EINTR. Either one counts as
        // success only when reading to the end. For example, a child that exits after 100 bytes
        // when enough is 204800 makes this return false.
        if (n <= 0) return enough == 0;
        text.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// Fields of a CSV line: commas inside double quotes do not count.
size_t csvFieldCount(const std::string& line) {
    // The count starts at 1 because n commas separate n + 1 fields. An escaped quote "" toggles
    // quoted twice and so leaves it unchanged. For example, "My,Net",x gives 2.
    size_t fields = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) ++fields;
    }
    return fields;
}

// Lines of `text` ended by CR LF, each with `fields` fields.
void expectWholeCsvLines(const std::string& text, size_t fields) {
    ASSERT_FALSE(text.empty());
    // The output must end in CR LF, which shows that the last record was written whole before
    // exit.
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line is whole";
    std::istringstream lines(text);
    // getline splits only on LF, so each line must still end in its CR.
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.back(), '\r') << line;
        EXPECT_EQ(csvFieldCount(line), fields) << line;
    }
}

TEST_F(CommandOutputProgram, ASignalEndsARunningCommandAfterAWholeRecord) {
    struct Case {
        int signal;
        std::vector<std::string> arguments;
        size_t fields;  // of each CSV line; 0: one JSON array a line
        size_t before;  // bytes read before the signal: well into the run
    };
    // 22 is the field count of a scan CSV row, such as the rows pinned in HeadlessScanTest. 8 is
    // the field count of a roam row. roam produces much less output, so it is signalled after 2
    // KiB instead of 200 KiB.
    const Case cases[] = {
        {SIGTERM, {"scan", "--source", "demo", "--format", "csv", "--count", "0", "--interval", "0"}, 22, 200 * 1024},
        {SIGINT, {"scan", "--source", "demo", "--format", "json", "--count", "0", "--interval", "0"}, 0, 200 * 1024},
        {SIGHUP, {"scan", "--source", "demo", "--format", "csv", "--count", "0", "--interval", "0"}, 22, 200 * 1024},
        {SIGTERM, {"roam", "--source", "demo", "--interval", "0"}, 8, 2 * 1024},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{headless()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--data-dir", (scratch_ / "data").string()});
        const Child child = start(arguments, scratch_ / "err");
        ASSERT_GT(child.pid, 0);
        std::string text;
        // Well into the run, so the signal finds it printing.
        EXPECT_TRUE(readFrom(child.out, text, c.before)) << c.arguments[0];
        ::kill(child.pid, c.signal);
        // After the signal, the child must finish its record, flush, exit and so close the pipe
        // within ten seconds.
        const bool ended = readFrom(child.out, text, 0);
        ::close(child.out);
        // If the child hung, it is killed so that waitpid cannot block the test forever.
        if (!ended) ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ASSERT_TRUE(ended) << "no end after signal " << c.signal;
        // A normal exit, rather than death by the signal, shows that the signal was turned into an
        // orderly end.
        ASSERT_TRUE(WIFEXITED(status)) << "died by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << read("err");
        if (c.fields > 0) {
            expectWholeCsvLines(text, c.fields);
        } else {
            // Each JSON scan is one line. Every line must open with '[' and close with ']', so
            // none was cut off mid-array.
            ASSERT_EQ(text.back(), '\n');
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_EQ(line.front(), '[');
                EXPECT_EQ(line.back(), ']');
            }
        }
        // roam must still write its closing statistics to standard error after the signal.
        if (c.arguments[0] == "roam") {
            EXPECT_NE(read("err").find("ローミング"), std::string::npos) << "the statistics: " << read("err");
        }
    }
}

}  // namespace
}  // namespace nimbrela
