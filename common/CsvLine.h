#pragma once

// The line format of the scan CSV log: the header, one line per ApEntry, the
// field quoting, and the time texts of the log. The scan window's log writer and
// the headless scan both print through these, so their output is the same.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "wlan/ApEntry.h"

namespace nimbrela {

// A wall-clock time as the log writes it (local time).
struct LocalTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
};

LocalTime localTimeOf(std::time_t t);
LocalTime currentLocalTime();
// "yyyy/mm/dd hh:nn:ss", the CSV time column.
std::string csvDateTime(const LocalTime& t);
// "yyyymmdd-hhnnss" for the scan and monitor logs; '_' gives the roaming log's "yyyymmdd_hhnnss".
std::string fileStamp(const LocalTime& t, char separator = '-');
// "hh:nn:ss", times shown to the user.
std::string clockText(const LocalTime& t);

// Every line of the CSV log ends so.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The first line of a new scan CSV file (without its line end).
std::string_view scanCsvHeader();
// The text itself, or quoted with inner quotes doubled when it holds a quote or a comma.
std::string csvField(std::string_view text);
// "E" (ESS, bit 0), "P" (privacy, bit 4), "S" (short preamble, bit 8) in that order, "-" when none.
std::string capLetters(int32_t capInfo);
// One record's 22 fields joined by "," (without the line end); `dateTime` is csvDateTime of the scan.
std::string csvLine(const ApEntry& e, std::string_view dateTime);

// Appends one batch of rows to the CSV file at `path` with a single write,
// the header first when the file does not exist yet; every line ends with
// CR LF. False when the file could not be opened, written or closed (the
// logs drop such a batch silently and try again with the next one).
bool appendCsvRows(const std::string& path, std::string_view header, const std::vector<std::string>& rows);

}  // namespace nimbrela
