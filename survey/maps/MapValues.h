#pragma once

// The value of a map at each survey point, from what was heard there. The
// maps are drawn for a selection of BSSs (a band, an SSID or one BSSID);
// a point where the selection is not heard at all counts as such (no signal,
// no rate), not as unknown: a dead spot is a finding.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

enum class MapKind : uint8_t {
    Signal,     // dBm of the strongest AP
    Secondary,  // dBm of the second strongest AP of the strongest one's SSID
    Snr,        // dB of the strongest AP over the noise
    Overlap,    // APs heard above the threshold that share the strongest one's channel
    Rate,       // Mbit/s of the AP that gives the most at its signal
    Error,      // dB: the standard error of the signal map's estimate
    TcpDown,    // Mbit/s of the active survey's TCP download
    TcpUp,      // Mbit/s of its TCP upload
    Jitter,     // ms of its UDP test
    Loss,       // % of its UDP test
    Latency,    // ms: the median round-trip time
    ChannelUse,  // % of the time the strongest AP's channel was busy, as the adapter measured it
};

inline constexpr MapKind kAllMapKinds[] = {MapKind::Signal, MapKind::Secondary, MapKind::Snr, MapKind::Overlap,
                                           MapKind::Rate,   MapKind::Error,     MapKind::ChannelUse};

// The maps of the active survey: drawn from the tests' figures at the points,
// not from the radio readings; a point where the test failed is left out.
inline constexpr MapKind kActiveMapKinds[] = {MapKind::TcpDown, MapKind::TcpUp, MapKind::Jitter, MapKind::Loss,
                                              MapKind::Latency};
// The test figure a map shows; nullopt for the radio maps.
std::optional<ActiveMetric> activeMetricOf(MapKind kind);
MapKind mapKindOf(ActiveMetric metric);

// "signal", "secondary", "snr", "overlap", "rate", "error", "tcp-down", "tcp-up",
// "jitter", "loss", "latency" (the command line's names).
std::string_view mapKindName(MapKind kind);
std::optional<MapKind> mapKindNamed(std::string_view name);
// The map's name in the window and the report: "信号強度" ...
std::string_view mapKindLabel(MapKind kind);
// "dBm", "dB", "AP", "Mbit/s"
std::string_view mapUnit(MapKind kind);
// The unit of a difference of two values: dB for the levels in dBm.
std::string_view mapErrorUnit(MapKind kind);

// Which BSSs a map shows; empty fields select everything.
struct BssSelection {
    std::optional<Band> band;
    std::string ssid;
    std::optional<MacAddress> bssid;
    bool matches(const BssInfo& bss) const;
    bool operator==(const BssSelection&) const = default;
};

struct MapOptions {
    MapKind kind = MapKind::Signal;
    BssSelection selection;
    int32_t overlapThresholdDbm = -82;
    int32_t assumedNoiseDbm = -95;  // where the source gives no noise figure
    int32_t clientStreams = 2;      // spatial streams of the client, for the rate
    // The channel-use map's figure between the points: each channel's mean
    // busy share in percent by frequency (see ChannelUseMap.h).
    std::map<uint32_t, double> busyPercentByFreq;
};

// The level that stands for "not heard".
inline constexpr double kNoSignalDbm = -100;

struct PointValue {
    int64_t pointId = 0;
    PlanPoint at;
    double value = 0;
};

struct PointValues {
    std::vector<PointValue> values;
    // The SNR used the assumed noise figure at one point or more.
    bool noiseAssumed = false;
};

// One BSS's level at a place, read there or estimated.
struct Level {
    uint32_t bss = 0;  // index into Project::bsses
    double rssiDbm = 0;
    std::optional<double> noiseDbm;
};

struct LevelValue {
    double value = 0;
    int strongest = -1;  // index into the levels of the selection's strongest, -1 when none
    bool noiseAssumed = false;
};

// The map's value at a place from the levels there (the error map's: the
// signal's).
LevelValue valueOf(const Project& project, const std::vector<Level>& levels, const MapOptions& options);

// The enabled points of the floor but the excluded ones.
std::vector<const SurveyPoint*> mapPoints(const Project& project, int64_t floorId,
                                          const std::vector<int64_t>& excludedIds);

PointValues pointValues(const Project& project, const std::vector<const SurveyPoint*>& points,
                        const MapOptions& options);

}  // namespace nimbrela::survey
