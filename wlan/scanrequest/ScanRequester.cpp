/*
 * Chooses how to request a scan for an interface, then makes the request. route prefers
 * NetworkManager, then iwd, over a system bus opened on first use, and falls back to the helper.
 * request runs the chosen path. If a D-Bus service refuses authorization and the helper holds the
 * capability, it retries through the helper. scanRouteText describes a route for display, adding
 * setup advice when the helper lacks the capability.
 */
#include "wlan/scanrequest/ScanRequester.h"

#include "base/UiText.h"
#include "wlan/scanrequest/HelperScan.h"
#include "wlan/scanrequest/IwdScan.h"
#include "wlan/scanrequest/NetworkManagerScan.h"
#include "wlan/scanrequest/SystemBus.h"

namespace nimbrela {

SystemScanRequester::SystemScanRequester(SystemScanOptions options) : options_(std::move(options)) {
    // When no path was given, the helper is looked up beside the running program. The path may
    // still be "", in which case helper requests come back Unavailable.
    if (options_.helperPath.empty()) options_.helperPath = findOwnScanHelper();
}

SystemScanRequester::~SystemScanRequester() = default;

SystemBus* SystemScanRequester::bus() {
    // A bus that has closed is dropped and reopened. A failed open leaves nullptr, which sends
    // routing to the helper.
    if (bus_ && !bus_->isOpen()) bus_.reset();
    if (!bus_) {
        std::string error;
        bus_ = SystemBus::open(options_.busAddress, options_.timeout, error);
    }
    return bus_.get();
}

ScanRoute SystemScanRequester::route(const ScanTarget& target) {
    if (SystemBus* b = bus()) {
        if (auto device = networkManagerWifiDevice(*b, target.name)) return {ScanPath::NetworkManager, *device};
        if (auto station = iwdStation(*b, target.name)) return {ScanPath::Iwd, *station};
    }
    return {ScanPath::Helper, options_.helperPath};
}

RoutedReply SystemScanRequester::request(const ScanTarget& target) {
    const ScanRoute way = route(target);
    RoutedReply routed{way.path, {}};
    switch (way.path) {
    // route picks NetworkManager or iwd only after bus() has returned a bus.
    case ScanPath::NetworkManager: routed.reply = requestNetworkManagerScan(*bus(), way.where); break;
    case ScanPath::Iwd: routed.reply = requestIwdScan(*bus(), way.where); break;
    // The helper path returns directly, with no further fallback.
    case ScanPath::Helper: return {way.path, helperScan(target)};
    }
    // A user the service does not let ask (a system account outside any
    // session) may still have the helper.
    if (routed.reply.outcome == ScanReply::Outcome::NotAuthorized && !options_.helperPath.empty() &&
        scanHelperCanScan(options_.helperPath)) {
        // The path reported becomes Helper, so the user's text names the helper rather than the
        // service that refused.
        return {ScanPath::Helper, helperScan(target)};
    }
    return routed;
}

ScanReply SystemScanRequester::helperScan(const ScanTarget& target) const {
    // The helper makes two kernel requests, each with its own deadline.
    return requestHelperScan(options_.helperPath, target.ifindex, options_.timeout * 2 + std::chrono::seconds(1));
}

std::string scanRouteText(const ScanRoute& route) {
    std::string text = scanPathName(route.path);
    if (route.path != ScanPath::Helper) return text;
    // where is empty when no helper was found.
    if (route.where.empty()) return text + uiText("wlan", " (見つかりません: スキャンを要求できません)");
    text += " (" + route.where + ")";
    // The capability is checked on every call, so the text reflects the file as it is now.
    if (!scanHelperCanScan(route.where))
        text +=
            uiText("wlan", " (CAP_NET_ADMIN が与えられていません: sudo setcap cap_net_admin+p ") + route.where + ")";
    return text;
}

}  // namespace nimbrela
