/*
 * Counts the entries for each AP MLD address in one pass, then gives each entry its address's
 * count in a second; entries without an address keep 0.
 */
#include "analysis/MultiLinkDevices.h"

#include <unordered_map>

namespace nimbrela {

std::vector<int32_t> linkCounts(const std::vector<ApEntry>& aps) {
    std::unordered_map<MacAddress, int32_t> links;
    for (const ApEntry& e : aps)
        if (e.mldAddress) ++links[*e.mldAddress];
    std::vector<int32_t> counts(aps.size(), 0);
    for (size_t i = 0; i < aps.size(); ++i)
        if (aps[i].mldAddress) counts[i] = links[*aps[i].mldAddress];
    return counts;
}

}  // namespace nimbrela
