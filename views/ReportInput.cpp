#include "views/ReportInput.h"

#include "analysis/Diagnosis.h"
#include "ui/Dialogs.h"
#include "views/ReportText.h"

namespace nimbrela {

ReportInput reportInputOf(const std::vector<ApEntry>& apList) {
    ReportInput input;
    const std::vector<int32_t> flags = diagnoseAll(apList);
    input.aps.reserve(apList.size());
    for (size_t i = 0; i < apList.size(); ++i) {
        const ApEntry& e = apList[i];
        input.aps.push_back({e.ssid, e.bssid.text(), e.ch, e.rssi, e.band,
                             static_cast<uint32_t>(i < flags.size() ? flags[i] : 0), e.ieCap});
        if (isOffPlan24(e.band, e.ch)) ++input.bad24;
    }
    return input;
}

void openDiagnosticReport(const std::vector<ApEntry>& apList, Dialogs& dialogs, WindowHub& hub) {
    if (apList.empty()) {
        dialogs.message(kReportNeedsScanMessage, "", MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const ReportInput input = reportInputOf(apList);
    hub.reportWindow().ShowReport(input.aps, input.bad24);
}

}  // namespace nimbrela
