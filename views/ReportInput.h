#pragma once

// What the diagnostic report is built from: the whole table of the latest
// scan, unfiltered and in its stored order, with each entry's diagnosis
// flags judged against the whole table.

#include <cstdint>
#include <vector>

#include "common/WindowPeers.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

struct ReportInput {
    std::vector<ReportAp> aps;
    int32_t bad24 = 0;  // 2.4 GHz entries off channels 1, 6 and 11
};

ReportInput reportInputOf(const std::vector<ApEntry>& apList);

class Dialogs;

// What the scan window's "診断レポート" does: with no scan yet, the
// information message and no window; otherwise the report window (created on
// this first use) shows the report of `apList`.
void openDiagnosticReport(const std::vector<ApEntry>& apList, Dialogs& dialogs, WindowHub& hub);

}  // namespace nimbrela
