#pragma once

// What the diagnostic report is built from: the whole table of the latest
// scan, unfiltered and in its stored order, with each entry's diagnosis
// flags judged against the whole table.

#include <cstdint>
#include <vector>

#include "views/ReportText.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

struct ReportInput {
    std::vector<ReportAp> aps;
    int32_t bad24 = 0;  // 2.4 GHz entries off channels 1, 6 and 11
};

ReportInput reportInputOf(const std::vector<ApEntry>& apList);

}  // namespace nimbrela
