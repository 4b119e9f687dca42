#pragma once

// The text of the adapter information window.

#include <cstdint>
#include <functional>
#include <string>

#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela {

// Builds the report. `readConnection` is asked only when an adapter was found.
// Every line ends in CR LF, except in the two-line text for a missing adapter.
std::string adapterText(const AdapterInfo& info, const std::function<ConnInfo()>& readConnection);

}  // namespace nimbrela
