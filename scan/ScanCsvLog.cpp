/*
 * Appends the whole table of each refresh to the stamped CSV log that StampedCsvLog keeps. The
 * base is given the "Nimbrela_" prefix, the scan header and the CsvLog setting.
 */
#include "scan/ScanCsvLog.h"

#include <utility>

#include "common/CsvLine.h"

namespace nimbrela {

ScanCsvLog::ScanCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write)
    : StampedCsvLog(store, logs, {"Nimbrela_", scanCsvHeader(), settings::kCsvLog, "scan", kScanLogName},
                    std::move(write)) {}

LogWriteWatch::Change ScanCsvLog::writeCsvLog(const std::vector<ApEntry>& apList, WallTime now) {
    // Returns None before any formatting when logging is off or the scan found nothing.
    if (!enabled() || apList.empty()) return LogWriteWatch::Change::None;
    // One time for every line of this scan.
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    rows.reserve(apList.size());
    for (const ApEntry& e : apList) rows.push_back(csvLine(e, dateTime));
    return appendRows(rows, now);
}

}  // namespace nimbrela
