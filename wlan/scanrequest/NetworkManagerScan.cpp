/*
 * Finds NetworkManager's device object for a network interface and asks it to scan over D-Bus.
 * networkManagerWifiDevice resolves the interface name to an object path, then reads DeviceType
 * and Managed so that only a managed Wi-Fi device is returned. requestNetworkManagerScan calls
 * RequestScan on that path, and networkManagerReplyOf sorts error names and message words into
 * ScanReply outcomes.
 */
#include "wlan/scanrequest/NetworkManagerScan.h"

#include <cstdint>
#include <string_view>

namespace nimbrela {

namespace {

constexpr const char* kService = "org.freedesktop.NetworkManager";
constexpr const char* kDevice = "org.freedesktop.NetworkManager.Device";
// This is the DeviceType value NetworkManager uses for Wi-Fi devices.
constexpr uint32_t kDeviceTypeWifi = 2;  // NM_DEVICE_TYPE_WIFI

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<std::string> networkManagerWifiDevice(SystemBus& bus, const std::string& ifname) {
    DbusError error;
    const BusMessagePtr reply = bus.call(
        kService, "/org/freedesktop/NetworkManager", kService, "GetDeviceByIpIface",
        [&ifname](sd_bus_message* m) { return sd_bus_message_append(m, "s", ifname.c_str()); }, error);
    const char* path = nullptr;
    // An interface NetworkManager does not know comes back as an error reply, giving nullopt.
    if (!reply || sd_bus_message_read(reply.get(), "o", &path) < 0 || !path) return std::nullopt;
    const std::string device(path);
    uint32_t type = 0;
    int managed = 0;
    if (!bus.property(kService, device.c_str(), kDevice, "DeviceType", 'u', &type, error) || type != kDeviceTypeWifi)
        return std::nullopt;
    // A device NetworkManager does not manage yields nullopt, which lets the requester try iwd or
    // the helper instead.
    if (!bus.property(kService, device.c_str(), kDevice, "Managed", 'b', &managed, error) || !managed)
        return std::nullopt;
    return device;
}

ScanReply requestNetworkManagerScan(SystemBus& bus, const std::string& devicePath) {
    DbusError error;
    // RequestScan(a{sv} options): no options, every SSID.
    const BusMessagePtr reply = bus.call(
        kService, devicePath.c_str(), "org.freedesktop.NetworkManager.Device.Wireless", "RequestScan",
        [](sd_bus_message* m) { return sd_bus_message_append(m, "a{sv}", 0); }, error);
    if (reply) return {ScanReply::Outcome::Accepted, 0, ""};
    return networkManagerReplyOf(error);
}

ScanReply networkManagerReplyOf(const DbusError& error) {
    using Outcome = ScanReply::Outcome;
    const std::string_view name = error.name;
    const std::string_view message = error.message;
    Outcome outcome = Outcome::Unavailable;
    // The suffix test catches any service's PermissionDenied, e.g.
    // "org.freedesktop.NetworkManager.PermissionDenied".
    if (endsWith(name, ".PermissionDenied") || name == "org.freedesktop.DBus.Error.AccessDenied" ||
        name == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") {
        outcome = Outcome::NotAuthorized;
    } else if (name == "org.freedesktop.NetworkManager.Device.NotAllowed") {
        // The same error says "too soon", "already scanning" and "not ready"; its words tell them apart.
        if (message.find("immediately following previous scan") != std::string_view::npos)
            outcome = Outcome::RateLimited;
        else if (message.find("already scanning") != std::string_view::npos) outcome = Outcome::Busy;
    }
    // A NotAllowed error whose wording matches neither phrase stays Unavailable, which covers the
    // "not ready" case.
    return {outcome, 0, error.message};
}

}  // namespace nimbrela
