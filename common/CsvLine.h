#pragma once

// The line format of the scan CSV log: the header, one line per ApEntry, the
// field quoting, and the time texts of the log. The scan window's log writer and
// the headless scan both print through these, so their output is the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Clock.h"
#include "base/FileWrite.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

// The time texts show the local time of the instant, the fraction of the second cut off.
// "yyyy/mm/dd hh:nn:ss", the CSV time column and the report's time line.
std::string csvDateTime(WallTime t);
// "yyyymmdd-hhnnss" for the scan and monitor logs; '_' gives the roaming log's "yyyymmdd_hhnnss".
std::string fileStamp(WallTime t, char separator = '-');
// "hh:nn:ss", times shown to the user.
std::string clockText(WallTime t);

// Every line of the CSV log ends so.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The first line of a new scan CSV file (without its line end).
std::string_view scanCsvHeader();
// The text itself, or quoted with inner quotes doubled when it holds a quote or a comma.
std::string csvField(std::string_view text);
// A text that comes from outside the program (SSID, mesh ID and country from
// the air, a maker's name from a registry) as a field no spreadsheet runs: one
// that begins with "=", "+", "-", "@", TAB or CR gets a leading "'", so that
// it shows as the text it is; then csvField. Numbers never go through here.
std::string csvUntrustedField(std::string_view text);
// "E" (ESS, bit 0), "P" (privacy, bit 4), "S" (short preamble, bit 8) in that order, "-" when none.
std::string capLetters(int32_t capInfo);
// One record's 22 fields joined by "," (without the line end); `dateTime` is csvDateTime of the scan.
std::string csvLine(const ApEntry& e, std::string_view dateTime);

// Appends one batch of rows to the CSV file at `path`, the header first when
// the file does not exist yet; every line ends with CR LF. The batch is kept
// whole or not at all (base/FileWrite.h); a failure comes back with the
// system's error number, and the next batch tries again.
WriteResult appendCsvRows(const std::string& path, std::string_view header, const std::vector<std::string>& rows,
                          const WriteBytes& write = {});

}  // namespace nimbrela
