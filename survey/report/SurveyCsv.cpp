/*
 * Turns survey data into CSV text: readingsCsv writes one line per reading, repeating its point's
 * columns, and gridCsv writes one line per map cell. Both use isoTime and decimalText, so times
 * are in UTC and numbers are fixed-point. Neither writes a file; callers get the returned string.
 */
#include "survey/report/SurveyCsv.h"

#include <ctime>

#include "common/CsvLine.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

std::string isoTime(SurveyTime time) {
    // Flooring drops the fraction of a second, and for times before the epoch it rounds down, so
    // -0.5 s becomes -1 s.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t t = static_cast<std::time_t>(seconds.time_since_epoch().count());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string readingsCsv(const Project& project, int64_t floorId) {
    std::string out = "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi\n";
    for (const SurveyPoint& p : project.points) {
        // A floorId of zero or less keeps every floor.
        if (floorId > 0 && p.floorId != floorId) continue;
        const Floor* floor = project.floorById(p.floorId);
        // Built once per point and put before each of its readings; a point without readings gives
        // no line.
        const std::string prefix = std::to_string(p.id) + ',' + csvUntrustedField(floor ? floor->name : std::string()) +
                                   ',' + decimalText(p.at.xM, 3) + ',' + decimalText(p.at.yM, 3) + ',' +
                                   isoTime(p.time) + ',' + (p.enabled ? "1" : "0") + ',';
        for (const Reading& r : p.readings) {
            const BssInfo& b = project.bsses[r.bss];
            out += prefix;
            out += b.bssid.text() + ',' + csvUntrustedField(b.ssid) + ',' + std::string(bandText(b.band)) + ',' +
                   std::to_string(b.ch) + ',' + std::to_string(r.rssiDbm) + '\n';
        }
    }
    return out;
}

std::string gridCsv(const MapGrid& grid, int valueDecimals) {
    std::string out = "x_m,y_m,value\n";
    const GridSpec& spec = grid.spec;
    for (int row = 0; row < spec.rows; ++row) {
        for (int column = 0; column < spec.columns; ++column) {
            const PlanPoint c = spec.centre(column, row);
            out += decimalText(c.xM, 3);
            out += ',';
            out += decimalText(c.yM, 3);
            out += ',';
            const float v = grid.at(column, row);
            // A NaN compares unequal to itself, so an unknown cell leaves the value column empty,
            // as in "1.250,0.750,".
            if (v == v) out += decimalText(v, valueDecimals);
            out += '\n';
        }
    }
    return out;
}

}  // namespace nimbrela::survey
