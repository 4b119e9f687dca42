#include "common/FixedDecimal.h"

#include <algorithm>
#include <charconv>

namespace nimbrela {

std::string fixedDecimal(double value, int places) {
    places = std::clamp(places, 0, 17);
    char text[400];  // the longest finite double in fixed notation with 17 decimals fits
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    if (result.ec != std::errc()) return "0";
    return std::string(text, result.ptr);
}

}  // namespace nimbrela
