/*
 * Keeps one switchable CSV log. setEnabled picks the file's stamp and resets the failure watch,
 * and appendRows writes each batch through appendCsvRows into the stamped file, feeding each
 * result to the watch.
 */
#include "common/StampedCsvLog.h"

#include <utility>

#include "base/UiText.h"
#include "common/CsvLine.h"

namespace nimbrela {

std::string stampedCsvFileName(std::string_view prefix, std::string_view stamp) {
    std::string name(prefix);
    name += stamp;
    name += ".csv";
    return name;
}

StampedCsvLog::StampedCsvLog(SettingsStore& store, const LogFolder& logs, const StampedCsvFormat& format,
                             WriteBytes write)
    : store_(store), logs_(logs), format_(format), write_(std::move(write)), watch_(newWatch()) {}

LogWriteWatch StampedCsvLog::newWatch() const {
    return LogWriteWatch(uiText(format_.textContext.data(), format_.logName.data()));
}

void StampedCsvLog::setEnabled(bool on, WallTime now) {
    enabled_ = on;
    if (on) {
        stamp_ = fileStamp(now);
        // A fresh watch forgets any earlier run of failures, so a failure in the new file is
        // reported again.
        watch_ = newWatch();
    }
    store_.set(format_.enabledSetting, on);
}

std::string StampedCsvLog::filePath() const {
    return logs_.filePath(stampedCsvFileName(format_.fileNamePrefix, stamp_));
}

LogWriteWatch::Change StampedCsvLog::appendRows(const std::vector<std::string>& rows, WallTime now) {
    if (!enabled_) return LogWriteWatch::Change::None;
    // filePath needs a stamp, so one is taken here if none is set; later batches reuse it.
    if (stamp_.empty()) stamp_ = fileStamp(now);
    return watch_.record(appendCsvRows(filePath(), format_.header, rows, write_));
}

}  // namespace nimbrela
