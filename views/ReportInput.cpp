/*
 * Turns the AP list into the report's input: one row per AP with its diagnosis flags, and a count
 * of 2.4 GHz APs on channels off the plan.
 */
#include "views/ReportInput.h"
#include "analysis/ApEntryText.h"

#include "analysis/Diagnosis.h"

namespace nimbrela {

ReportInput reportInputOf(const std::vector<ApEntry>& apList) {
    ReportInput input;
    // Flags are matched to APs by index; an AP beyond the end of the flag list gets 0.
    const std::vector<int32_t> flags = diagnoseAll(apList);
    input.aps.reserve(apList.size());
    for (size_t i = 0; i < apList.size(); ++i) {
        const ApEntry& e = apList[i];
        input.aps.push_back({std::string(ssidText(e)), e.bssid.text(), e.channel, e.rssiDbm, e.band,
                             static_cast<uint32_t>(i < flags.size() ? flags[i] : 0), e.ieCap});
        // Each AP that isOffPlan24 reports adds one to bad24.
        if (isOffPlan24(e.band, e.channel)) ++input.bad24;
    }
    return input;
}

}  // namespace nimbrela
