#pragma once

// The capability-summary item of one information element ("HT 2SS 40MHz対応",
// "BSS Color 5", "WMM" ...); empty when the element gives no item.

#include <string>

#include "analysis/IeWalker.h"

namespace nimbrela {

std::string capabilityItem(const InfoElement& e);

}  // namespace nimbrela
