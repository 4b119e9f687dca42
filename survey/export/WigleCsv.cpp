// WiGLE's CSV upload format, version 1.4: the pre-header line naming the
// program, the fixed column header, then one row per sighting (a BSS heard
// at a survey point, with the point's place). UTF-8, RFC 4180 quoting.

#include <cstdio>
#include <ctime>

#include "common/CsvLine.h"
#include "survey/export/GeoExport.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

namespace {

// "2024-05-01 09:30:00", UTC.
std::string wigleTime(SurveyTime time) {
    const std::time_t seconds = static_cast<std::time_t>(time.time_since_epoch().count() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// "[WPA2-PSK][ESS]": the security as the list of capabilities WiGLE reads.
std::string authMode(const BssInfo& b) {
    std::string mode;
    if (!b.security.empty() && b.security != "Open" && b.security != "なし") mode += "[" + b.security + "]";
    return mode + "[ESS]";
}

}  // namespace

std::string wigleCsv(const GeoFeatures& features) {
    std::string out =
        "WigleWifi-1.4,appRelease=" NIMBRELA_EXPORT_VERSION
        ",model=Linux,release=Linux,device=nimbrela,display=nimbrela,board=nimbrela,brand=Nimbrela\r\n"
        "MAC,SSID,AuthMode,FirstSeen,Channel,RSSI,CurrentLatitude,CurrentLongitude,AltitudeMeters,AccuracyMeters,Type\r\n";
    for (const GeoReadingPoint& p : features.points) {
        for (const Reading& r : p.point->readings) {
            if (r.bss >= features.bsses.size()) continue;
            const BssInfo& b = features.bsses[r.bss];
            out += b.bssid.text() + "," + csvUntrustedField(b.ssid) + "," + csvField(authMode(b)) + "," +
                   wigleTime(p.point->time) + "," + std::to_string(b.ch) + "," + std::to_string(r.rssiDbm) + "," +
                   degreesText(p.at.latDeg) + "," + degreesText(p.at.lonDeg) + ",";
            out += (p.altitudeM ? decimalText(*p.altitudeM, 1) : "0") + ",";
            out += (p.accuracyM ? decimalText(*p.accuracyM, 1) : "0") + ",WIFI\r\n";
        }
    }
    return out;
}

}  // namespace nimbrela::survey
