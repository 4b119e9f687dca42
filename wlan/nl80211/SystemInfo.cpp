/*
 * Reads what the kernel exposes about a wireless interface: the bound driver, the wiphy name, a
 * factory MAC address and the rfkill block state. Most lookups read single lines or symlinks under
 * a caller-given sysfs root, and a missing file becomes an empty string or nullopt rather than an
 * error. The permanent MAC tries an ethtool ioctl only when the root is exactly "/sys", then the
 * wiphy's sysfs address, then the interface's current address. Rfkill state comes either from
 * sysfs switch directories or from the /dev/rfkill event queue, and in both cases the blocks of
 * every matching switch are merged.
 */
#include "wlan/nl80211/SystemInfo.h"

#include <fcntl.h>
#include <linux/ethtool.h>
#include <linux/rfkill.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace nimbrela {

namespace {

namespace fs = std::filesystem;

// Returns "" both when the file cannot be opened and when it is empty, so callers treat unreadable
// and absent files alike.
std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

bool allZero(const MacAddress& mac) { return mac == MacAddress(); }

std::optional<MacAddress> ethtoolPermanentMac(const std::string& ifname) {
    // A name of IFNAMSIZ bytes or more would leave no room for the terminating NUL in ifr_name,
    // which ifr{} zeroes beforehand.
    if (ifname.empty() || ifname.size() >= IFNAMSIZ) return std::nullopt;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // struct ethtool_perm_addr { cmd, size, data[size] } with room for 32 address bytes.
    constexpr uint32_t kRoom = 32;
    // The request header and the address bytes the kernel writes back share this one buffer, with
    // kRoom bytes of address space after the header.
    alignas(ethtool_perm_addr) uint8_t request[sizeof(ethtool_perm_addr) + kRoom] = {};
    ethtool_perm_addr header{};
    header.cmd = ETHTOOL_GPERMADDR;
    header.size = kRoom;
    std::memcpy(request, &header, sizeof(header));
    ifreq ifr{};
    std::memcpy(ifr.ifr_name, ifname.c_str(), ifname.size());
    ifr.ifr_data = reinterpret_cast<char*>(request);
    const int rc = ::ioctl(fd, SIOCETHTOOL, &ifr);
    ::close(fd);
    // The kernel reports the real address length in size, so only a 6-byte address is accepted.
    std::memcpy(&header, request, sizeof(header));
    if (rc != 0 || header.size != 6) return std::nullopt;
    MacAddress::Octets octets{};
    std::memcpy(octets.data(), request + sizeof(ethtool_perm_addr), octets.size());
    const MacAddress mac(octets);
    // An all-zero address counts as no address, so permanentMac falls through to the sysfs files.
    if (allZero(mac)) return std::nullopt;
    return mac;
}

}  // namespace

std::string driverName(const std::string& sysRoot, const std::string& ifname) {
    std::error_code ec;
    // The driver link points into the bus's driver directory, and its last component is the name,
    // e.g. ".../drivers/iwlwifi" gives "iwlwifi".
    const fs::path link = fs::path(sysRoot) / "class/net" / ifname / "device/driver";
    const fs::path target = fs::read_symlink(link, ec);
    if (ec) return {};
    return target.filename().string();
}

std::string phyName(const std::string& sysRoot, const std::string& ifname) {
    return firstLine(fs::path(sysRoot) / "class/net" / ifname / "phy80211/name");
}

std::optional<MacAddress> permanentMac(const std::string& sysRoot, const std::string& ifname) {
    // The ioctl queries the live kernel whatever sysRoot says, so it is used only with the real
    // root; a test tree under another root goes straight to its files.
    if (sysRoot == "/sys") {
        if (auto mac = ethtoolPermanentMac(ifname)) return mac;
    }
    const std::string phy = phyName(sysRoot, ifname);
    if (!phy.empty()) {
        auto mac = MacAddress::parse(firstLine(fs::path(sysRoot) / "class/ieee80211" / phy / "macaddress"));
        if (mac && !allZero(*mac)) return mac;
    }
    // This is the last resort, the interface's current address, which may not be the factory one.
    auto mac = MacAddress::parse(firstLine(fs::path(sysRoot) / "class/net" / ifname / "address"));
    if (mac && !allZero(*mac)) return mac;
    return std::nullopt;
}

std::optional<RfkillState> rfkillOfPhy(const std::string& sysRoot, const std::string& phy) {
    std::error_code ec;
    // A missing class/rfkill directory yields nullopt, the same as finding no matching switch.
    fs::directory_iterator it(fs::path(sysRoot) / "class/rfkill", ec);
    if (ec) return std::nullopt;
    std::optional<RfkillState> state;
    for (const auto& entry : it) {
        const fs::path dir = entry.path();
        const std::string type = firstLine(dir / "type");
        const std::string name = firstLine(dir / "name");
        // cfg80211 names a wiphy's switch after the wiphy; other wlan switches belong
        // to the platform and block every radio.
        const bool own = !phy.empty() && name == phy;
        // For example, type "wlan" with name "phy1" is another wiphy's own switch and is skipped,
        // while type "wlan" with name "platform_wlan" counts as platform.
        const bool platform = (type == "wlan" || type == "all") && name.rfind("phy", 0) != 0;
        if (!own && !platform) continue;
        // The state is created at the first match, so nullopt means no switch matched. Blocks are
        // OR-ed across all matching switches.
        if (!state) state = RfkillState{};
        if (firstLine(dir / "soft") == "1") state->softBlocked = true;
        if (firstLine(dir / "hard") == "1") state->hardBlocked = true;
    }
    return state;
}

std::optional<RfkillState> rfkillFromDevice(const std::string& devicePath) {
    const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<RfkillState> state;
    // On open the kernel queues one "add" event per switch; reading stops when the queue is empty.
    for (int i = 0; i < 256; ++i) {
        rfkill_event event{};
        const ssize_t n = ::read(fd, &event, sizeof(event));
        // In non-blocking mode, an empty queue returns -1, which is shorter than a version-1 event
        // and ends the loop like any short read.
        if (n < static_cast<ssize_t>(RFKILL_EVENT_SIZE_V1)) break;
        if (event.type != RFKILL_TYPE_WLAN && event.type != RFKILL_TYPE_ALL) continue;
        if (!state) state = RfkillState{};
        if (event.soft) state->softBlocked = true;
        if (event.hard) state->hardBlocked = true;
    }
    ::close(fd);
    return state;
}

}  // namespace nimbrela
