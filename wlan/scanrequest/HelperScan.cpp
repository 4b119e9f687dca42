/*
 * Locates the scan helper, checks whether it can hold CAP_NET_ADMIN, and runs it as a child
 * process. requestHelperScan spawns it with the interface index as its only argument and an empty
 * environment. The child's stdin and stderr go to /dev/null and its stdout to a pipe. The parent
 * reads that pipe and reaps the child against one shared deadline. helperReplyOf then turns the
 * exit status and printed line into a ScanReply using the protocol's exit codes.
 */
#include "wlan/scanrequest/HelperScan.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/capability.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "base/UiText.h"
#include "wlan/scanrequest/HelperProtocol.h"

namespace nimbrela {

namespace {

namespace fs = std::filesystem;

bool isExecutableFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Reads the helper's output until it closes it or the deadline passes.
std::string readUntil(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char chunk[512];
    // The size check comes before each read, so reading stops once at least 4096 bytes have
    // arrived.
    while (text.size() < 4096) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The poll timeout is recomputed on every pass, so interrupts and partial reads never
        // stretch past the deadline.
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 is end of file: the helper has closed its stdout.
        if (n <= 0) break;
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

// Waits for `pid` until the deadline; then stops it. Its exit status, or -1.
int waitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A child ended by a signal reads as -1, the same as no answer.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) break;
        ::usleep(5000);
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return -1;
}

}  // namespace

namespace {

std::string findHelper(const std::string& programPath, const char* helperName) {
    const fs::path folder = fs::path(programPath).parent_path();
    // For example, /usr/bin/nimbrela is looked up as /usr/bin/nimbrela-scan-helper, then as
    // /usr/libexec/nimbrela/nimbrela-scan-helper.
    for (const fs::path& candidate :
         {folder / helperName, folder.parent_path() / "libexec" / "nimbrela" / helperName}) {
        if (isExecutableFile(candidate)) return candidate.string();
    }
    return {};
}

}  // namespace

std::string findScanHelper(const std::string& programPath) { return findHelper(programPath, kScanHelperName); }

std::string findOwnHelper(const char* helperName) {
    std::error_code ec;
    // If /proc/self/exe cannot be read, the result is "", which callers treat as no helper.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : findHelper(self.string(), helperName);
}

std::string findOwnScanHelper() { return findOwnHelper(kScanHelperName); }

bool scanHelperCanScan(const std::string& helperPath) {
    if (!isExecutableFile(helperPath)) return false;
    // For an effective uid of 0, the file's capabilities are not consulted.
    if (::geteuid() == 0) return true;
    cap_t caps = cap_get_file(helperPath.c_str());
    if (!caps) return false;
    cap_flag_value_t permitted = CAP_CLEAR;
    // Only the permitted flag counts. A failing cap_get_flag counts as no capability, and caps is
    // freed on both outcomes.
    const bool ok = cap_get_flag(caps, CAP_NET_ADMIN, CAP_PERMITTED, &permitted) == 0 && permitted == CAP_SET;
    cap_free(caps);
    return ok;
}

ScanReply requestHelperScan(const std::string& helperPath, uint32_t ifindex, std::chrono::milliseconds timeout) {
    if (helperPath.empty()) return {ScanReply::Outcome::Unavailable, 0, ""};
    int pipeFds[2];
    // With O_CLOEXEC, neither pipe end leaks into the child except through the dup2 onto its
    // stdout.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {ScanReply::Outcome::Unavailable, 0, std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string index = std::to_string(ifindex);
    char* argv[] = {const_cast<char*>(helperPath.c_str()), const_cast<char*>(index.c_str()), nullptr};
    // An empty environment means none of the caller's variables reach the helper.
    char* noEnvironment[] = {nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, helperPath.c_str(), &actions, nullptr, argv, noEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return {ScanReply::Outcome::Unavailable, 0, std::strerror(spawned)};
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reading and waiting share one deadline, so the whole exchange takes at most about `timeout`.
    const std::string line = readUntil(pipeFds[0], deadline);
    ::close(pipeFds[0]);
    return helperReplyOf(waitUntil(pid, deadline), line);
}

ScanReply helperReplyOf(int exitStatus, const std::string& line) {
    using Outcome = ScanReply::Outcome;
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    switch (exitStatus) {
    case kHelperAccepted: return {Outcome::Accepted, 0, ""};
    case kHelperKernelRefused: {
        const auto refusal = parseKernelRefusalLine(text);
        // A refusal line that does not parse is still reported as KernelRefused, with EIO and the
        // raw text.
        if (!refusal) return {Outcome::KernelRefused, EIO, text};
        if (refusal->error == EBUSY) return {Outcome::Busy, refusal->error, refusal->text};
        // Refused for want of the capability: the file was not given it.
        if (refusal->error == EPERM || refusal->error == EACCES)
            return {Outcome::NotAuthorized, refusal->error, refusal->text};
        return {Outcome::KernelRefused, refusal->error, refusal->text};
    }
    // -1 covers a child killed at the deadline, one ended by a signal, and a failed waitpid.
    case -1: return {Outcome::Unavailable, 0, uiText("wlan", "応答がありません")};
    // Any other status, such as bad arguments, not wireless or no nl80211, is Unavailable and
    // carries whatever line the helper printed.
    default: return {Outcome::Unavailable, 0, text};
    }
}

}  // namespace nimbrela
