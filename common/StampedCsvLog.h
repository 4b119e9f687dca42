#pragma once

// A CSV log that the user switches on and off: while it is on, each batch of
// rows is appended to prefix + stamp + ".csv" in the log folder, the header
// only into a file that did not exist. Switching it on takes a new stamp, so
// a new file, and starts a new watch of the writes; switching it off keeps the
// stamp. Either way the switch is stored in the settings. A failed batch keeps
// the file's whole rows and is said (writeWatch) once per run of failures;
// the next batch tries again. The scan log and the monitor log are two of these.

#include <string>
#include <string_view>
#include <vector>

#include "base/FileWrite.h"
#include "common/Clock.h"
#include "common/LogFolder.h"
#include "common/LogWriteWatch.h"
#include "common/SettingsStore.h"

namespace nimbrela {

// What sets one stamped log apart from another.
struct StampedCsvFormat {
    std::string_view fileNamePrefix;  // before the stamp: "Nimbrela_"
    std::string_view header;          // the first line of a new file, without its line end
    FlagSetting enabledSetting;       // where the switch is stored
    std::string_view textContext;     // the translation context of the log's name
    std::string_view logName;         // how the texts for the user name the log, untranslated
};

// prefix + stamp + ".csv"
std::string stampedCsvFileName(std::string_view prefix, std::string_view stamp);

class StampedCsvLog {
public:
    // `write` puts the bytes into the file (empty: write(2)); tests make it fail.
    StampedCsvLog(SettingsStore& store, const LogFolder& logs, const StampedCsvFormat& format, WriteBytes write = {});

    bool enabled() const { return enabled_; }
    const std::string& stamp() const { return stamp_; }

    // Switching on takes a new stamp from `now` and starts a new watch of the writes.
    void setEnabled(bool on, WallTime now);

    // Full path of the current file (the stamp must be set).
    std::string filePath() const;

    // Appends `rows` (without their line ends); a log switched on without a
    // stamp takes one from `now`. Nothing when logging is off. Returns what
    // the user should now be told: the first failure of a run, or that
    // writing works again.
    LogWriteWatch::Change appendRows(const std::vector<std::string>& rows, WallTime now);

    // The texts and state of the latest writes.
    const LogWriteWatch& writeWatch() const { return watch_; }

private:
    LogWriteWatch newWatch() const;

    SettingsStore& store_;
    const LogFolder& logs_;
    StampedCsvFormat format_;
    WriteBytes write_;
    bool enabled_ = false;
    std::string stamp_;
    LogWriteWatch watch_;
};

}  // namespace nimbrela
