/*
 * Splits a text at each occurrence of a separator and keeps empty pieces. For example,
 * "a\r\nb\r\n" split at CR LF gives "a", "b" and "".
 */
#include "views/TextLines.h"

namespace nimbrela {

std::vector<std::string> splitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would never move `from`, so the whole text is returned as one piece.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

}  // namespace nimbrela
