#pragma once

// Shortening a text to a pixel width: every drawn list uses the same rule.

#include <string>
#include <string_view>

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
template <typename Measure>
std::string fitText(std::string_view text, int limit, Measure&& width) {
    if (limit < 8) limit = 8;
    if (width(text) <= limit) return std::string(text);
    std::string_view rest = text;
    while (characterCount(rest) > 1) {
        std::string candidate = std::string(rest) + "..";
        if (width(std::string_view(candidate)) <= limit) return candidate;
        rest = rest.substr(0, dropLastCharacter(rest));
    }
    return std::string(rest) + "..";
}

}  // namespace nimbrela
