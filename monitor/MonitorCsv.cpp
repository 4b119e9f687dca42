/*
 * Builds monitor CSV rows and the file name, and runs the log through StampedCsvLog, which is
 * given the prefix, header, settings key and names. writeMonitorCsv returns None while logging is
 * off; otherwise it formats the update time once, turns each slot in use into a row and returns
 * what appendRows reports for the batch.
 */
#include "monitor/MonitorCsv.h"

#include "base/UiText.h"

#include <utility>
#include <vector>

namespace nimbrela {

namespace {
constexpr std::string_view kMonitorCsvPrefix = "Nimbrela_Monitor_";
}  // namespace

std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime) {
    std::string row(dateTime);
    row += ',';
    row += csvUntrustedField(slot.ssid);
    row += ',';
    row += slot.bssid;
    row += ',';
    row += std::to_string(slot.ch);
    row += ',';
    // The RSSI field is empty when out of range or when in range without a reading, e.g.
    // "…,36,-60,IN" against "…,36,,OUT".
    if (slot.inRange && slot.rssi) row += std::to_string(*slot.rssi);
    row += slot.inRange ? ",IN" : ",OUT";
    return row;
}

std::string monitorCsvFileName(std::string_view stamp) { return stampedCsvFileName(kMonitorCsvPrefix, stamp); }

MonitorCsvLog::MonitorCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write)
    : StampedCsvLog(store, logs,
                    {kMonitorCsvPrefix, kMonitorCsvHeader, settings::kMonitorLog, "monitor", kMonitorLogName},
                    std::move(write)) {}

LogWriteWatch::Change MonitorCsvLog::writeMonitorCsv(const MonitorSlots& targets, WallTime now) {
    if (!enabled()) return LogWriteWatch::Change::None;
    // One time string for every row, so the whole batch carries the same DateTime.
    const std::string dateTime = csvDateTime(now);
    std::vector<std::string> rows;
    for (int32_t i = 0; i < targets.targetCount(); ++i) rows.push_back(monitorCsvRow(targets.slot(i), dateTime));
    return appendRows(rows, now);
}

}  // namespace nimbrela
