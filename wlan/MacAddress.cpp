/*
 * Turns the six octets into a number for ordering and hashing, and into and out of colon-separated
 * hex text.
 */
#include "wlan/MacAddress.h"

#include "wlan/AsciiText.h"

namespace nimbrela {

uint64_t MacAddress::value() const {
    uint64_t v = 0;
    // The first octet ends in the top bits, so values order the same way the octets do.
    for (uint8_t b : octets_) v = (v << 8) | b;
    return v;
}

std::string MacAddress::text() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(17, ':');
    for (size_t i = 0; i < octets_.size(); ++i) {
        text[3 * i] = kHex[octets_[i] >> 4];
        text[3 * i + 1] = kHex[octets_[i] & 0x0F];
    }
    return text;
}

std::optional<MacAddress> MacAddress::parse(std::string_view text) {
    if (text.size() != 17) return std::nullopt;
    Octets octets{};
    for (size_t i = 0; i < octets.size(); ++i) {
        // Colons must sit at 2, 5, 8, 11 and 14.
        if (i > 0 && text[3 * i - 1] != ':') return std::nullopt;
        const auto byte = hexByte(text[3 * i], text[3 * i + 1]);
        if (!byte) return std::nullopt;
        octets[i] = *byte;
    }
    return MacAddress(octets);
}

}  // namespace nimbrela
