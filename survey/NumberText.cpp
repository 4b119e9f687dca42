/*
 * Formats a number in fixed notation with at most maxDecimals decimals and drops trailing zeros
 * and a bare point. For example, 2.50 gives "2.5", and -0.001 with 2 decimals gives "0", not "-0".
 */
#include "survey/NumberText.h"

#include <charconv>
#include <cmath>

namespace nimbrela::survey {

std::string decimalText(double value, int maxDecimals) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, maxDecimals);
    // If the number does not fit the buffer, the text is "0".
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace nimbrela::survey
