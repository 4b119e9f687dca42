#pragma once

// The monitor CSV: while logging is on, every update appends one row per
// target in use to "Nimbrela_Monitor_" + stamp + ".csv" in the log folder,
// whether or not anything changed. Switching logging on starts a new stamp. A
// failed batch keeps the file's whole rows and is said (writeWatch) once per
// run of failures; the next update tries again.

#include <string>
#include <string_view>
#include <utility>

#include "common/CsvLine.h"
#include "common/LogFolder.h"
#include "common/LogWriteWatch.h"
#include "common/SettingsStore.h"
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

class MonitorCsvLog {
public:
    // `write` puts the bytes into the file (empty: write(2)); tests make it fail.
    MonitorCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write = {})
        : store_(store), logs_(logs), write_(std::move(write)) {}

    bool enabled() const { return enabled_; }
    const std::string& logStamp() const { return logStamp_; }

    // Switching on takes a new stamp from `now` (each switching on starts a
    // new file and a new watch of the writes); either way [Monitor] MonLog is
    // written ("1"/"0").
    void setEnabled(bool on, WallTime now);

    // Appends the rows of slots 0..targetCount-1 with the time `now`; the header
    // only into a file that did not exist. Nothing when logging is off.
    // Returns what the user should now be told: the first failure of a run,
    // or that writing works again.
    LogWriteWatch::Change writeMonitorCsv(const MonitorSlots& targets, WallTime now);

    // The texts and state of the latest writes.
    const LogWriteWatch& writeWatch() const { return watch_; }

    // Full path of the current file (the stamp must be set).
    std::string filePath() const;

private:
    SettingsStore& store_;
    const LogFolder& logs_;
    bool enabled_ = false;
    std::string logStamp_;
    WriteBytes write_;
    LogWriteWatch watch_{uiText("monitor", kMonitorLogName.data())};
};

}  // namespace nimbrela
