#pragma once

// What the report says of a floor's active tests: per figure the median,
// the lowest and the highest over the points where the test worked, how the
// latency was measured, and the points where a test failed with the reason.
// Nothing when the floor has no test.

#include <string>
#include <vector>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// "スループット: 測定点 4、失敗した点 1 (サーバ 192.0.2.7:5201)",
// "TCP下り: 中央値 412.5 Mbit/s、最小 10、最大 940 (3 点)", ...
std::vector<std::string> activeSummaryLines(const Project& project, int64_t floorId);

// "点 7 (12.5, 3 m): TCP下り 測定失敗: reason" per failed test.
std::vector<std::string> failedPointLines(const Project& project, int64_t floorId);

}  // namespace nimbrela::survey
