#include "scan/ScanCsvLog.h"

#include <cstdio>
#include <filesystem>

#include "scan/CsvLine.h"
#include "scan/ScanTexts.h"
#include "wlan/Settings.h"

namespace nimbrela {

void ScanCsvLog::chkCsv_Click(bool checked, const std::tm& now) {
    enabled_ = checked;
    if (checked) csvStamp_ = fileStamp(now);
    store_.write("Settings", "CsvLog", settingFlag(checked));
}

std::string ScanCsvLog::filePath() const { return logFilePath("Nimbrela_" + csvStamp_ + ".csv"); }

bool ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, int32_t apCount, const std::tm& now) {
    if (!enabled_ || apCount < 1) return true;
    if (csvStamp_.empty()) csvStamp_ = fileStamp(now);
    const std::string path = filePath();
    std::error_code ec;
    const bool isNew = !std::filesystem::exists(path, ec);

    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(toLocalTime(now));
    std::string text;
    if (isNew) {
        text += scanCsvHeader();
        text += kCsvLineEnd;
    }
    const size_t n = std::min(apList.size(), static_cast<size_t>(apCount));
    for (size_t i = 0; i < n; ++i) {
        text += csvLine(apList[i], dateTime);
        text += kCsvLineEnd;
    }

    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace nimbrela
