/*
 * Finds iwd's station object for a network interface and asks it to scan over D-Bus. iwdStation
 * walks iwd's ObjectManager reply one object at a time. For each object, readObject steps through
 * its interfaces to note whether Station is present and to pick up the Device interface's Name
 * property. requestIwdScan calls Scan on the path found, and iwdReplyOf maps iwd's error names
 * onto ScanReply outcomes.
 */
#include "wlan/scanrequest/IwdScan.h"

#include <cstring>
#include <string_view>

namespace nimbrela {

namespace {

constexpr const char* kService = "net.connman.iwd";
constexpr const char* kDevice = "net.connman.iwd.Device";
constexpr const char* kStation = "net.connman.iwd.Station";

// Reads one object's interfaces (a{sa{sv}}): whether it is a station and the
// name of its device.
int readObject(sd_bus_message* m, bool& station, std::string& deviceName) {
    int rc = sd_bus_message_enter_container(m, 'a', "{sa{sv}}");
    // Entering returns 0 at the end of the array, which ends the loop; a negative value is
    // returned to the caller.
    while (rc >= 0 && (rc = sd_bus_message_enter_container(m, 'e', "sa{sv}")) > 0) {
        const char* interface = nullptr;
        if ((rc = sd_bus_message_read(m, "s", &interface)) < 0) return rc;
        if (std::strcmp(interface, kStation) == 0) station = true;
        // Interfaces other than Device are skipped whole, keeping the read position aligned for
        // the next entry.
        if (std::strcmp(interface, kDevice) != 0) {
            rc = sd_bus_message_skip(m, "a{sv}");
        } else {
            rc = sd_bus_message_enter_container(m, 'a', "{sv}");
            while (rc >= 0 && (rc = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
                const char* property = nullptr;
                if ((rc = sd_bus_message_read(m, "s", &property)) < 0) return rc;
                const char* value = nullptr;
                if (std::strcmp(property, "Name") == 0) {
                    // Name is read as a variant holding a string; a variant of any other type
                    // fails and aborts the whole walk.
                    rc = sd_bus_message_read(m, "v", "s", &value);
                    if (rc >= 0 && value) deviceName = value;
                } else {
                    rc = sd_bus_message_skip(m, "v");
                }
                // Each enter is matched by an exit in reverse order; skipping one would leave
                // later reads inside the wrong container.
                if (rc >= 0) rc = sd_bus_message_exit_container(m);
            }
            if (rc >= 0) rc = sd_bus_message_exit_container(m);
        }
        if (rc >= 0) rc = sd_bus_message_exit_container(m);
    }
    // This closes the interface array opened at the top, leaving the caller positioned to exit the
    // object's dictionary entry.
    if (rc >= 0) rc = sd_bus_message_exit_container(m);
    return rc;
}

}  // namespace

std::optional<std::string> iwdStation(SystemBus& bus, const std::string& ifname) {
    DbusError error;
    const BusMessagePtr reply =
        bus.call(kService, "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects", {}, error);
    if (!reply) return std::nullopt;
    sd_bus_message* m = reply.get();
    // a{oa{sa{sv}}}: every object with its interfaces and their properties.
    int rc = sd_bus_message_enter_container(m, 'a', "{oa{sa{sv}}}");
    // The path points into the reply message, so it is copied into a std::string before the reply
    // is released on return.
    while (rc >= 0 && (rc = sd_bus_message_enter_container(m, 'e', "oa{sa{sv}}")) > 0) {
        const char* path = nullptr;
        if (sd_bus_message_read(m, "o", &path) < 0) return std::nullopt;
        bool station = false;
        std::string deviceName;
        if (readObject(m, station, deviceName) < 0) return std::nullopt;
        // A match needs both the Station interface and a Device Name equal to ifname.
        if (station && deviceName == ifname) return std::string(path);
        rc = sd_bus_message_exit_container(m);
    }
    // A failed enter also lands here, reading the same as no matching station.
    return std::nullopt;
}

ScanReply requestIwdScan(SystemBus& bus, const std::string& stationPath) {
    DbusError error;
    const BusMessagePtr reply = bus.call(kService, stationPath.c_str(), kStation, "Scan", {}, error);
    if (reply) return {ScanReply::Outcome::Accepted, 0, ""};
    return iwdReplyOf(error);
}

ScanReply iwdReplyOf(const DbusError& error) {
    using Outcome = ScanReply::Outcome;
    const std::string_view name = error.name;
    Outcome outcome = Outcome::Unavailable;
    // Both names mean a scan is already under way.
    if (name == "net.connman.iwd.Busy" || name == "net.connman.iwd.InProgress") outcome = Outcome::Busy;
    else if (name == "net.connman.iwd.PermissionDenied" || name == "org.freedesktop.DBus.Error.AccessDenied")
        outcome = Outcome::NotAuthorized;
    // Every other error, including bus failures, is Unavailable. error stays 0 because iwd gives
    // no errno.
    return {outcome, 0, error.message};
}

}  // namespace nimbrela
