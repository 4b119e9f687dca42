#pragma once

// Writes the roaming test's CSV text to "roaming_<yyyymmdd_hhnnss>.csv" in the
// log folder: the text exactly, no byte-order mark, no added line end.

#include <string>

#include "common/Clock.h"
#include "common/LogFolder.h"

namespace nimbrela {

struct RoamCsvSaveResult {
    bool ok = false;
    std::string path;   // full path of the file (also on failure)
    std::string error;  // the system's description of the failure
};

RoamCsvSaveResult saveRoamCsv(const LogFolder& logs, const std::string& csvText, WallTime now);

}  // namespace nimbrela
