#pragma once

// Simple Unicode case folding for the letters people type into a filter:
// ASCII, Latin-1 and Latin Extended-A, Greek, Cyrillic and the full-width
// forms. Every other character compares as it is.

#include <string>
#include <string_view>

namespace nimbrela {

// The simple case fold of one character (upper case to lower case).
char32_t foldCase(char32_t cp);
// The UTF-8 text with every character folded; malformed bytes become U+FFFD.
std::string caseFolded(std::string_view text);
// True when `needle` occurs in `text` once both are folded; an empty needle occurs everywhere.
bool containsFolded(std::string_view text, std::string_view needle);

}  // namespace nimbrela
