#pragma once

// Numbers in files and on screen, always with "." whatever the locale.

#include <string>

namespace nimbrela::survey {

// At most `maxDecimals` places, trailing zeros dropped: 1.5, 0.125, -3.
std::string decimalText(double value, int maxDecimals);

}  // namespace nimbrela::survey
