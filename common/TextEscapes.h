#pragma once

// Texts from the air (SSIDs) written into XML and JSON: whatever bytes they
// hold come out as well-formed text (invalid UTF-8 as U+FFFD).

#include <string>
#include <string_view>

namespace nimbrela {

// For XML character data and attribute values: & < > " ' as entities,
// control characters XML 1.0 does not allow dropped.
std::string xmlEscaped(std::string_view text);
// A JSON string with its quotes.
std::string jsonQuoted(std::string_view text);

}  // namespace nimbrela
