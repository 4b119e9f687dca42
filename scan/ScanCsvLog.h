#pragma once

// The scan CSV log: while logging is on, every successful refresh appends the
// whole table to "Nimbrela_" + stamp + ".csv" in the log folder, one line per
// entry, all lines of one scan with the same time. Switching logging on
// starts a new file name. A failed write keeps the file's whole rows and is
// said (writeWatch) once per run of failures; the next scan tries again.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "base/FileWrite.h"
#include "common/LogFolder.h"
#include "common/LogWriteWatch.h"
#include "common/SettingsStore.h"
#include "wlan/ApEntry.h"
#include "base/UiText.h"

namespace nimbrela {

// How the texts for the user name the scan log.
inline constexpr std::string_view kScanLogName = UI_TEXT_NOOP("scan", "CSVログ");

class ScanCsvLog {
public:
    // `write` puts the bytes into the file (empty: write(2)); tests make it fail.
    ScanCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write = {})
        : store_(store), logs_(logs), write_(std::move(write)) {}

    bool enabled() const { return enabled_; }
    const std::string& csvStamp() const { return csvStamp_; }

    // Switching on takes a new stamp from `now` and starts a new watch of the
    // writes; either way [Settings] CsvLog is written ("1"/"0"). Switching off
    // keeps the stamp.
    void setEnabled(bool on, WallTime now);

    // Full path of the current log file (the stamp must be set).
    std::string filePath() const;

    // Appends every entry, in table order, with the time `now`. Nothing
    // happens when logging is off or the list is empty. The header goes only
    // into a file that did not exist before. Returns what the user should now
    // be told: the first failure of a run, or that writing works again.
    LogWriteWatch::Change writeCsvLog(const std::vector<ApEntry>& apList, WallTime now);

    // The texts and state of the latest writes.
    const LogWriteWatch& writeWatch() const { return watch_; }

private:
    SettingsStore& store_;
    const LogFolder& logs_;
    bool enabled_ = false;
    std::string csvStamp_;
    WriteBytes write_;
    LogWriteWatch watch_{uiText("scan", kScanLogName.data())};
};

}  // namespace nimbrela
