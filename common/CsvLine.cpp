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
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

std::string fileStamp(WallTime t, char separator) {
    const DateAndTime f = fieldsOf(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%c%02d%02d%02d", f.year, f.month, f.day, separator, f.hour,
                  f.minute, f.second);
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
