/*
 * Formats an optional dBm reading as text, with a dash when there is none.
 */
#include "common/SignalText.h"

namespace nimbrela {

std::string dbmText(const std::optional<int32_t>& dbm) { return dbm ? std::to_string(*dbm) + "dBm" : "-"; }

}  // namespace nimbrela
