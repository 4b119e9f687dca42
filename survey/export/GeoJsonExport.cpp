// GeoJSON (RFC 7946): one FeatureCollection of points, longitude first. A
// survey point carries its readings; an AP estimate its identity.

#include "survey/export/GeoExport.h"
#include "common/TextEscapes.h"

namespace nimbrela::survey {

namespace {

std::string pointGeometry(gps::GeoPoint p) {
    // GeoJSON orders a position as longitude then latitude.
    return "{\"type\":\"Point\",\"coordinates\":[" + degreesText(p.lonDeg) + "," + degreesText(p.latDeg) + "]}";
}

}  // namespace

std::string geoJsonDocument(const GeoFeatures& features) {
    std::string out = "{\"type\":\"FeatureCollection\",\"features\":[\n";
    bool first = true;
    // Puts a comma and newline before every feature except the first, so the array never has a
    // trailing comma.
    const auto feature = [&](const std::string& geometry, const std::string& properties) {
        if (!first) out += ",\n";
        first = false;
        out += "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{" + properties + "}}";
    };
    for (const GeoReadingPoint& p : features.points) {
        std::string props = "\"kind\":\"reading\",\"area\":" + jsonQuoted(p.area) +
                            ",\"point_id\":" + std::to_string(p.point->id) + ",\"time\":\"" +
                            isoTimeText(p.point->time) + "\",\"bss_count\":" + std::to_string(p.point->readings.size());
        std::string readings;
        // Below any real RSSI, it marks "no usable reading". strongest_dbm is written only when at
        // least one reading had an in-range BSS index.
        int32_t strongest = -1000;
        for (const Reading& r : p.point->readings) {
            // Readings whose BSS index is outside the list are left out of the readings array.
            if (r.bss >= features.bsses.size()) continue;
            const BssInfo& b = features.bsses[r.bss];
            if (!readings.empty()) readings += ',';
            readings += "{\"bssid\":\"" + b.bssid.text() + "\",\"ssid\":" + jsonQuoted(b.ssid) +
                        ",\"channel\":" + std::to_string(b.ch) + ",\"rssi_dbm\":" + std::to_string(r.rssiDbm) + "}";
            strongest = std::max(strongest, r.rssiDbm);
        }
        if (strongest > -1000) props += ",\"strongest_dbm\":" + std::to_string(strongest);
        props += ",\"readings\":[" + readings + "]";
        feature(pointGeometry(p.at), props);
    }
    // AP features follow all the reading features in the one collection.
    for (const GeoAp& ap : features.aps) {
        feature(pointGeometry(ap.at), "\"kind\":\"ap\",\"area\":" + jsonQuoted(ap.area) + ",\"bssid\":\"" +
                                          ap.bss.bssid.text() + "\",\"ssid\":" + jsonQuoted(ap.bss.ssid) +
                                          ",\"channel\":" + std::to_string(ap.bss.ch) +
                                          ",\"security\":" + jsonQuoted(ap.bss.security) +
                                          ",\"strongest_dbm\":" + std::to_string(ap.strongestDbm));
    }
    out += "\n]}\n";
    return out;
}

}  // namespace nimbrela::survey
