#include "scan/ScanCsvLog.h"


#include "common/CsvLine.h"

namespace nimbrela {

void ScanCsvLog::setEnabled(bool on, WallTime now) {
    enabled_ = on;
    if (on) csvStamp_ = fileStamp(now);
    store_.set(settings::kCsvLog, on);
}

std::string ScanCsvLog::filePath() const { return logs_.filePath("Nimbrela_" + csvStamp_ + ".csv"); }

bool ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, WallTime now) {
    if (!enabled_ || apList.empty()) return true;
    if (csvStamp_.empty()) csvStamp_ = fileStamp(now);
    const std::string path = filePath();
    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    rows.reserve(apList.size());
    for (const ApEntry& e : apList) rows.push_back(csvLine(e, dateTime));
    return appendCsvRows(path, scanCsvHeader(), rows);
}

}  // namespace nimbrela
