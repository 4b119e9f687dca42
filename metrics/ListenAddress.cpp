/*
 * Parses and prints the metrics server's listen address, accepting only numeric hosts that
 * inet_pton reads.
 */
#include "metrics/ListenAddress.h"

#include <arpa/inet.h>

#include <charconv>

namespace nimbrela {

std::optional<ListenAddress> parseListenAddress(std::string_view text) {
    // The last colon splits host from port, so "[::1]:9877" gives "[::1]" and "9877"; an
    // unbracketed "::1:9877" is read as an IPv4 host and fails.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);

    ListenAddress address;
    address.ipv6 = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (address.ipv6) host = host.substr(1, host.size() - 2);
    address.host = std::string(host);
    unsigned char bytes[16];
    if (inet_pton(address.ipv6 ? AF_INET6 : AF_INET, address.host.c_str(), bytes) != 1) return std::nullopt;

    unsigned port = 0;
    const char* end = portText.data() + portText.size();
    const auto [ptr, ec] = std::from_chars(portText.data(), end, port);
    // from_chars takes no sign or spaces, and the whole text must be digits: "9877x" and "70000"
    // both fail.
    if (portText.empty() || ec != std::errc() || ptr != end || port > 65535) return std::nullopt;
    address.port = static_cast<uint16_t>(port);
    return address;
}

std::string listenAddressText(const ListenAddress& address) {
    const std::string host = address.ipv6 ? "[" + address.host + "]" : address.host;
    return host + ":" + std::to_string(address.port);
}

}  // namespace nimbrela
