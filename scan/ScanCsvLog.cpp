#include "scan/ScanCsvLog.h"

#include <algorithm>

#include "common/CsvLine.h"
#include "scan/ScanTexts.h"
#include "wlan/Settings.h"

namespace nimbrela {

void ScanCsvLog::setEnabled(bool on, const std::tm& now) {
    enabled_ = on;
    if (on) csvStamp_ = fileStamp(now);
    store_.write("Settings", "CsvLog", settingFlag(on));
}

std::string ScanCsvLog::filePath() const { return logFilePath("Nimbrela_" + csvStamp_ + ".csv"); }

bool ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, const std::tm& now) {
    if (!enabled_ || apList.empty()) return true;
    if (csvStamp_.empty()) csvStamp_ = fileStamp(now);
    const std::string path = filePath();
    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(toLocalTime(now));
    std::vector<std::string> rows;
    rows.reserve(apList.size());
    for (const ApEntry& e : apList) rows.push_back(csvLine(e, dateTime));
    return appendCsvRows(path, scanCsvHeader(), rows);
}

}  // namespace nimbrela
