#pragma once

// A real `iperf3 -s` on a free loopback port for one test, stopped (and
// reaped) when the object goes. `available()` is false where iperf3 is not
// installed: the test then skips and says so.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace nimbrela::testing {

class IperfServer {
public:
    static bool available() { return std::system("command -v iperf3 >/dev/null 2>&1") == 0; }

    IperfServer() : port_(freePort()) { start(); }
    ~IperfServer() { stop(); }
    IperfServer(const IperfServer&) = delete;
    IperfServer& operator=(const IperfServer&) = delete;

    int port() const { return port_; }
    bool running() const { return pid_ > 0; }

    // Starts the server on the same port again (after `stop`); true once it listens.
    bool start() {
        if (pid_ > 0) return true;
        const std::string port = std::to_string(port_);
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("iperf3", "iperf3", "-s", "-B", "127.0.0.1", "-p", port.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready when it takes a connection: probe without talking to it.
        for (int i = 0; i < 100; ++i) {
            if (listening()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Kills the server at once, as a crash or a pulled cable would.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port = ntohs(a.sin_port);
        close(s);
        return port;
    }

    // Whether the port listens, by the kernel's table (a connection would be a test to iperf3).
    bool listening() const {
        char hex[8];
        snprintf(hex, sizeof hex, ":%04X", port_);
        const std::string command = std::string("grep -q '0100007F") + hex + " 00000000:0000 0A' /proc/net/tcp";
        return std::system(command.c_str()) == 0;
    }

    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace nimbrela::testing
