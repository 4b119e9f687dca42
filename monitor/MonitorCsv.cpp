#include "monitor/MonitorCsv.h"

#include <cstdio>
#include <sys/stat.h>

#include "wlan/Settings.h"

namespace nimbrela {

std::string monitorCsvRow(const MonitorSlot& slot, std::string_view dateTime) {
    std::string row(dateTime);
    row += ',';
    row += csvField(slot.ssid);
    row += ',';
    row += slot.bssid;
    row += ',';
    row += std::to_string(slot.ch);
    row += ',';
    if (slot.inRange) row += std::to_string(slot.rssi);
    row += slot.inRange ? ",IN" : ",OUT";
    return row;
}

std::string monitorCsvFileName(std::string_view stamp) {
    return "Nimbrela_Monitor_" + std::string(stamp) + ".csv";
}

void MonitorCsvLog::chkMonLog_Click(bool ticked, const LocalTime& now) {
    logOn_ = ticked;
    if (ticked) logStamp_ = fileStamp(now);
    store_.write("Monitor", "MonLog", settingFlag(ticked));
}

std::string MonitorCsvLog::filePath() const { return logFilePath(monitorCsvFileName(logStamp_)); }

bool MonitorCsvLog::writeMonitorCsv(const MonitorSlots& targets, const LocalTime& now) {
    if (!logOn_) return true;
    if (logStamp_.empty()) logStamp_ = fileStamp(now);
    const std::string path = filePath();
    struct stat st{};
    const bool isNew = ::stat(path.c_str(), &st) != 0;

    // The whole batch is built first and written with one append.
    const std::string dateTime = csvDateTime(now);
    std::string text;
    if (isNew) {
        text += kMonitorCsvHeader;
        text += kCsvLineEnd;
    }
    for (int32_t i = 0; i < targets.targetCnt(); ++i) {
        text += monitorCsvRow(targets.slot(i), dateTime);
        text += kCsvLineEnd;
    }

    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace nimbrela
