/*
 * Wraps an sd-bus connection for scan requests. open builds a connection to the system bus or to a
 * given address and sets a deadline for every call; call and property then use it. Both report
 * failure through a DbusError filled by ErrorHolder, which prefers the service's error name and
 * message and falls back to the errno text of the return code.
 */
#include "wlan/scanrequest/SystemBus.h"

#include <cstring>

namespace nimbrela {

namespace {

// Keeps an sd_bus_error and frees it.
struct ErrorHolder {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~ErrorHolder() { sd_bus_error_free(&error); }
    // Negative sd-bus codes are errno values, so the sign is dropped before strerror; rc -13 and
    // 13 give the same text.
    DbusError value(int rc) const {
        if (sd_bus_error_is_set(&error)) return {error.name ? error.name : "", error.message ? error.message : ""};
        return {"", std::strerror(rc < 0 ? -rc : rc)};
    }
};

}  // namespace

std::unique_ptr<SystemBus> SystemBus::open(const std::string& address, std::chrono::milliseconds timeout,
                                           std::string& error) {
    sd_bus* raw = nullptr;
    int rc = 0;
    if (address.empty()) {
        rc = sd_bus_open_system(&raw);
    } else {
        rc = sd_bus_new(&raw);
        if (rc >= 0) rc = sd_bus_set_address(raw, address.c_str());
        if (rc >= 0) rc = sd_bus_set_bus_client(raw, 1);
        if (rc >= 0) rc = sd_bus_start(raw);
    }
    // Ownership is taken before rc is checked. A connection made by sd_bus_new that fails a later
    // step is then released when bus goes out of scope on the error return.
    std::unique_ptr<SystemBus> bus(raw ? new SystemBus(raw) : nullptr);
    if (rc < 0) {
        error = std::strerror(-rc);
        return nullptr;
    }
    // A request never waits for a password dialog, and never for long.
    sd_bus_set_allow_interactive_authorization(raw, 0);
    // sd-bus takes the timeout in microseconds, so the default 2000 ms becomes 2,000,000.
    sd_bus_set_method_call_timeout(raw, static_cast<uint64_t>(timeout.count()) * 1000);
    return bus;
}

BusMessagePtr SystemBus::call(const char* destination, const char* path, const char* interface, const char* member,
                              const Appender& appendArguments, DbusError& error) {
    sd_bus_message* request = nullptr;
    int rc = sd_bus_message_new_method_call(bus_.get(), &request, destination, path, interface, member);
    // The request is owned at once, so it is unreferenced on every return, including when setting
    // it up fails.
    const BusMessagePtr owned(request);
    // A service that is not running is not started for a scan request.
    if (rc >= 0) rc = sd_bus_message_set_auto_start(request, 0);
    if (rc >= 0 && appendArguments) rc = appendArguments(request);
    if (rc < 0) {
        error = {"", std::strerror(-rc)};
        return nullptr;
    }
    ErrorHolder holder;
    sd_bus_message* reply = nullptr;
    rc = sd_bus_call(bus_.get(), request, 0, &holder.error, &reply);
    if (rc < 0) {
        error = holder.value(rc);
        return nullptr;
    }
    return BusMessagePtr(reply);
}

bool SystemBus::property(const char* destination, const char* path, const char* interface, const char* member,
                         char type, void* value, DbusError& error) {
    ErrorHolder holder;
    const int rc =
        sd_bus_get_property_trivial(bus_.get(), destination, path, interface, member, &holder.error, type, value);
    if (rc < 0) {
        error = holder.value(rc);
        return false;
    }
    return true;
}

}  // namespace nimbrela
