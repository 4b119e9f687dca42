/*
 * Fits a floor design's propagation model to survey readings. observationsOf turns survey points
 * into at most one observation per planned radio per point. calibrate builds one linear row per
 * observation, sums them into normal equations and adds a pull of every parameter towards the
 * design's present value. It then solves with solve, holding any parameter that leaves its bounds
 * at that bound and solving the rest again. observationRmse scores a design at the observations
 * and is run on the design before and after the fit; signalMapRmse compares whole signal maps and
 * needs no observations.
 */
#include "survey/planning/Calibration.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "survey/maps/Spectrum.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {

namespace {

// Solves m x = v (n × n, row by row) by elimination with partial pivoting;
// false when m is singular.
bool solve(std::vector<double> m, std::vector<double> v, size_t n, std::vector<double>& x) {
    // m and v arrive by value, so the elimination works on copies and the caller's vectors are
    // untouched; with n = 0 nothing runs, x comes back empty and the call still succeeds.
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::abs(m[r * n + c]) > std::abs(m[pivot * n + c])) pivot = r;
        }
        // A largest remaining entry in the column below 1e-12 means no usable pivot, so the system
        // is taken as singular.
        if (std::abs(m[pivot * n + c]) < 1e-12) return false;
        if (pivot != c) {
            for (size_t k = 0; k < n; ++k) std::swap(m[c * n + k], m[pivot * n + k]);
            std::swap(v[c], v[pivot]);
        }
        for (size_t r = c + 1; r < n; ++r) {
            // Clears column c from every row below, so m is upper triangular once all columns are
            // done.
            const double f = m[r * n + c] / m[c * n + c];
            for (size_t k = c; k < n; ++k) m[r * n + k] -= f * m[c * n + k];
            v[r] -= f * v[c];
        }
    }
    x.assign(n, 0);
    // Back substitution from the last row up; `r-- > 0` runs r from n − 1 down to 0 without
    // wrapping the unsigned counter.
    for (size_t r = n; r-- > 0;) {
        double s = v[r];
        for (size_t k = r + 1; k < n; ++k) s -= m[r * n + k] * x[k];
        x[r] = s / m[r * n + r];
    }
    return true;
}

// The parameters: the exponent first, then each material's loss in each band.
size_t lossParameter(size_t material, int band) { return 1 + material * kBandCount + static_cast<size_t>(band); }

}  // namespace

std::vector<Observation> observationsOf(const Project& project, const std::vector<const SurveyPoint*>& points,
                                        const FloorDesign& design) {
    std::vector<Observation> out;
    for (const SurveyPoint* p : points) {
        // The strongest reading of each planned radio here.
        std::map<std::pair<size_t, size_t>, double> strongest;
        for (const Reading& r : p->readings) {
            // Readings whose BSS index lies outside the project's list are skipped.
            if (r.bss >= project.bsses.size()) continue;
            const BssInfo& bss = project.bsses[r.bss];
            for (size_t a = 0; a < design.aps.size(); ++a) {
                const PlannedAp& ap = design.aps[a];
                // Only APs marked installed can match a reading; sameDevice decides whether the
                // heard BSSID belongs to that AP.
                if (!ap.installed || !sameDevice(*ap.installed, bss.bssid)) continue;
                // The first of the AP's radios on the BSS's band stands for it; an AP with no
                // radio on that band gives no observation.
                const auto radio = std::find_if(ap.radios.begin(), ap.radios.end(),
                                                [&](const PlannedRadio& x) { return x.band == bss.band; });
                if (radio == ap.radios.end()) continue;
                const auto key = std::make_pair(a, static_cast<size_t>(radio - ap.radios.begin()));
                // Keyed by (AP, radio), so several BSSs of one AP on one band collapse into the
                // strongest: readings of −61 and −58 keep −58.
                const auto [it, added] = strongest.emplace(key, r.rssiDbm);
                if (!added) it->second = std::max(it->second, static_cast<double>(r.rssiDbm));
            }
        }
        // The map's ordering puts each point's observations in ascending (AP, radio) order.
        for (const auto& [key, rssi] : strongest) out.push_back({key.first, key.second, p->at, rssi});
    }
    return out;
}

