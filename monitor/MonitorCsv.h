#pragma once

// The monitor CSV: while logging is on, every update appends one row per
// target in use to "Nimbrela_Monitor_" + stamp + ".csv" in the log folder,
// whether or not anything changed; [Monitor] MonLog keeps the switch.

#include <string>
#include <string_view>
#include <utility>

#include "common/CsvLine.h"
#include "common/StampedCsvLog.h"
#include "monitor/MonitorSlots.h"
#include "base/UiText.h"

namespace nimbrela {

// The first line of a new file (without its line end).
inline constexpr std::string_view kMonitorCsvHeader = "DateTime,SSID,BSSID,CH,RSSI(dBm),Status";

// One slot's row (without its line end): dateTime is csvDateTime of the update;
// an out-of-range slot has an empty RSSI and "OUT".
std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime);
// "Nimbrela_Monitor_" + stamp + ".csv"
std::string monitorCsvFileName(std::string_view stamp);

// How the texts for the user name the monitor log.
inline constexpr std::string_view kMonitorLogName = UI_TEXT_NOOP("monitor", "モニタログ");

class MonitorCsvLog : public StampedCsvLog {
public:
    // `write` puts the bytes into the file (empty: write(2)); tests make it fail.
    MonitorCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write = {});

    // Appends the rows of slots 0..targetCount-1 with the time `now`. Nothing
    // when logging is off.
    LogWriteWatch::Change writeMonitorCsv(const MonitorSlots& targets, WallTime now);
};

}  // namespace nimbrela
