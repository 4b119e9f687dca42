#pragma once

// A scan request through NetworkManager's D-Bus API: RequestScan on the
// wireless device it manages. polkit lets the users of the active session do
// this (org.freedesktop.NetworkManager.wifi.scan), so a normal desktop needs
// no set-up at all.

#include <optional>
#include <string>

#include "wlan/scanrequest/ScanReply.h"
#include "wlan/scanrequest/SystemBus.h"

namespace nimbrela {

// NetworkManager's device object for the interface `ifname`, when
// NetworkManager runs, manages that interface and it is a Wi-Fi device.
std::optional<std::string> networkManagerWifiDevice(SystemBus& bus, const std::string& ifname);

// Asks NetworkManager for a scan on the device object `devicePath`.
ScanReply requestNetworkManagerScan(SystemBus& bus, const std::string& devicePath);

// How an error NetworkManager answered RequestScan with reads as a reply.
ScanReply networkManagerReplyOf(const DbusError& error);

}  // namespace nimbrela
