// The --listen address: numeric IPv4 or bracketed IPv6 and a port.
#include <gtest/gtest.h>

#include "metrics/ListenAddress.h"

namespace nimbrela {
namespace {

// Each text must parse to the listed address and print back as exactly the same text, so parsing
// and listenAddressText round-trip. The flag is true only for the bracketed IPv6 forms, and the
// stored host keeps no brackets.
TEST(ListenAddress, ReadsNumericAddressesAndPorts) {
    const struct {
        const char* text;
        ListenAddress address;
    } cases[] = {
        {"127.0.0.1:9877", {"127.0.0.1", 9877, false}},
        {"0.0.0.0:80", {"0.0.0.0", 80, false}},
        {"192.168.10.5:0", {"192.168.10.5", 0, false}},
        {"[::1]:9877", {"::1", 9877, true}},
        {"[::]:65535", {"::", 65535, true}},
        {"[fe80::1:2]:9100", {"fe80::1:2", 9100, true}},
    };
    for (const auto& c : cases) {
        const auto parsed = parseListenAddress(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.address) << c.text;
        EXPECT_EQ(listenAddressText(*parsed), c.text);
    }
}

// Every input here must be refused. They cover a missing host or port, an empty port, a port above
// 65535 or below 0, stray characters or a space in the port, host names, an octet above 255,
// unbracketed IPv6, bracketed IPv4 and an unclosed bracket.
TEST(ListenAddress, RefusesAnythingElse) {
    for (const char* text : {"", "9877", ":9877", "127.0.0.1", "127.0.0.1:", "127.0.0.1:65536", "127.0.0.1:-1",
                             "127.0.0.1:98x", "127.0.0.1: 9877", "localhost:9877", "256.0.0.1:9877", "::1:9877",
                             "[::1]", "[127.0.0.1]:9877", "[::1:9877", "example.org:80"}) {
        EXPECT_FALSE(parseListenAddress(text)) << text;
    }
}

}  // namespace
}  // namespace nimbrela
