#pragma once

// What the kernel tells through sysfs, ethtool and rfkill about a wireless
// interface. The sysfs root is a parameter so tests can lay out a fake tree.

#include <optional>
#include <string>

#include "wlan/nl80211/Nl80211Parse.h"

namespace nimbrela {

// The driver bound to the interface's device ("iwlwifi"), "" when unknown.
std::string driverName(const std::string& sysRoot, const std::string& ifname);

// The name of the interface's wiphy ("phy0"), "" when unknown.
std::string phyName(const std::string& sysRoot, const std::string& ifname);

// The factory MAC address: ethtool's permanent address, else the wiphy's
// address in sysfs; nullopt when neither is known (or all zero).
std::optional<MacAddress> permanentMac(const std::string& sysRoot, const std::string& ifname);

struct RfkillState {
    bool softBlocked = false;
    bool hardBlocked = false;
};

// The radio switches of a wiphy: its own rfkill switch and any platform wlan
// switch (a laptop's key or slider) blocks it. nullopt when no switch is known.
std::optional<RfkillState> rfkillOfPhy(const std::string& sysRoot, const std::string& phy);

// The same from /dev/rfkill (every wlan switch), for systems without sysfs.
std::optional<RfkillState> rfkillFromDevice(const std::string& devicePath);

}  // namespace nimbrela
