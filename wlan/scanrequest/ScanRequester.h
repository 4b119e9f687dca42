#pragma once

// How the nl80211 source asks for a scan without holding a capability
// itself. In this order: NetworkManager's RequestScan when NetworkManager
// manages the interface, iwd's Station.Scan when iwd has it as a station,
// else nimbrela-scan-helper, the one small program given CAP_NET_ADMIN.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "wlan/scanrequest/ScanReply.h"

namespace nimbrela {

class SystemBus;

// The interface a scan is asked for.
struct ScanTarget {
    uint32_t ifindex = 0;
    std::string name;  // "wlan0"
};

// The way a scan of one interface goes.
struct ScanRoute {
    ScanPath path = ScanPath::Helper;
    std::string where;  // the D-Bus object, or the helper's file ("" when there is none)
};

struct RoutedReply {
    ScanPath path = ScanPath::Helper;
    ScanReply reply;
};

class ScanRequester {
public:
    virtual ~ScanRequester() = default;
    // Which way a scan of `target` goes now.
    virtual ScanRoute route(const ScanTarget& target) = 0;
    // Asks for one scan of `target` that way.
    virtual RoutedReply request(const ScanTarget& target) = 0;
};

struct SystemScanOptions {
    std::string busAddress;  // "" = the system bus
    std::string helperPath;  // "" = the helper of the running program (findOwnScanHelper)
    std::chrono::milliseconds timeout{2000};
};

// The system's ways: D-Bus to NetworkManager or iwd, else the helper; the
// helper also when the service does not let this user ask.
class SystemScanRequester : public ScanRequester {
public:
    explicit SystemScanRequester(SystemScanOptions options = {});
    ~SystemScanRequester() override;

    ScanRoute route(const ScanTarget& target) override;
    RoutedReply request(const ScanTarget& target) override;

private:
    // The bus, opened on first use and again after it went away; null when there is none.
    SystemBus* bus();
    ScanReply helperScan(const ScanTarget& target) const;

    SystemScanOptions options_;
    std::unique_ptr<SystemBus> bus_;
};

// How `nimbrela adapter` says which way a scan goes, e.g.
// "NetworkManager (D-Bus RequestScan)" or
// "nimbrela-scan-helper (/usr/libexec/nimbrela/nimbrela-scan-helper)".
std::string scanRouteText(const ScanRoute& route);

}  // namespace nimbrela
