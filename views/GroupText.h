#pragma once

// Texts of the group breakdown window: the members of one BSSID group.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/WindowPeers.h"

namespace nimbrela {

// The window lists at most this many members.
inline constexpr size_t kMaxGroupMembers = 64;

// The first 64 members, in the order given.
std::vector<GroupMember> clampGroupMembers(const std::vector<GroupMember>& members);
// "代表BSSID: AA:BB:CC:DD:EE:F0  (3件)"
std::string groupTitle(const std::string& repBssid, size_t memberCount);
// "まとめ内訳 - AA:BB:CC:DD:EE:F0"
std::string groupCaption(const std::string& repBssid);
// "160MHz"; "?" when the width is not known.
std::string groupWidthText(int32_t widthMhz);

}  // namespace nimbrela
