#pragma once

// The channel_use rows of a project file: each point's busy share and noise
// per channel, written with the point, read back with it and checked as every
// other value of a file (a file is untrusted input).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ChannelBusy.h"
#include "survey/project/Sqlite.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// What is wrong with a channel's values ("freq_mhz" ...); nullopt when nothing is.
std::optional<std::string> channelUseProblem(const ChannelUse& use);

// Writes the point's rows; false when a write failed.
bool writeChannelUse(Database& db, int64_t pointId, const std::vector<ChannelUse>& uses);

// Reads every row into its point (`points` ordered by id). On a row that does
// not fit, gives the point id and the field at fault.
struct ChannelUseFault {
    int64_t pointId = 0;
    std::string field;
};
std::optional<ChannelUseFault> readChannelUse(Database& db, std::vector<SurveyPoint>& points, bool& failed);

// The SQL that removes a point's rows, to run before the point's own row goes.
inline constexpr const char* kDeleteChannelUse = "DELETE FROM channel_use WHERE point_id = ?";

// The point's channel use from the busy shares measured so far.
std::vector<ChannelUse> channelUseOf(const std::vector<ChannelBusy>& channels);

}  // namespace nimbrela::survey
