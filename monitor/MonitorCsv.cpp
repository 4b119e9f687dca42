#include "monitor/MonitorCsv.h"

#include "base/UiText.h"

#include <vector>

namespace nimbrela {

std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime) {
    std::string row(dateTime);
    row += ',';
    row += csvUntrustedField(slot.ssid);
    row += ',';
    row += slot.bssid;
    row += ',';
    row += std::to_string(slot.ch);
    row += ',';
    if (slot.inRange && slot.rssi) row += std::to_string(*slot.rssi);
    row += slot.inRange ? ",IN" : ",OUT";
    return row;
}

std::string monitorCsvFileName(std::string_view stamp) { return "Nimbrela_Monitor_" + std::string(stamp) + ".csv"; }

void MonitorCsvLog::setEnabled(bool on, WallTime now) {
    enabled_ = on;
    if (on) {
        logStamp_ = fileStamp(now);
        watch_ = LogWriteWatch(uiText("monitor", kMonitorLogName.data()));
    }
    store_.set(settings::kMonitorLog, on);
}

std::string MonitorCsvLog::filePath() const { return logs_.filePath(monitorCsvFileName(logStamp_)); }

LogWriteWatch::Change MonitorCsvLog::writeMonitorCsv(const MonitorSlots& targets, WallTime now) {
    if (!enabled_) return LogWriteWatch::Change::None;
    if (logStamp_.empty()) logStamp_ = fileStamp(now);
    const std::string path = filePath();
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    for (int32_t i = 0; i < targets.targetCount(); ++i) rows.push_back(monitorCsvRow(targets.slot(i), dateTime));
    return watch_.record(appendCsvRows(path, kMonitorCsvHeader, rows, write_));
}

}  // namespace nimbrela
