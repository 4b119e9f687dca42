/*
 * Names the file in the log folder by the time and writes the text with writeWholeFile through
 * `write`; on failure it keeps the path and the system's reason for the error.
 */
#include "live/RoamCsvFile.h"

#include "base/FileWrite.h"
#include "live/LiveSession.h"

namespace nimbrela {

RoamCsvSaveResult saveRoamCsv(const LogFolder& logs, const std::string& csvText, WallTime now,
                              const WriteBytes& write) {
    RoamCsvSaveResult result;
    result.path = logs.filePath(roamCsvFileName(now));
    const WriteResult written = writeWholeFile(result.path, csvText, write);
    result.ok = written.ok();
    if (!result.ok) result.error = systemReason(written.error);
    return result;
}

}  // namespace nimbrela
