#include "common/CsvLine.h"

#include <filesystem>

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
    text(csvField(e.ssid));
    text(csvField(e.vendor));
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
    text(csvField(e.country));
    number(e.eirp);
    text(csvField(e.roam));
    text(csvField(e.meshId));
    text(e.phy);
    number(e.rssi);
    number(e.quality);
    return line;
}

bool appendCsvRows(const std::string& path, std::string_view header, const std::vector<std::string>& rows) {
    std::error_code ec;
    const bool isNew = !std::filesystem::exists(path, ec);
    std::string text;
    if (isNew) {
        text += header;
        text += kCsvLineEnd;
    }
    for (const std::string& row : rows) {
        text += row;
        text += kCsvLineEnd;
    }
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace nimbrela
