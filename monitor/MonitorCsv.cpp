#include "monitor/MonitorCsv.h"

#include <vector>

namespace nimbrela {

std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime) {
    std::string row(dateTime);
    row += ',';
    row += csvField(slot.ssid);
    row += ',';
    row += slot.bssid;
    row += ',';
    row += std::to_string(slot.ch);
    row += ',';
    if (slot.inRange) row += std::to_string(slot.rssi);
    row += slot.inRange ? ",IN" : ",OUT";
    return row;
}

std::string monitorCsvFileName(std::string_view stamp) {
    return "Nimbrela_Monitor_" + std::string(stamp) + ".csv";
}

void MonitorCsvLog::setEnabled(bool on, WallTime now) {
    enabled_ = on;
    if (on) logStamp_ = fileStamp(now);
    store_.set(settings::kMonitorLog, on);
}

std::string MonitorCsvLog::filePath() const { return logs_.filePath(monitorCsvFileName(logStamp_)); }

bool MonitorCsvLog::writeMonitorCsv(const MonitorSlots& targets, WallTime now) {
    if (!enabled_) return true;
    if (logStamp_.empty()) logStamp_ = fileStamp(now);
    const std::string path = filePath();
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    for (int32_t i = 0; i < targets.targetCnt(); ++i) rows.push_back(monitorCsvRow(targets.slot(i), dateTime));
    return appendCsvRows(path, kMonitorCsvHeader, rows);
}

}  // namespace nimbrela
