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

// A needle folded once and looked for in many texts, such as the filter text
// against every SSID of a scan, with one buffer for all of them.
class FoldedNeedle {
public:
    explicit FoldedNeedle(std::string_view needle);
    bool empty() const { return needle_.empty(); }
    // True when the needle occurs in `text` once it is folded; an empty needle occurs everywhere.
    bool foundIn(std::string_view text) const;

private:
    std::string needle_;
    mutable std::string folded_;  // the text being searched, reused
};

}  // namespace nimbrela
