// nimbrela-capture-helper IFINDEX PLAN [DWELL_MS]: listens on the wireless
// interface's radio through a monitor interface of its own, hops over the
// plan's channels (all the adapter may use, 1,6,11, or one), and writes every
// frame heard as a pcapng stream of radiotap frames to standard output, until
// the reader closes the pipe or a signal ends it; then it removes the monitor
// interface again. It is given CAP_NET_ADMIN (to make the monitor interface
// and set its channel) and CAP_NET_RAW (to open its packet socket); the
// program that reads the stream holds none.
//
// As the scan helper: libnl and libcap only, the environment emptied before
// any library starts, checked arguments, each capability effective only around
// the calls that need it, CAP_NET_RAW given up once the socket is open and
// everything given up at the end. Exit status and the line on standard error:
// see wlan/monitor/CaptureHelperProtocol.h.

#include <linux/if_packet.h>
#include <linux/nl80211.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netlink/attr.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Privileges.h"
#include "wlan/monitor/CaptureHelperProtocol.h"
#include "wlan/monitor/PcapngStream.h"
#include "wlan/nl80211/KernelNetlinkChannel.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/scanrequest/HelperProtocol.h"

namespace {

using namespace nimbrela;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kSnapLength = 4096;
constexpr size_t kFlushBytes = 64 * 1024;

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

int say(int status, const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return status;
}

bool putU32(nl_msg* msg, int attr, uint32_t value) { return nla_put_u32(msg, attr, value) == 0; }

// Writes all of `bytes` to standard output; false when the reader is gone.
bool writeAll(std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    bytes.clear();
    return true;
}

// Brings the interface up (CAP_NET_ADMIN): 0, or the errno of the failure.
int bringUp(const std::string& name) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, name.c_str(), IFNAMSIZ - 1);
    int error = ::ioctl(fd, SIOCGIFFLAGS, &ifr) == 0 ? 0 : errno;
    if (error == 0) {
        ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
        if (::ioctl(fd, SIOCSIFFLAGS, &ifr) != 0) error = errno;
    }
    ::close(fd);
    return error;
}

class MonitorInterface {
public:
    MonitorInterface(KernelNetlinkChannel& channel, uint32_t ifindex) : channel_(channel), ifindex_(ifindex) {}
    ~MonitorInterface() {
        setCapabilityEffective(CAP_NET_ADMIN, true);
        channel_.request(
            NL80211_CMD_DEL_INTERFACE, false, [&](nl_msg* m) { return putU32(m, NL80211_ATTR_IFINDEX, ifindex_); },
            [](nlmsghdr*) {});
        setCapabilityEffective(CAP_NET_ADMIN, false);
    }
    MonitorInterface(const MonitorInterface&) = delete;
    MonitorInterface& operator=(const MonitorInterface&) = delete;
    uint32_t ifindex() const { return ifindex_; }

private:
    KernelNetlinkChannel& channel_;
    uint32_t ifindex_;
};

NlStatus tuneTo(KernelNetlinkChannel& channel, uint32_t ifindex, uint32_t freqMhz) {
    setCapabilityEffective(CAP_NET_ADMIN, true);
    const NlStatus tuned = channel.request(
        NL80211_CMD_SET_WIPHY, false,
        [&](nl_msg* m) {
            return putU32(m, NL80211_ATTR_IFINDEX, ifindex) && putU32(m, NL80211_ATTR_WIPHY_FREQ, freqMhz) &&
                   putU32(m, NL80211_ATTR_WIPHY_CHANNEL_TYPE, NL80211_CHAN_NO_HT);
        },
        [](nlmsghdr*) {});
    setCapabilityEffective(CAP_NET_ADMIN, false);
    return tuned;
}

