#pragma once

// Decimal numbers as the program shows and writes them: always with ".",
// whatever LC_NUMERIC says (the window toolkit takes the user's locale, and
// printf would then write "600,0" and split a CSV field in two).

#include <string>

namespace nimbrela {

// `value` with exactly `places` decimals (0..17), rounded as printf rounds.
std::string fixedDecimal(double value, int places);

}  // namespace nimbrela
