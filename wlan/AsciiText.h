#pragma once

// Hex digits and ASCII case for texts the program reads and compares: BSSIDs,
// GUIDs, OUIs, settings names, security texts. Only A-Z and a-z fold;
// every other byte, UTF-8 included, compares as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

// 0..15 for 0-9, a-f and A-F; -1 for any other character.
int hexDigitValue(char c);
// Two hex digits as a byte; nullopt when either is no hex digit.
std::optional<uint8_t> hexByte(char high, char low);

char asciiUpper(char c);
char asciiLower(char c);
std::string asciiUppered(std::string_view text);
std::string asciiLowered(std::string_view text);

// Equal when the texts differ at most in the case of A-Z.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace nimbrela
