#pragma once

// The outdoor areas of a project with their coordinates, for programs that
// read places on the Earth: KML (Google Earth), GeoJSON and WiGLE's CSV
// upload. Only access points are written (the BSSs the scans heard), never a
// client's address; with a salt every BSSID is replaced by its salted hash.

#include <optional>
#include <string>
#include <vector>

#include "survey/project/Status.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

struct ExportOptions {
    std::string area;                       // empty: every outdoor area
    std::optional<std::string> redactSalt;  // set: BSSIDs are replaced
};

// A point of an outdoor area where the surveyor scanned.
struct GeoReadingPoint {
    const SurveyPoint* point = nullptr;
    std::string area;
    gps::GeoPoint at;
    std::optional<double> altitudeM;  // of the fix nearest in time
    std::optional<double> accuracyM;
};

// An AP where it probably stands (survey/maps/ApLocator.h).
struct GeoAp {
    BssInfo bss;  // its BSSID replaced when redacting
    std::string area;
    gps::GeoPoint at;
    int32_t strongestDbm = 0;
    SurveyTime firstSeen{};
    std::optional<double> altitudeM;
    std::optional<double> accuracyM;
};

struct GeoTrack {
    std::string area;
    std::vector<gps::Fix> fixes;  // good ones only
};

struct GeoFeatures {
    std::vector<BssInfo> bsses;  // the project's, BSSIDs replaced when redacting
    std::vector<GeoReadingPoint> points;
    std::vector<GeoAp> aps;
    std::vector<GeoTrack> tracks;
};

// The features of the chosen areas; an error when there is no such area.
Status collectGeoFeatures(const Project& project, const ExportOptions& options, GeoFeatures& out);

// A picture laid on the ground: its file and the box it covers.
struct GroundOverlay {
    std::string name;
    std::string href;
    double north = 0, south = 0, east = 0, west = 0;
    double rotationDeg = 0;  // counter-clockwise, as KML's LatLonBox
};

// "kml", "geojson" or "wigle". A KML written to `outPath` gets the signal
// map as a ground overlay, its picture written beside it.
struct ExportResult {
    Status status;
    std::string text;
};
ExportResult exportGeo(const Project& project, const std::string& format, const ExportOptions& options,
                       const std::string& outPath);

std::string kmlDocument(const GeoFeatures& features, const std::vector<GroundOverlay>& overlays);
std::string geoJsonDocument(const GeoFeatures& features);
std::string wigleCsv(const GeoFeatures& features);

// Coordinates with 7 decimals (about 1 cm), times as ISO 8601 UTC.
std::string degreesText(double degrees);
std::string isoTimeText(SurveyTime time);

}  // namespace nimbrela::survey
