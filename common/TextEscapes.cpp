/*
 * Re-encodes arbitrary bytes for XML and JSON output. It decodes each UTF-8 character with
 * decodeUtf8 and writes it back with appendUtf8, escaping the characters each format reserves.
 */
#include "common/TextEscapes.h"

#include <cstdio>

#include "wlan/Utf8.h"

namespace nimbrela {

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // decodeUtf8 advances i past the character it read, which is why the loop has no
        // increment.
        const char32_t c = decodeUtf8(text, i);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // XML 1.0 allows TAB, LF and CR of the controls, and no surrogates nor FFFE/FFFF.
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE ||
                c == 0xFFFF)
                break;
            appendUtf8(out, c);
        }
    }
    return out;
}

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char32_t c = decodeUtf8(text, i);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
                out += escaped;
            } else {
                appendUtf8(out, c);
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace nimbrela
