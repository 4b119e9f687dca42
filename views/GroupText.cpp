/*
 * Builds the title and caption strings of the group breakdown window, its width text and the
 * member list cut to its maximum length.
 */
#include "views/GroupText.h"

#include "base/UiText.h"

#include <algorithm>

namespace nimbrela {

std::vector<GroupMember> clampGroupMembers(const std::vector<GroupMember>& members) {
    const size_t n = std::min(members.size(), kMaxGroupMembers);
    // A list of 64 or fewer members is copied whole; a longer list keeps its first 64.
    return {members.begin(), members.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::string groupTitle(const std::string& repBssid, size_t memberCount) {
    return withArgs(uiText("views", "代表BSSID: %1  (%2件)"), {repBssid, std::to_string(memberCount)});
}

std::string groupCaption(const std::string& repBssid) { return uiText("views", "まとめ内訳 - ") + repBssid; }

// Any width below 1, such as 0, gives "?"; 160 gives "160MHz".
std::string groupWidthText(int32_t widthMhz) { return widthMhz < 1 ? "?" : std::to_string(widthMhz) + "MHz"; }

}  // namespace nimbrela
