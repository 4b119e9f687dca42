// KML 2.2 for Google Earth and GDAL: a folder of APs (one placemark each at
// its estimated place, with SSID, channel and security as data), a folder of
// tracks, and the signal maps as ground overlays.

#include "survey/export/GeoExport.h"
#include "common/TextEscapes.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

namespace {

// KML coordinates also run longitude, latitude, as in GeoJSON.
std::string lonLat(gps::GeoPoint p) { return degreesText(p.lonDeg) + "," + degreesText(p.latDeg); }

// Only the value is escaped. The names passed in are fixed literals.
void data(std::string& out, const char* name, const std::string& value) {
    out += "<Data name=\"";
    out += name;
    out += "\"><value>" + xmlEscaped(value) + "</value></Data>";
}

}  // namespace

std::string kmlDocument(const GeoFeatures& features, const std::vector<GroundOverlay>& overlays) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>Nimbrela</name>\n";
    out += "<Folder><name>access_points</name>\n";
    for (const GeoAp& ap : features.aps) {
        out += "<Placemark><name>" + xmlEscaped(ap.bss.ssid) + "</name>";
        out += "<description>" + xmlEscaped(ap.bss.bssid.text() + " ch " + std::to_string(ap.bss.ch) + " " +
                                             ap.bss.security) +
               "</description>";
        out += "<ExtendedData>";
        data(out, "bssid", ap.bss.bssid.text());
        data(out, "ssid", ap.bss.ssid);
        data(out, "channel", std::to_string(ap.bss.ch));
        data(out, "security", ap.bss.security);
        data(out, "strongest_dbm", std::to_string(ap.strongestDbm));
        data(out, "area", ap.area);
        out += "</ExtendedData>";
        out += "<Point><coordinates>" + lonLat(ap.at) + "</coordinates></Point></Placemark>\n";
    }
    out += "</Folder>\n<Folder><name>track</name>\n";
    for (const GeoTrack& t : features.tracks) {
        // A LineString needs at least two positions, so shorter tracks are left out.
        if (t.fixes.size() < 2) continue;
        out += "<Placemark><name>" + xmlEscaped(t.area) + "</name><LineString><tessellate>1</tessellate><coordinates>";
        for (const gps::Fix& f : t.fixes) {
            out += lonLat(f.at);
            // Altitude is added as a third coordinate only for fixes that have one.
            if (f.altitudeM) out += "," + decimalText(*f.altitudeM, 2);
            out += ' ';
        }
        // Removes the space after the last tuple. There is always one, since at least two fixes
        // were written.
        out.pop_back();
        out += "</coordinates></LineString></Placemark>\n";
    }
    out += "</Folder>\n";
    for (const GroundOverlay& o : overlays) {
        out += "<GroundOverlay><name>" + xmlEscaped(o.name) + "</name><Icon><href>" + xmlEscaped(o.href) +
               "</href></Icon><LatLonBox>";
        out += "<north>" + degreesText(o.north) + "</north><south>" + degreesText(o.south) + "</south>";
        out += "<east>" + degreesText(o.east) + "</east><west>" + degreesText(o.west) + "</west>";
        // KML's LatLonBox rotation is in degrees, counter-clockwise, matching GroundOverlay's
        // field.
        out += "<rotation>" + decimalText(o.rotationDeg, 4) + "</rotation></LatLonBox></GroundOverlay>\n";
    }
    out += "</Document>\n</kml>\n";
    return out;
}

}  // namespace nimbrela::survey
