#include "survey/active/IperfProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iperf_api.h>

#include <string>
#include <thread>

#include "base/UiText.h"
#include "survey/active/IperfJson.h"

namespace nimbrela::survey {

namespace {

constexpr int kConnectTimeoutMs = 3000;
// Beyond the test's own seconds: connecting, the exchange of results at the end.
constexpr auto kGrace = std::chrono::seconds(10);
constexpr auto kPollSlice = std::chrono::milliseconds(50);

// The first byte of the child's answer says what follows.
constexpr char kReport = 'J';
constexpr char kError = 'E';
constexpr char kRetry = 'R';  // refused or busy: the server may be between two tests

// A server that has just ended a test (a cancelled one, or the latency
// probes) takes a moment to listen again and may refuse, say it is busy or
// drop the next control connection. A test that fails so, before it could
// have run, is tried again within this time; one that fails later (the
// server died during the test) is not.
constexpr auto kRetryFor = std::chrono::seconds(2);
constexpr auto kRetryGap = std::chrono::milliseconds(200);
constexpr auto kSetupTime = std::chrono::milliseconds(700);

// UDP datagrams that fit an Ethernet frame over IPv6 too.
constexpr int kUdpBlockBytes = 1400;

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// In the child: runs the test and writes the answer. Never returns.
[[noreturn]] void childMain(int out, ActiveTest test, const ActiveRequest& request) {
    // A server that goes away must give an error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // libiperf prints its JSON report on stdout as well.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    iperf_test* t = iperf_new_test();
    if (!t || iperf_defaults(t) < 0) {
        const std::string text = std::string(1, kError) + "libiperf";
        writeAll(out, text.data(), text.size());
        _exit(1);
    }
    iperf_set_test_role(t, 'c');
    iperf_set_test_server_hostname(t, request.server.host.c_str());
    iperf_set_test_server_port(t, request.server.port);
    iperf_set_test_duration(t, request.seconds);
    iperf_set_test_connect_timeout(t, kConnectTimeoutMs);
    iperf_set_test_json_output(t, 1);
    if (test == ActiveTest::Udp) {
        set_protocol(t, Pudp);
        iperf_set_test_blksize(t, kUdpBlockBytes);
        iperf_set_test_rate(t, static_cast<uint64_t>(request.udpRateMbps * 1e6));
        iperf_set_test_num_streams(t, 1);
    } else {
        iperf_set_test_num_streams(t, request.streams);
        iperf_set_test_reverse(t, test == ActiveTest::Down ? 1 : 0);
    }
    std::string answer;
    if (iperf_run_client(t) < 0) {
        const bool retry = i_errno == IEACCESSDENIED || (i_errno == IECONNECT && errno == ECONNREFUSED);
        answer = std::string(1, retry ? kRetry : kError) + iperf_strerror(i_errno);
    } else {
        const char* json = iperf_get_test_json_output_string(t);
        answer = json ? std::string(1, kReport) + json : std::string(1, kError) + "no report";
    }
    const bool written = writeAll(out, answer.data(), answer.size());
    // No iperf_free_test: the process ends here and the system takes all back.
    _exit(written ? 0 : 1);
}

TestFailure failure(const char* text) { return TestFailure{uiText("survey", text)}; }

// One attempt; `retry` is set when the server refused or was busy.
TestOutcome attempt(ActiveTest test, const ActiveRequest& request, const std::stop_token& stop, bool& retry) {
    retry = false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return TestFailure{std::string("pipe: ") + std::strerror(errno)};
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return TestFailure{std::string("fork: ") + std::strerror(e)};
    }
    if (pid == 0) {
        ::close(fds[0]);
        childMain(fds[1], test, request);
    }
    ::close(fds[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(request.seconds) + kGrace;
    std::string answer;
    std::optional<TestFailure> stopped;
    char buffer[4096];
    for (;;) {
        if (stop.stop_requested()) {
            stopped = failure(UI_TEXT_NOOP("survey", "中止しました"));
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stopped = failure(UI_TEXT_NOOP("survey", "時間内に終わりませんでした"));
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(kPollSlice.count()));
        if (ready < 0 && errno != EINTR) {
            stopped = TestFailure{std::string("poll: ") + std::strerror(errno)};
            break;
        }
        if (ready <= 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the child has finished
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (stopped) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped) return *stopped;
    if (answer.empty()) {
        if (WIFSIGNALED(status))
            return TestFailure{withArgs(uiText("survey", "測定のプロセスがシグナル %1 で終わりました"),
                                        {std::to_string(WTERMSIG(status))})};
        return failure(UI_TEXT_NOOP("survey", "測定のプロセスが何も返しませんでした"));
    }
    const std::string_view body = std::string_view(answer).substr(1);
    retry = answer.front() == kRetry;
    if (answer.front() != kReport) return TestFailure{std::string(body)};
    return iperfOutcome(test, body);
}

}  // namespace

TestOutcome runIperfTest(ActiveTest test, const ActiveRequest& request, std::stop_token stop) {
    const auto giveUp = std::chrono::steady_clock::now() + kRetryFor;
    for (;;) {
        bool retry = false;
        const auto started = std::chrono::steady_clock::now();
        TestOutcome outcome = attempt(test, request, stop, retry);
        const auto now = std::chrono::steady_clock::now();
        const bool early = std::holds_alternative<TestFailure>(outcome) && now - started < kSetupTime;
        if (stop.stop_requested() || !(retry || early) || now + kRetryGap > giveUp) return outcome;
        std::this_thread::sleep_for(kRetryGap);
    }
}

}  // namespace nimbrela::survey
