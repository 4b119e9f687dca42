#pragma once

// A scan request through iwd's D-Bus API: Scan on the station object of the
// interface. iwd's D-Bus policy decides who may ask.

#include <optional>
#include <string>

#include "wlan/scanrequest/ScanReply.h"
#include "wlan/scanrequest/SystemBus.h"

namespace nimbrela {

// iwd's station object for the interface `ifname`, when iwd runs and the
// interface is one of its stations.
std::optional<std::string> iwdStation(SystemBus& bus, const std::string& ifname);

// Asks iwd for a scan on the station object `stationPath`.
ScanReply requestIwdScan(SystemBus& bus, const std::string& stationPath);

// How an error iwd answered Scan with reads as a reply.
ScanReply iwdReplyOf(const DbusError& error);

}  // namespace nimbrela
