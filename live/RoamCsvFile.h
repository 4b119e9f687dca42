#pragma once

// Writes the roaming test's CSV text to "roaming_<yyyymmdd_hhnnss>.csv" in the
// log folder: the text exactly, no byte-order mark, no added line end. A save
// that fails leaves no part of a file behind.

#include <string>

#include "common/Clock.h"
#include "base/FileWrite.h"
#include "common/LogFolder.h"

namespace nimbrela {

struct RoamCsvSaveResult {
    bool ok = false;
    std::string path;   // full path of the file (also on failure)
    std::string error;  // the system's reason for the failure
};

// `write` puts the bytes into the file (empty: write(2)); tests make it fail.
RoamCsvSaveResult saveRoamCsv(const LogFolder& logs, const std::string& csvText, WallTime now,
                              const WriteBytes& write = {});

}  // namespace nimbrela
