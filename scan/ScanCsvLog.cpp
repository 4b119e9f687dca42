#include "scan/ScanCsvLog.h"

#include <algorithm>

#include "common/CsvLine.h"

namespace nimbrela {

void ScanCsvLog::chkCsv_Click(bool checked, WallTime now) {
    enabled_ = checked;
    if (checked) {
        csvStamp_ = fileStamp(now);
        watch_ = LogWriteWatch(kScanLogName);
    }
    store_.set(settings::kCsvLog, checked);
}

std::string ScanCsvLog::filePath() const { return logs_.filePath("Nimbrela_" + csvStamp_ + ".csv"); }

LogWriteWatch::Change ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, int32_t apCount, WallTime now) {
    if (!enabled_ || apCount < 1) return LogWriteWatch::Change::None;
    if (csvStamp_.empty()) csvStamp_ = fileStamp(now);
    const std::string path = filePath();
    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(now);
    const size_t n = std::min(apList.size(), static_cast<size_t>(apCount));
    std::vector<std::string> rows;
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) rows.push_back(csvLine(apList[i], dateTime));
    return watch_.record(appendCsvRows(path, scanCsvHeader(), rows, write_));
}

}  // namespace nimbrela
