#pragma once

// UTF-8 helpers shared by the text decoders and the text formatters.

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbrela {

// Length of the well-formed UTF-8 sequence that starts at s[i], 0 when the
// bytes there are not one (overlong forms and surrogates included).
size_t utf8SequenceLength(std::string_view s, size_t i);
bool isValidUtf8(std::string_view s);
// The character at s[i], advancing i past it; a malformed sequence gives
// U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view s, size_t& i);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace nimbrela
