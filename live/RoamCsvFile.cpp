#include "live/RoamCsvFile.h"

#include "common/FileWrite.h"
#include "live/LiveSession.h"
#include "wlan/Settings.h"

namespace nimbrela {

RoamCsvSaveResult saveRoamCsv(const std::string& csvText, const LocalTime& now, const WriteBytes& write) {
    RoamCsvSaveResult result;
    result.path = logFilePath(roamCsvFileName(now));
    const WriteResult written = writeWholeFile(result.path, csvText, write);
    result.ok = written.ok();
    if (!result.ok) result.error = systemReason(written.error);
    return result;
}

}  // namespace nimbrela
