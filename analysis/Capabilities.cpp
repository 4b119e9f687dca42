#include "analysis/Capabilities.h"

// Placeholder: the element analysis is being written.

namespace nimbrela {

int32_t channelWidth(std::span<const uint8_t>, size_t) { return 0; }
int32_t bssColorOf(std::span<const uint8_t>, size_t) { return 0; }
std::string chSpanText(std::span<const uint8_t>, size_t, int32_t ch, int32_t) { return std::to_string(ch); }
std::string ieCapText(std::span<const uint8_t>, size_t) { return {}; }
void analyseIes(std::span<const uint8_t>, size_t, ApEntry&) {}
int32_t estimateSpeed(int32_t, int32_t, std::string_view, int32_t) { return 0; }

}  // namespace nimbrela
