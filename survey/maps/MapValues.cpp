/*
 * Turns what was heard or measured at each survey point into one number per map kind. A table ties
 * each MapKind to its command-line name, its translatable label and its unit. The radio maps take
 * the levels at a place, filtered by a BssSelection, and valueOf picks the helper for the kind:
 * strongest level, second AP of the same SSID, SNR, co-channel overlap, best rate or channel use.
 * pointValues either takes the last successful active-test result at each point, or builds levels
 * from the point's readings and passes them through valueOf. For the channel-use map it then
 * prefers the point's own busy figure.
 */
#include "survey/maps/MapValues.h"

#include <algorithm>
#include <cmath>

#include "analysis/Speed.h"
#include "survey/maps/ChannelUseMap.h"
#include "survey/maps/Spectrum.h"
#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

// One row of kKindTexts. name is the key that mapKindNamed matches, label is translated when
// mapKindLabel looks it up, and unit is returned unchanged by mapUnit.
struct KindText {
    MapKind kind;
    std::string_view name;
    std::string_view label;
    std::string_view unit;
};

// Has a row for every MapKind, so the search in textOf always finds one. The names are unique, so
// mapKindNamed maps each name back to exactly one kind.
constexpr KindText kKindTexts[] = {
    {MapKind::Signal, "signal", UI_TEXT_NOOP("survey", "信号強度"), "dBm"},
    {MapKind::Secondary, "secondary", UI_TEXT_NOOP("survey", "第2AP (ローミング)"), "dBm"},
    {MapKind::Snr, "snr", "SNR", "dB"},
    {MapKind::Overlap, "overlap", UI_TEXT_NOOP("survey", "同一チャネル重複"), "AP"},
    {MapKind::Rate, "rate", UI_TEXT_NOOP("survey", "推定速度"), "Mbit/s"},
    {MapKind::Error, "error", UI_TEXT_NOOP("survey", "推定誤差"), "dB"},
    {MapKind::TcpDown, "tcp-down", UI_TEXT_NOOP("survey", "TCP下り"), "Mbit/s"},
    {MapKind::TcpUp, "tcp-up", UI_TEXT_NOOP("survey", "TCP上り"), "Mbit/s"},
    {MapKind::Jitter, "jitter", UI_TEXT_NOOP("survey", "UDPジッタ"), "ms"},
    {MapKind::Loss, "loss", UI_TEXT_NOOP("survey", "UDP損失"), "%"},
    {MapKind::Latency, "latency", UI_TEXT_NOOP("survey", "遅延"), "ms"},
    {MapKind::ChannelUse, "busy", UI_TEXT_NOOP("survey", "チャネル使用率"), "%"},
};

// Read in both directions: activeMetricOf gives nullopt for a kind not listed, and mapKindOf falls
// back to TcpDown for a metric not listed.
constexpr std::pair<MapKind, ActiveMetric> kActiveKinds[] = {
    {MapKind::TcpDown, ActiveMetric::TcpDown}, {MapKind::TcpUp, ActiveMetric::TcpUp},
    {MapKind::Jitter, ActiveMetric::Jitter},   {MapKind::Loss, ActiveMetric::Loss},
    {MapKind::Latency, ActiveMetric::Latency},
};

const KindText& textOf(MapKind kind) {
    return *std::find_if(std::begin(kKindTexts), std::end(kKindTexts),
                         [&](const KindText& t) { return t.kind == kind; });
}

// The strongest level of the selection at a place, or -1.
int strongest(const Project& project, const std::vector<Level>& levels, const BssSelection& selection) {
    // Only matching levels compete. Because the comparison is strict, a tie keeps the earlier
    // index.
    int best = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!selection.matches(project.bsses[levels[i].bss])) continue;
        if (best < 0 || levels[i].rssiDbm > levels[static_cast<size_t>(best)].rssiDbm) best = static_cast<int>(i);
    }
    return best;
}

double secondary(const Project& project, const std::vector<Level>& levels, const BssSelection& selection,
                 const Level& best) {
    // Looks for the loudest matching level of the same SSID whose BSSID sameDevice does not pair
    // with the strongest one's, and never goes below kNoSignalDbm. E.g. strongest −50, same SSID
    // on another device −65, another BSS of the strongest one's device −60: the result is −65.
    const BssInfo& first = project.bsses[best.bss];
    double level = kNoSignalDbm;
    for (const Level& r : levels) {
        const BssInfo& b = project.bsses[r.bss];
        if (!selection.matches(b) || b.ssid != first.ssid || sameDevice(b.bssid, first.bssid)) continue;
        level = std::max(level, r.rssiDbm);
    }
    return level;
}