std::optional<double> observationRmse(const FloorDesign& design, const std::vector<Observation>& observations) {
    if (observations.empty()) return std::nullopt;
    double squares = 0;
    for (const Observation& o : observations) {
        // o.ap and o.radio must index into this design, as they do when observationsOf was given
        // the same design.
        const PlannedAp& ap = design.aps[o.ap];
        const double e = predictedRssiDbm(design, {&ap, 0}, ap.radios[o.radio], o.at) - o.rssiDbm;
        squares += e * e;
    }
    // Example: errors of +3 and −4 dB give √((9 + 16) / 2) ≈ 3.5 dB.
    return std::sqrt(squares / static_cast<double>(observations.size()));
}

std::optional<double> signalMapRmse(const Project& project, const std::vector<const SurveyPoint*>& points,
                                    const FloorDesign& design) {
    double squares = 0;
    size_t counted = 0;
    for (const SurveyPoint* p : points) {
        // Starting at kNoSignalDbm means a point with no reading of an installed planned AP stays
        // there and is skipped below.
        double measured = kNoSignalDbm;
        for (const Reading& r : p->readings) {
            if (r.bss >= project.bsses.size()) continue;
            const MacAddress& bssid = project.bsses[r.bss].bssid;
            const bool planned = std::any_of(design.aps.begin(), design.aps.end(), [&](const PlannedAp& ap) {
                return ap.installed && sameDevice(*ap.installed, bssid);
            });
            if (planned) measured = std::max(measured, static_cast<double>(r.rssiDbm));
        }
        if (measured <= kNoSignalDbm) continue;
        double predicted = kNoSignalDbm;
        // The prediction takes the strongest radio of any band among installed APs, as the
        // measurement takes the strongest BSS of those APs.
        for (const PlannedAp& ap : design.aps) {
            if (!ap.installed) continue;
            for (const PlannedRadio& radio : ap.radios)
                predicted = std::max(predicted, predictedRssiDbm(design, {&ap, 0}, radio, p->at));
        }
        squares += (predicted - measured) * (predicted - measured);
        ++counted;
    }
    // No point had a reading of an installed planned AP.
    if (counted == 0) return std::nullopt;
    return std::sqrt(squares / static_cast<double>(counted));
}

