#pragma once

// Shortening a text to a pixel width: every drawn list uses the same rule.

#include <string>
#include <string_view>
#include <vector>

namespace nimbrela {

// Length in bytes of the UTF-8 text without its last character.
inline size_t dropLastCharacter(std::string_view text) {
    if (text.empty()) return 0;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

inline size_t characterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// A limit below 8 counts as 8. A text that fits stays as it is; otherwise its
// last characters are dropped until the rest followed by ".." fits, or only
// one character is left, and ".." is appended. `width` measures a text in
// pixels in the font it will be drawn in.
//
// A text's width grows with every character added, so the longest prefix that
// fits with ".." is found by halving instead of dropping one character at a time.
template <typename Measure>
std::string fitText(std::string_view text, int limit, Measure&& width) {
    if (limit < 8) limit = 8;
    if (width(text) <= limit) return std::string(text);
    // ends[k] = byte length of the first k + 1 characters
    std::vector<size_t> ends;
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    auto withDots = [&](size_t k) { return std::string(text.substr(0, ends[k])) + ".."; };
    size_t lo = 0, hi = ends.size() - 1;  // the answer lies in [lo, hi]; lo = one character
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        const std::string candidate = withDots(mid);
        if (width(std::string_view(candidate)) <= limit) lo = mid;
        else hi = mid - 1;
    }
    return withDots(lo);
}

}  // namespace nimbrela