// Every radio counts once, the strongest one's own included; APs of other
// networks contend for the air as well, so they count whatever the selection.
double overlap(const Project& project, const std::vector<Level>& levels, const Level& best, int32_t thresholdDbm) {
    // A level counts only if it is at or above the threshold and shares spectrum with the serving
    // BSS. Radios that sameDevice matches count once, e.g. three BSSs of one AP at −60, −61 and
    // −70 plus another AP at −80 count 2 with the default threshold of −82.
    const BssInfo& serving = project.bsses[best.bss];
    std::vector<const MacAddress*> radios;
    for (const Level& r : levels) {
        const BssInfo& b = project.bsses[r.bss];
        if (r.rssiDbm < thresholdDbm || !shareSpectrum(b, serving)) continue;
        const bool counted = std::any_of(radios.begin(), radios.end(),
                                         [&](const MacAddress* bssid) { return sameDevice(*bssid, b.bssid); });
        if (!counted) radios.push_back(&b.bssid);
    }
    return static_cast<double>(radios.size());
}

// A client picks the AP that serves it fastest (a weaker 5 GHz AP often beats
// the strongest 2.4 GHz one).
double bestRate(const Project& project, const std::vector<Level>& levels, const MapOptions& options) {
    // Starts at 0, so a place where nothing of the selection is heard gets 0 Mbit/s. The RSSI is
    // rounded to whole dBm before estimateSpeed.
    int32_t best = 0;
    for (const Level& r : levels) {
        const BssInfo& b = project.bsses[r.bss];
        if (options.selection.matches(b)) {
            const auto rssi = static_cast<int32_t>(std::lround(r.rssiDbm));
            best = std::max(best, estimateSpeed(rssi, b.widthMhz, b.phy, options.clientStreams));
        }
    }
    return best;
}

}  // namespace

std::optional<ActiveMetric> activeMetricOf(MapKind kind) {
    for (const auto& [k, metric] : kActiveKinds) {
        if (k == kind) return metric;
    }
    return std::nullopt;
}

MapKind mapKindOf(ActiveMetric metric) {
    for (const auto& [kind, m] : kActiveKinds) {
        if (m == metric) return kind;
    }
    return MapKind::TcpDown;
}

std::string_view mapKindName(MapKind kind) { return textOf(kind).name; }

std::string_view mapUnit(MapKind kind) { return textOf(kind).unit; }

std::string_view mapKindLabel(MapKind kind) { return uiText("survey", textOf(kind).label.data()); }

std::string_view mapErrorUnit(MapKind kind) {
    const std::string_view unit = mapUnit(kind);
    // Only dBm changes, to dB, because the difference of two levels is a ratio; other units such
    // as Mbit/s or % stay as they are.
    return unit == "dBm" ? std::string_view("dB") : unit;
}

std::optional<MapKind> mapKindNamed(std::string_view name) {
    // Linear search over the table's names; a name that is not in the table gives nullopt. The
    // channel-use map's name is "busy".
    for (const KindText& t : kKindTexts) {
        if (t.name == name) return t.kind;
    }
    return std::nullopt;
}

bool BssSelection::matches(const BssInfo& bss) const {
    // An unset band or BSSID, or an empty SSID, passes every BSS; each field that is set must
    // match exactly.
    return (!band || bss.band == *band) && (ssid.empty() || bss.ssid == ssid) && (!bssid || bss.bssid == *bssid);
}

// The pointers point into project.points, so they stay valid only while that vector is not resized
// or reassigned. Each point is also checked against excludedIds by a linear search.
std::vector<const SurveyPoint*> mapPoints(const Project& project, int64_t floorId,
                                          const std::vector<int64_t>& excludedIds) {
    std::vector<const SurveyPoint*> out;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId || !p.enabled) continue;
        if (std::find(excludedIds.begin(), excludedIds.end(), p.id) != excludedIds.end()) continue;
        out.push_back(&p);
    }
    return out;
}

