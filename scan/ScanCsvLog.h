#pragma once

// The scan CSV log: while logging is on, every successful refresh appends the
// whole table to "Nimbrela_" + stamp + ".csv" in the log folder, one line per
// entry, all lines of one scan with the same time. Switching logging on
// starts a new file name. Failures are silent: the next scan tries again.

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/LogFolder.h"
#include "common/SettingsStore.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

class ScanCsvLog {
public:
    ScanCsvLog(SettingsStore& store, const LogFolder& logs) : store_(store), logs_(logs) {}

    bool enabled() const { return enabled_; }
    const std::string& csvStamp() const { return csvStamp_; }

    // Switching on takes a new stamp from `now`; either way [Settings]
    // CsvLog is written ("1"/"0"). Switching off keeps the stamp.
    void setEnabled(bool on, WallTime now);

    // Full path of the current log file (the stamp must be set).
    std::string filePath() const;

    // Appends every entry, in table order, with the time `now`. Nothing
    // happens when logging is off or the list is empty. The header goes only
    // into a file that did not exist before. Returns false when the write failed
    // (the caller stays silent).
    bool writeCsvLog(const std::vector<ApEntry>& apList, WallTime now);

private:
    SettingsStore& store_;
    const LogFolder& logs_;
    bool enabled_ = false;
    std::string csvStamp_;
};

}  // namespace nimbrela
