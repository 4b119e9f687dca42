#pragma once

// A 48-bit MAC address (a BSSID): six bytes inside the program, the text
// "00:1D:73:0A:BB:C4" only where it is shown or read.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

class MacAddress {
public:
    using Octets = std::array<uint8_t, 6>;

    constexpr MacAddress() = default;
    constexpr explicit MacAddress(const Octets& octets) : octets_(octets) {}
    constexpr MacAddress(uint8_t o0, uint8_t o1, uint8_t o2, uint8_t o3, uint8_t o4, uint8_t o5)
        : octets_{o0, o1, o2, o3, o4, o5} {}

    const Octets& octets() const { return octets_; }
    uint8_t operator[](size_t i) const { return octets_[i]; }
    // The maker's prefix: the first three octets as one number.
    uint32_t oui() const { return (uint32_t{octets_[0]} << 16) | (uint32_t{octets_[1]} << 8) | octets_[2]; }
    // The address as a number, for orders and hashes.
    uint64_t value() const;

    // Six upper-case hex pairs joined by ':'.
    std::string text() const;
    // Six hex pairs of either case joined by ':'; nullopt for any other text.
    static std::optional<MacAddress> parse(std::string_view text);

    auto operator<=>(const MacAddress&) const = default;

private:
    Octets octets_{};
};

}  // namespace nimbrela

template <>
struct std::hash<nimbrela::MacAddress> {
    size_t operator()(const nimbrela::MacAddress& mac) const noexcept { return std::hash<uint64_t>{}(mac.value()); }
};
