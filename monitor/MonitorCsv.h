#pragma once

// The monitor CSV: while logging is on, every update appends one row per
// target in use to "Nimbrela_Monitor_" + stamp + ".csv" in the log folder,
// whether or not anything changed. Switching logging on starts a new stamp;
// failures are silent and the next update tries again.

#include <string>
#include <string_view>

#include "monitor/MonitorSlots.h"
#include "common/CsvLine.h"
#include "common/LogFolder.h"
#include "common/SettingsStore.h"

namespace nimbrela {

// The first line of a new file (without its line end).
inline constexpr std::string_view kMonitorCsvHeader = "DateTime,SSID,BSSID,CH,RSSI(dBm),Status";

// One slot's row (without its line end): dateTime is csvDateTime of the update;
// an out-of-range slot has an empty RSSI and "OUT".
std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime);
// "Nimbrela_Monitor_" + stamp + ".csv"
std::string monitorCsvFileName(std::string_view stamp);

class MonitorCsvLog {
public:
    MonitorCsvLog(SettingsStore& store, const LogFolder& logs) : store_(store), logs_(logs) {}

    bool enabled() const { return enabled_; }
    const std::string& logStamp() const { return logStamp_; }

    // Switching on takes a new stamp from `now` (each switching on starts a
    // new file); either way [Monitor] MonLog is written ("1"/"0").
    void setEnabled(bool on, WallTime now);

    // Appends the rows of slots 0..targetCnt-1 with the time `now`; the header
    // only into a file that did not exist. Nothing when logging is off.
    // Returns false when the batch was dropped (the caller stays silent).
    bool writeMonitorCsv(const MonitorSlots& targets, WallTime now);

    // Full path of the current file (the stamp must be set).
    std::string filePath() const;

private:
    SettingsStore& store_;
    const LogFolder& logs_;
    bool enabled_ = false;
    std::string logStamp_;
};

}  // namespace nimbrela