LevelValue valueOf(const Project& project, const std::vector<Level>& levels, const MapOptions& options) {
    LevelValue out;
    // out.strongest is an index into levels, so best points into the caller's vector. With nothing
    // of the selection heard, best is null and each case falls back to its own value.
    out.strongest = strongest(project, levels, options.selection);
    const Level* best = out.strongest >= 0 ? &levels[static_cast<size_t>(out.strongest)] : nullptr;
    switch (options.kind) {
    case MapKind::Signal:
    // The error map shows the signal map's value here; its own figure comes from the estimate, not
    // from this level.
    case MapKind::Error: out.value = best ? best->rssiDbm : kNoSignalDbm; break;
    case MapKind::Secondary: out.value = best ? secondary(project, levels, options.selection, *best) : kNoSignalDbm; break;
    case MapKind::Snr:
        if (best) {
            out.noiseAssumed = !best->noiseDbm;
            // Uses the reading's own noise if there is one, else the assumed figure, and floors
            // the result at 0. E.g. −60 dBm over an assumed −95 gives 35 dB.
            out.value = std::max(0.0, best->rssiDbm - best->noiseDbm.value_or(options.assumedNoiseDbm));
        }
        break;
    case MapKind::Overlap: out.value = best ? overlap(project, levels, *best, options.overlapThresholdDbm) : 0; break;
    case MapKind::Rate: out.value = bestRate(project, levels, options); break;
    case MapKind::TcpDown:
    case MapKind::TcpUp:
    case MapKind::Jitter:
    case MapKind::Loss:
    case MapKind::Latency: break;  // from the tests, not the levels: see pointValues
    case MapKind::ChannelUse: {
        // Unknown where the strongest AP's channel has no figure.
        const auto it = best ? options.busyPercentByFreq.find(channelFrequencyMhz(project.bsses[best->bss].band,
                                                                                 project.bsses[best->bss].ch))
                             : options.busyPercentByFreq.end();
        // No figure for the channel clears strongest to −1, which marks the place as unknown, not
        // as 0 %.
        if (it == options.busyPercentByFreq.end()) out.strongest = -1;
        else out.value = it->second;
        break;
    }
    }
    return out;
}

PointValues pointValues(const Project& project, const std::vector<const SurveyPoint*>& points,
                        const MapOptions& options) {
    PointValues out;
    out.values.reserve(points.size());
    // Active maps skip the levels entirely. Each point's tests are scanned newest first, the first
    // one with a value for the metric is taken, and a point with no such test is left out.
    if (const auto metric = activeMetricOf(options.kind)) {
        // The last result of the test at each point; failed or missing tests leave the point out.
        for (const SurveyPoint* p : points) {
            for (auto r = p->active.rbegin(); r != p->active.rend(); ++r) {
                if (const auto v = metricValue(*r, *metric)) {
                    out.values.push_back({p->id, p->at, *v});
                    break;
                }
            }
        }
        return out;
    }
    // Reused across points and cleared for each one, so the buffer is allocated only once.
    std::vector<Level> levels;
    for (const SurveyPoint* p : points) {
        levels.clear();
        for (const Reading& r : p->readings) {
            levels.push_back({r.bss, static_cast<double>(r.rssiDbm),
                              r.noiseDbm ? std::optional<double>(*r.noiseDbm) : std::nullopt});
        }
        LevelValue v = valueOf(project, levels, options);
        // Set once any single point had to use the assumed noise.
        out.noiseAssumed = out.noiseAssumed || v.noiseAssumed;
        if (options.kind == MapKind::ChannelUse) {
            // The point's own figure of the strongest AP's channel, else the channel's mean; none: no value.
            const int at = strongest(project, levels, options.selection);
            const BssInfo* bss = at >= 0 ? &project.bsses[levels[static_cast<size_t>(at)].bss] : nullptr;
            const auto own = bss ? pointBusyPercent(*p, channelFrequencyMhz(bss->band, bss->ch)) : std::nullopt;
            if (own) v.value = *own;
            else if (v.strongest < 0) continue;
        }
        // Other radio kinds keep the point even where the selection is not heard, e.g. with
        // kNoSignalDbm on the signal map.
        out.values.push_back({p->id, p->at, v.value});
    }
    return out;
}

}  // namespace nimbrela::survey
