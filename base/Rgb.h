#pragma once

// A colour as an RGB triple of 0..255. Plain data, so the table logic that
// decides colours needs no Qt.

#include <cstdint>

namespace nimbrela {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace nimbrela
