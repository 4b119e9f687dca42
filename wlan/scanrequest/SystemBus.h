#pragma once

// A connection to the system's D-Bus (through sd-bus) for the two calls a
// scan request makes: a method call with a deadline, and a property read.
// Errors come back as values: the D-Bus error's name and message.

#include <systemd/sd-bus.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nimbrela {

struct DbusError {
    std::string name;     // e.g. "org.freedesktop.NetworkManager.Device.NotAllowed"
    std::string message;  // the service's words
};

struct BusDeleter {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct BusMessageDeleter {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using BusMessagePtr = std::unique_ptr<sd_bus_message, BusMessageDeleter>;

class SystemBus {
public:
    // The system bus, or the bus at `address` when it is not empty (tests use
    // a bus of their own). Every call ends after `timeout`.
    static std::unique_ptr<SystemBus> open(const std::string& address, std::chrono::milliseconds timeout,
                                           std::string& error);

    // False once the connection has gone (the bus daemon restarted).
    bool isOpen() const { return sd_bus_is_open(bus_.get()) > 0; }

    // Calls `member` of a service that runs (none is started for it);
    // `appendArguments` adds the arguments (may be empty) and returns an sd-bus
    // result (< 0 = error). The reply, or null and the error.
    using Appender = std::function<int(sd_bus_message*)>;
    BusMessagePtr call(const char* destination, const char* path, const char* interface, const char* member,
                       const Appender& appendArguments, DbusError& error);

    // A property of type `type` ('b', 'u' ...) read into `value`.
    bool property(const char* destination, const char* path, const char* interface, const char* member, char type,
                  void* value, DbusError& error);

private:
    explicit SystemBus(sd_bus* bus) : bus_(bus) {}
    std::unique_ptr<sd_bus, BusDeleter> bus_;
};

}  // namespace nimbrela