uint64_t wallClockUs() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1'000'000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    clearenv();
    setCapabilityEffective(CAP_NET_ADMIN, false);
    setCapabilityEffective(CAP_NET_RAW, false);

    const std::optional<CaptureArguments> args = captureArgumentsOf(argc, argv);
    if (!args) {
        dropAllCapabilities();
        return say(kCaptureBadArguments, "usage: nimbrela-capture-helper IFINDEX all|1,6,11|CHANNEL [DWELL_MS]\n");
    }
    struct sigaction stop {};
    stop.sa_handler = requestStop;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe ends the writes, not the program

    auto opened = KernelNetlinkChannel::open(std::chrono::milliseconds(2000));
    if (!opened.channel) {
        dropAllCapabilities();
        return say(kCaptureNoNl80211, opened.status.text + "\n");
    }
    KernelNetlinkChannel& channel = *opened.channel;

    std::optional<uint32_t> wiphy;
    channel.request(
        NL80211_CMD_GET_INTERFACE, false, [&](nl_msg* m) { return putU32(m, NL80211_ATTR_IFINDEX, args->ifindex); },
        [&](nlmsghdr* h) {
            if (const auto iface = parseInterface(h); iface && iface->ifindex == args->ifindex) wiphy = iface->wiphy;
        });
    if (!wiphy) {
        dropAllCapabilities();
        return say(kCaptureNotWireless, "interface " + std::to_string(args->ifindex) + " is not a wireless interface\n");
    }
    std::vector<uint32_t> usable;
    channel.request(
        NL80211_CMD_GET_WIPHY, true,
        [&](nl_msg* m) {
            return putU32(m, NL80211_ATTR_WIPHY, *wiphy) && nla_put_flag(m, NL80211_ATTR_SPLIT_WIPHY_DUMP) == 0;
        },
        [&](nlmsghdr* h) { appendWiphyFrequencies(h, *wiphy, usable); });
    const std::vector<uint32_t> plan = planFrequencies(*args, usable);
    if (plan.empty()) {
        dropAllCapabilities();
        return say(kCaptureNoChannels, "the adapter can use none of the plan's channels\n");
    }

    // A monitor interface of our own on the same radio: the user's interface keeps its mode and connection.
    const std::string name = "nbmon" + std::to_string(args->ifindex);
    std::optional<uint32_t> monitorIndex;
    setCapabilityEffective(CAP_NET_ADMIN, true);
    const NlStatus created = channel.request(
        NL80211_CMD_NEW_INTERFACE, false,
        [&](nl_msg* m) {
            return putU32(m, NL80211_ATTR_WIPHY, *wiphy) && nla_put_string(m, NL80211_ATTR_IFNAME, name.c_str()) == 0 &&
                   putU32(m, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_MONITOR);
        },
        [&](nlmsghdr* h) {
            if (const auto iface = parseInterface(h)) monitorIndex = iface->ifindex;
        });
    const int upError = created.ok() && monitorIndex ? bringUp(name) : 0;
    setCapabilityEffective(CAP_NET_ADMIN, false);
    if (!created.ok() || !monitorIndex) {
        dropAllCapabilities();
        return say(kCaptureKernelRefused, kernelRefusalLine(created.ok() ? EINVAL : created.error, created.text));
    }
    MonitorInterface monitor(channel, *monitorIndex);
    if (upError != 0) return say(kCaptureKernelRefused, kernelRefusalLine(upError, std::strerror(upError)));

    setCapabilityEffective(CAP_NET_RAW, true);
    const int sock = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ETH_P_ALL));
    const int socketError = errno;
    setCapabilityEffective(CAP_NET_RAW, false);
    keepOnlyCapabilities({CAP_NET_ADMIN});  // the channel hops and removing the interface need it
    if (sock < 0) return say(kCaptureKernelRefused, kernelRefusalLine(socketError, std::strerror(socketError)));
    sockaddr_ll where{};
    where.sll_family = AF_PACKET;
    where.sll_protocol = htons(ETH_P_ALL);
    where.sll_ifindex = static_cast<int>(*monitorIndex);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        const int e = errno;
        ::close(sock);
        return say(kCaptureKernelRefused, kernelRefusalLine(e, std::strerror(e)));
    }

    std::vector<uint8_t> out = pcapngStreamHeader(kLinkTypeRadiotap, kSnapLength);
    bool readerThere = writeAll(out);
    std::vector<uint8_t> packet(kSnapLength);
    for (size_t hop = 0; readerThere && !stopRequested; ++hop) {
        const uint32_t freq = plan[hop % plan.size()];
        if (hop < plan.size() || plan.size() > 1) {
            const NlStatus tuned = tuneTo(channel, *monitorIndex, freq);
            if (!tuned.ok() && plan.size() == 1) {
                ::close(sock);
                return say(kCaptureKernelRefused, kernelRefusalLine(tuned.error, tuned.text));
            }
        }
        const auto dwellEnd = Clock::now() + std::chrono::milliseconds(args->dwellMs);
        while (readerThere && !stopRequested) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(dwellEnd - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{sock, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            for (;;) {
                const ssize_t n = ::recv(sock, packet.data(), packet.size(), MSG_DONTWAIT | MSG_TRUNC);
                if (n <= 0) break;
                const size_t kept = std::min(static_cast<size_t>(n), packet.size());
                appendPcapngPacket(out, wallClockUs(), std::span<const uint8_t>(packet.data(), kept),
                                   static_cast<uint32_t>(n));
                if (out.size() >= kFlushBytes) readerThere = writeAll(out);
            }
            if (readerThere && !out.empty()) readerThere = writeAll(out);
        }
    }
    ::close(sock);
    return kCaptureStopped;  // the monitor interface goes with `monitor`
}
