#pragma once

// Where the metrics server listens: a numeric IPv4 or IPv6 address and a port.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

struct ListenAddress {
    std::string host = "127.0.0.1";  // numeric, without brackets
    uint16_t port = 9877;            // 0 = any free port
    bool ipv6 = false;

    bool operator==(const ListenAddress&) const = default;
};

// "127.0.0.1:9877", "0.0.0.0:9877", "[::1]:9877", "[::]:9877"; nullopt for
// anything else (host names included, so the address is never a surprise).
std::optional<ListenAddress> parseListenAddress(std::string_view text);
// The same form back: "127.0.0.1:9877", "[::1]:9877".
std::string listenAddressText(const ListenAddress& address);

}  // namespace nimbrela
