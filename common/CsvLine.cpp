#include "common/CsvLine.h"

#include <cstdio>

namespace nimbrela {

LocalTime localTimeOf(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime currentLocalTime() { return localTimeOf(std::time(nullptr)); }

std::string csvDateTime(const LocalTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::string fileStamp(const LocalTime& t, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%c%02d%02d%02d", t.year, t.month, t.day, separator, t.hour,
                  t.minute, t.second);
    return text;
}

std::string clockText(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string_view scanCsvHeader() {
    return "DateTime,SSID,Vendor,BSSID,BAND,CH,Width(MHz),BSSColor,Security,StaCount,ChUtil(%),MaxRate(Mbps),"
           "Beacon(ms),CapInfo,Uptime,Country,EIRP(dBm),Roam(kvr),MeshID,WiFi,RSSI(dBm),Quality(%)";
}

std::string csvField(std::string_view text) {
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
    const auto text = [&](std::string_view field) {
        line += ',';
        line += field;
    };
    const auto number = [&](int32_t value) { text(std::to_string(value)); };
    text(csvUntrustedField(e.ssid));
    text(csvUntrustedField(e.vendor));
    text(e.bssid);
    text(e.band);
    number(e.ch);
    number(e.width);
    number(e.bssColor);
    text(csvField(e.sec));
    number(e.staCount);
    number(e.chUtil);
    number(e.maxRate);
    number(e.beacon);
    text(csvField(capLetters(e.capInfo)));
    text(e.uptime);
    text(csvUntrustedField(e.country));
    number(e.eirp);
    text(csvField(e.roam));
    text(csvUntrustedField(e.meshId));
    text(e.phy);
    number(e.rssi);
    number(e.quality);
    return line;
}

WriteResult appendCsvRows(const std::string& path, std::string_view header, const std::vector<std::string>& rows,
                          const WriteBytes& write) {
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += kCsvLineEnd;
    }
    return appendWhole(path, std::string(header) + std::string(kCsvLineEnd), text, write);
}

}  // namespace nimbrela
