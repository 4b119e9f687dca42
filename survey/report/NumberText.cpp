/*
 * Formats with fixedDecimal, then trims zeros after the point and a bare point, so 2.500 becomes
 * 2.5 and 3.00 becomes 3.
 */
#include "survey/report/NumberText.h"

#include "common/FixedDecimal.h"

namespace nimbrela::survey {

std::string decimalText(double value, int maxDecimals) {
    std::string text = fixedDecimal(value, maxDecimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A value that rounds to zero from below can trim to -0, which is shown as 0.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace nimbrela::survey
