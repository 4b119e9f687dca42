/*
 * Formats the scan CSV log's text: time stamps, quoted fields, one row per access point, and
 * appended batches of rows. The three time formatters share fieldsOf, so the CSV column, file
 * stamps and on-screen clock all read the same local fields. csvLine puts the fields in the order
 * of scanCsvHeader, passing each outside text through csvUntrustedField. appendCsvRows ends every
 * row with CR LF and hands the whole batch to appendWhole in one piece.
 */
#include "analysis/ApEntryText.h"
#include "common/CsvLine.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace nimbrela {

namespace {

// The local calendar date and time of day of an instant, to the second.
struct DateAndTime {
    int year = 1970;
    int month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// The instant is floored to whole seconds before conversion, so 12:00:59.9 gives 12:00:59 rather
// than rounding up. If localtime_r fails, the default fields (1970/01/01 00:00:00) are returned.
DateAndTime fieldsOf(WallTime t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

std::string csvDateTime(WallTime t) {
    const DateAndTime f = fieldsOf(t);
    char text[64];
    // Zero padding keeps the width fixed, e.g. month 3 and day 7 print as "03" and "07".
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

std::string fileStamp(WallTime t, char separator) {
    const DateAndTime f = fieldsOf(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%c%02d%02d%02d", f.year, f.month, f.day, separator, f.hour, f.minute,
                  f.second);
    return text;
}

std::string clockText(WallTime t) {
    const DateAndTime f = fieldsOf(t);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", f.hour, f.minute, f.second);
    return text;
}

std::string_view scanCsvHeader() {
    return "DateTime,SSID,Vendor,BSSID,BAND,CH,Width(MHz),BSSColor,Security,StaCount,ChUtil(%),MaxRate(Mbps),"
           "Beacon(ms),CapInfo,Uptime,Country,EIRP(dBm),Roam(kvr),MeshID,WiFi,RSSI(dBm),Quality(%)";
}

std::string csvField(std::string_view text) {
    // Only a quote or a comma starts quoting. For example, a,b becomes "a,b", and He said "hi"
    // becomes "He said ""hi""".
    if (text.find_first_of("\",") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvUntrustedField(std::string_view text) {
    // What spreadsheets take as the start of a formula.
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return formula ? csvField("'" + std::string(text)) : csvField(text);
}

// Each bit adds its letter independently, e.g. 0x111 gives "EPS", 0x10 gives "P" and 0 gives "-".
std::string capLetters(int32_t capInfo) {
    std::string letters;
    if (capInfo & 0x1) letters += 'E';
    if (capInfo & 0x10) letters += 'P';
    if (capInfo & 0x100) letters += 'S';
    return letters.empty() ? "-" : letters;
}

std::string csvLine(const ApEntry& e, std::string_view dateTime) {
    std::string line(dateTime);
    line.reserve(160);
    // Each field is preceded by its comma, so dateTime stays the first field and the line never
    // ends with a comma.
    const auto text = [&](std::string_view field) {
        line += ',';
        line += field;
    };
    const auto number = [&](int32_t value) { text(std::to_string(value)); };
    text(csvUntrustedField(std::string(ssidText(e))));
    text(csvUntrustedField(e.vendor));
    text(e.bssid.text());
    text(bandText(e.band));
    number(e.channel);
    number(e.widthMhz);
    number(e.bssColor);
    text(csvField(securityText(e)));
    number(e.stationCount);
    number(e.channelUtilisationPercent);
    number(e.maxRateMbps);
    number(e.beaconIntervalMs);
    text(csvField(capLetters(e.capabilityInfo)));
    text(uptimeText(e));
    text(csvUntrustedField(e.country));
    number(e.eirpDbm);
    text(csvField(roamText(e)));
    text(csvUntrustedField(e.meshId));
    text(e.phy);
    // An empty field still keeps its comma, so the line has the same number of fields with or
    // without a reading.
    text(e.rssiDbm ? std::to_string(*e.rssiDbm) : std::string());  // empty without a reading
    number(e.qualityPercent);
    return line;
}

WriteResult appendCsvRows(const std::string& path, std::string_view header, const std::vector<std::string>& rows,
                          const WriteBytes& write) {
    // All rows are joined into one text before the call, so appendWhole keeps the batch whole or
    // drops it. The header gets its own line end separately.
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += kCsvLineEnd;
    }
    return appendWhole(path, std::string(header) + std::string(kCsvLineEnd), text, write);
}

}  // namespace nimbrela
