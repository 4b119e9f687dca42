#pragma once

// The active tests of a project as CSV: one line per test and point, with
// its figures, the link that carried it and, for a failed test, the reason
// (its figures then empty, never zero).

#include <string>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// point,floor,x_m,y_m,time,test,server,mbps,jitter_ms,loss_pct,rtt_median_ms,
// rtt_p95_ms,rtt_method,link_bssid,link_rssi,link_rx_mbps,link_tx_mbps,failure
// — of one floor (`floorId` > 0) or of all; empty when no point has a test.
std::string activeCsv(const Project& project, int64_t floorId = 0);

}  // namespace nimbrela::survey
