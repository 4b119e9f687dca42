#pragma once

// The texts the tables, logs, exports and windows show for the typed fields
// of an ApEntry.

#include <string>
#include <string_view>

#include "wlan/ApEntry.h"

namespace nimbrela {

// The network name, or "(ステルス)" for a hidden network.
std::string_view ssidText(const ApEntry& e);
// "WPA2-PSK(AES)", "WPA3-SAE(GCMP)" ... from the first AKM and pairwise cipher of
// the RSN element; without one "WPA", "WEP" or "Open".
std::string securityText(const ApEntry& e);
// "days:hh:mm" of the AP's TSF timer.
std::string uptimeText(const ApEntry& e);
// "k", "v", "r" in that order for the aids the AP offers; "-" when none.
std::string roamText(const ApEntry& e);
// "36(P)+40", "36~48 P36", "36~48+100~112 P36" ...; "" for a record without a channel span.
std::string channelSpanText(const ApEntry& e);

}  // namespace nimbrela