std::optional<CalibrationResult> calibrate(const FloorDesign& design, const std::vector<Observation>& observations,
                                           const CalibrationBounds& bounds) {
    if (observations.empty()) return std::nullopt;
    // One exponent plus one loss per material and band, in the layout lossParameter gives.
    const size_t n = 1 + design.materials.size() * kBandCount;
    // All losses share one range; the exponent's own bounds are set just below.
    std::vector<double> prior(n), low(n, bounds.minLossDb), high(n, bounds.maxLossDb);
    prior[0] = design.model.exponent;
    low[0] = bounds.minExponent;
    high[0] = bounds.maxExponent;
    for (size_t m = 0; m < design.materials.size(); ++m) {
        for (int b = 0; b < kBandCount; ++b) prior[lossParameter(m, b)] = design.materials[m].lossDb[b];
    }
    // Each observation as one row: rssi − (EIRP − first metre) = −10 log10(d) · n − Σ losses crossed.
    std::vector<double> normal(n * n, 0), rhs(n, 0);
    std::vector<double> row(n);
    for (const Observation& o : observations) {
        const PlannedAp& ap = design.aps[o.ap];
        const PlannedRadio& radio = ap.radios[o.radio];
        const int band = bandIndex(radio.band);
        if (band < 0) continue;
        std::fill(row.begin(), row.end(), 0.0);
        const PlacedAp placed{&ap, 0};
        // The exponent's coefficient; the distance is held at 1 m or more, so an observation
        // within a metre of the AP adds nothing to the exponent (log10 1 = 0).
        row[0] = -10.0 * std::log10(std::max(1.0, distanceToAp(design.model, placed, o.at)));
        for (const PlanWall& w : design.walls) {
            // Each crossing adds −1 to its material's loss in this band, so crossing two walls of
            // one material gives −2; walls naming a material outside the list are ignored.
            if (w.material < design.materials.size() && segmentsCross(ap.at, o.at, w.a, w.b))
                row[lossParameter(w.material, band)] -= 1.0;
        }
        // Moves the known terms left: the EIRP less the path loss of the first metre at the
        // channel's centre, leaving only what the exponent and the wall losses must explain.
        const double target =
            o.rssiDbm - (radio.eirpDbm() - pathLossDb(design.model, channelCentreMhz(radio.band, radio.ch), 1.0));
        // Adds rowᵀ·row to the normal matrix and row·target to the right side; zero entries would
        // add nothing, so they are skipped.
        for (size_t i = 0; i < n; ++i) {
            if (row[i] == 0) continue;
            rhs[i] += row[i] * target;
            for (size_t j = 0; j < n; ++j) normal[i * n + j] += row[i] * row[j];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // Minimises Σ residual² + pull · Σ (p − prior)²; a parameter no observation touches has
        // only pull on its diagonal and pull·prior on its right side, so it comes out exactly at
        // its prior, and any pull > 0 keeps the matrix from being singular.
        normal[i * n + i] += bounds.pull;
        rhs[i] += bounds.pull * prior[i];
    }
    // Bounds by clamping: a parameter that leaves its range is held at the
    // bound and the rest are solved again.
    std::vector<bool> held(n, false);
    std::vector<double> p = prior;
    // Held parameters are never released and every round that clamps holds at least one more, so n
    // + 1 rounds suffice; once all are held, k is 0 and the empty solve ends the loop.
    for (size_t round = 0; round <= n; ++round) {
        std::vector<size_t> free;
        for (size_t i = 0; i < n; ++i) {
            if (!held[i]) free.push_back(i);
        }
        const size_t k = free.size();
        std::vector<double> m(k * k), v(k), x;
        for (size_t a = 0; a < k; ++a) {
            v[a] = rhs[free[a]];
            for (size_t j = 0; j < n; ++j) {
                // Held parameters are now fixed values, so their columns move over to the right
                // side.
                if (held[j]) v[a] -= normal[free[a] * n + j] * p[j];
            }
            for (size_t b = 0; b < k; ++b) m[a * k + b] = normal[free[a] * n + free[b]];
        }
        // A singular reduced system, possible when pull is zero and a parameter is unobserved,
        // ends the fit with no result.
        if (!solve(std::move(m), std::move(v), k, x)) return std::nullopt;
        bool clamped = false;
        for (size_t a = 0; a < k; ++a) {
            const size_t i = free[a];
            p[i] = x[a];
            // Example: an exponent solved at 4.9 with maxExponent 4.5 is held at 4.5 and the other
            // parameters are solved again with it fixed.
            if (p[i] < low[i] || p[i] > high[i]) {
                p[i] = std::clamp(p[i], low[i], high[i]);
                held[i] = true;
                clamped = true;
            }
        }
        if (!clamped) break;
    }
    CalibrationResult result;
    result.design = design;
    result.design.model.exponent = p[0];
    for (size_t m = 0; m < design.materials.size(); ++m) {
        for (int b = 0; b < kBandCount; ++b) result.design.materials[m].lossDb[b] = p[lossParameter(m, b)];
    }
    result.observations = observations.size();
    // The before figure uses the design as given and the after figure the fitted one, both at the
    // same observations.
    result.rmseBeforeDb = observationRmse(design, observations);
    result.rmseAfterDb = observationRmse(result.design, observations);
    return result;
}

}  // namespace nimbrela::survey
