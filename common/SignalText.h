#pragma once

// A signal reading as the windows and reports show it.

#include <cstdint>
#include <optional>
#include <string>

namespace nimbrela {

// "-58dBm"; "-" when there is no reading.
std::string dbmText(const std::optional<int32_t>& dbm);

}  // namespace nimbrela
