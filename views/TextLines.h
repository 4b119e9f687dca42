#pragma once

// Small helpers for the multi-line texts of the detail windows (CR LF endings).

#include <string>
#include <string_view>
#include <vector>

namespace nimbrela {

inline constexpr std::string_view kCrLf = "\r\n";

// Splits at every occurrence of `separator`; empty pieces are kept, so
// "A | | B" split at " | " gives A, "", B. An empty text gives one empty piece.
std::vector<std::string> splitAll(std::string_view text, std::string_view separator);

}  // namespace nimbrela
