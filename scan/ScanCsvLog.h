#pragma once

// The scan CSV log: while logging is on, every successful refresh appends the
// whole table to "Nimbrela_" + stamp + ".csv" in the log folder, one line per
// entry, all lines of one scan with the same time; [Settings] CsvLog keeps the
// switch. An empty scan writes nothing.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/StampedCsvLog.h"
#include "wlan/ApEntry.h"
#include "base/UiText.h"

namespace nimbrela {

// How the texts for the user name the scan log.
inline constexpr std::string_view kScanLogName = UI_TEXT_NOOP("scan", "CSVログ");

class ScanCsvLog : public StampedCsvLog {
public:
    // `write` puts the bytes into the file (empty: write(2)); tests make it fail.
    ScanCsvLog(SettingsStore& store, const LogFolder& logs, WriteBytes write = {});

    const std::string& csvStamp() const { return stamp(); }

    // Appends every entry, in table order, with the time `now`. Nothing
    // happens when logging is off or the list is empty.
    LogWriteWatch::Change writeCsvLog(const std::vector<ApEntry>& apList, WallTime now);
};

}  // namespace nimbrela
