#include "live/RoamCsvFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "live/LiveSession.h"

namespace nimbrela {

RoamCsvSaveResult saveRoamCsv(const LogFolder& logs, const std::string& csvText, WallTime now) {
    RoamCsvSaveResult result;
    result.path = logs.filePath(roamCsvFileName(now));
    errno = 0;
    std::FILE* file = std::fopen(result.path.c_str(), "wb");
    if (!file) {
        result.error = std::strerror(errno != 0 ? errno : EIO);
        return result;
    }
    const size_t written = std::fwrite(csvText.data(), 1, csvText.size(), file);
    int error = written == csvText.size() ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error != 0) {
        result.error = std::strerror(error);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace nimbrela
