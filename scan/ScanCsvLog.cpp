#include "scan/ScanCsvLog.h"

#include "common/CsvLine.h"
#include "base/UiText.h"

namespace nimbrela {

void ScanCsvLog::setEnabled(bool on, WallTime now) {
    enabled_ = on;
    if (on) {
        csvStamp_ = fileStamp(now);
        watch_ = LogWriteWatch(uiText("scan", kScanLogName.data()));
    }
    store_.set(settings::kCsvLog, on);
}

std::string ScanCsvLog::filePath() const { return logs_.filePath("Nimbrela_" + csvStamp_ + ".csv"); }

LogWriteWatch::Change ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, WallTime now) {
    if (!enabled_ || apList.empty()) return LogWriteWatch::Change::None;
    if (csvStamp_.empty()) csvStamp_ = fileStamp(now);
    const std::string path = filePath();
    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    rows.reserve(apList.size());
    for (const ApEntry& e : apList) rows.push_back(csvLine(e, dateTime));
    return watch_.record(appendCsvRows(path, scanCsvHeader(), rows, write_));
}

}  // namespace nimbrela
