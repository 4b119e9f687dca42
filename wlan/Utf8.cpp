/*
 * Checks, decodes and encodes UTF-8 one sequence at a time: utf8SequenceLength is the single
 * validator, and isValidUtf8 and decodeUtf8 step through text by the lengths it gives.
 */
#include "wlan/Utf8.h"

namespace nimbrela {

namespace {

// The code point of a sequence already known to be well formed.
char32_t codePointOf(std::string_view s, size_t i, size_t length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (length == 1) return byte(i);
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4.
    char32_t cp = byte(i) & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    return cp;
}

}  // namespace

size_t utf8SequenceLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    size_t length;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong two-byte forms; F5 and up
    // would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    // A sequence cut off by the end of s gives 0; i is below s.size() here, so the subtraction
    // cannot wrap.
    if (length > s.size() - i) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    const char32_t cp = codePointOf(s, i, length);
    // E0 80 80 decodes to 0 and F4 90 80 80 to 0x110000, so both give 0.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return length;
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

char32_t decodeUtf8(std::string_view s, size_t& i) {
    const size_t length = utf8SequenceLength(s, i);
    if (length == 0) {
        // Skipping one byte lets the next call resync on the following lead byte.
        ++i;
        return 0xFFFD;
    }
    const char32_t cp = codePointOf(s, i, length);
    i += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace nimbrela
