#pragma once

// The trend of one BSS's signal over a floor: log-distance path loss from
// where its AP stands, with the level at one metre and the exponent fitted to
// the survey's own readings, and, where the walls are known, a loss for each
// wall crossed by kind. The AP's place starts from the locator's estimate and
// moves to where the fit is best.

#include <array>
#include <cstddef>
#include <vector>

#include "floor/FloorLayout.h"

namespace nimbrela::survey {

struct Sample;

struct PathLossModel {
    PlanPoint ap;
    double referenceDbm = -40;  // at one metre
    double exponent = 3;
    std::array<double, 3> wallLossDb{};  // by WallKind, per wall crossed
    std::array<bool, 3> wallFitted{};    // the kinds the readings told something about
    double residualDb = 0;               // root mean square of what the trend leaves

    // The trend at `at`; `walls` as given to the fit.
    double levelAt(PlanPoint at, const std::vector<Wall>& walls) const;
    // The variance (dB²) of the trend at `at` from the uncertainty of its
    // fitted numbers.
    double varianceAt(PlanPoint at, const std::vector<Wall>& walls) const;
    // Both, with the walls crossed counted once.
    struct Estimate {
        double level = 0;
        double variance = 0;
    };
    Estimate estimateAt(PlanPoint at, const std::vector<Wall>& walls) const;

    // The inverse of the fit's normal matrix (level, exponent, losses by kind),
    // times the residual variance.
    std::array<std::array<double, 5>, 5> covariance{};
};

// The walls between two places, by kind.
std::array<int, 3> wallsCrossed(PlanPoint a, PlanPoint b, const std::vector<Wall>& walls);

// Fits the model to `samples` (value: dBm) from the AP's estimated place
// `start`. Needs three samples or more to say anything; with fewer, the
// model is flat at their mean.
PathLossModel fitPathLoss(const std::vector<Sample>& samples, PlanPoint start, const std::vector<Wall>& walls);

}  // namespace nimbrela::survey
