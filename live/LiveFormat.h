#pragma once

// Number and duration texts of the live view and the roaming test.

#include <cstdint>
#include <optional>
#include <string>

namespace nimbrela {

// One decimal, "0.0" pattern: 866.7, 63.2, 0.0.
std::string oneDecimal(double value);
// Frame counters: 999, 1.5K, 2.3M.
std::string formatCount(double value);
// A counter the source may not keep: its count, or "-" without one.
std::string formatCount(const std::optional<double>& value);
// "hh:mm:ss" with at least two digits each; negative counts as 0; 100 hours give 100:00:00.
std::string formatElapsed(double seconds);

}  // namespace nimbrela
