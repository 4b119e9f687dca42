// nimbrela-scan-helper IFINDEX: asks the kernel for one scan on a wireless
// interface, and exits. It is the only file of Nimbrela that is given a
// capability (setcap cap_net_admin+p), for systems where neither
// NetworkManager nor iwd can ask for the scan.
//
// It is kept small on purpose: libnl and libcap only, no Qt, no plugins,
// nothing read from the environment (it is cleared before any library's
// initialiser runs, see below), one checked argument. CAP_NET_ADMIN is in its effective set only around the one
// trigger request and is dropped from every set right after it; everything
// else, including the check that the index names a wireless interface, runs
// without it.
//
// Exit status and output: see wlan/scanrequest/HelperProtocol.h.

#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <sys/capability.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "Privileges.h"
#include "wlan/nl80211/KernelNetlinkChannel.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/scanrequest/HelperProtocol.h"

namespace {

using namespace nimbrela;

int say(int status, const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return status;
}

bool putIfindex(nl_msg* msg, uint32_t ifindex) { return nla_put_u32(msg, NL80211_ATTR_IFINDEX, ifindex) == 0; }

}  // namespace

int main(int argc, char** argv) {
    // Nothing the caller set steers this program (cleared before the libraries started, and again).
    clearenv();
    // Until the trigger, the capability only lies in the permitted set.
    setCapabilityEffective(CAP_NET_ADMIN, false);

    const std::optional<uint32_t> ifindex = helperInterfaceIndex(argc, argv);
    if (!ifindex) {
        dropAllCapabilities();
        return say(kHelperBadArguments, "usage: nimbrela-scan-helper IFINDEX\n");
    }

    constexpr std::chrono::milliseconds kTimeout{2000};
    auto opened = KernelNetlinkChannel::open(kTimeout);
    if (!opened.channel) {
        dropAllCapabilities();
        return say(kHelperNoNl80211, opened.status.text + "\n");
    }
    KernelNetlinkChannel& channel = *opened.channel;

    bool wireless = false;
    const NlStatus asked = channel.request(
        NL80211_CMD_GET_INTERFACE, false, [&](nl_msg* m) { return putIfindex(m, *ifindex); },
        [&](nlmsghdr* h) {
            if (const auto iface = parseInterface(h); iface && iface->ifindex == *ifindex) wireless = true;
        });
    if (!asked.ok() || !wireless) {
        dropAllCapabilities();
        return say(kHelperNotWireless, "interface " + std::to_string(*ifindex) + " is not a wireless interface\n");
    }

    // Without the capability (the file was not given it) the kernel refuses
    // the trigger in its own words, which the caller shows.
    setCapabilityEffective(CAP_NET_ADMIN, true);
    const NlStatus triggered = channel.request(
        NL80211_CMD_TRIGGER_SCAN, false, [&](nl_msg* m) { return putIfindex(m, *ifindex); }, [](nlmsghdr*) {});
    dropAllCapabilities();

    if (!triggered.ok()) return say(kHelperKernelRefused, kernelRefusalLine(triggered.error, triggered.text));
    return kHelperAccepted;
}
