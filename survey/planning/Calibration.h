#pragma once

// Calibration of a floor design's model to a survey of the installed APs: the
// distance exponent and the losses of the wall materials are fitted to the
// readings by least squares, each kept within bounds and drawn gently towards
// its previous value (so a material the readings hardly see keeps its
// figure), and the error of the prediction is given before and after.

#include <optional>
#include <vector>

#include "survey/planning/Prediction.h"

namespace nimbrela::survey {

// One reading of a planned AP's radio at a survey point (the strongest of the
// BSSs of its installed AP on that band).
struct Observation {
    size_t ap = 0;  // index into FloorDesign::aps
    size_t radio = 0;
    PlanPoint at;
    double rssiDbm = 0;
};

std::vector<Observation> observationsOf(const Project& project, const std::vector<const SurveyPoint*>& points,
                                        const FloorDesign& design);

// The root mean square of the prediction's errors at the observations.
std::optional<double> observationRmse(const FloorDesign& design, const std::vector<Observation>& observations);

// At the points: the predicted signal map (the strongest planned radio)
// against the measured one (the strongest BSS of the installed planned APs).
std::optional<double> signalMapRmse(const Project& project, const std::vector<const SurveyPoint*>& points,
                                    const FloorDesign& design);

struct CalibrationBounds {
    double minExponent = 1.6, maxExponent = 4.5;
    double minLossDb = 0, maxLossDb = 40;
    double pull = 1.0;  // weight of the previous values against one reading
};

struct CalibrationResult {
    FloorDesign design;  // with the fitted exponent and losses
    size_t observations = 0;
    std::optional<double> rmseBeforeDb, rmseAfterDb;  // at the observations fitted
};

// nullopt when no observation is there to fit.
std::optional<CalibrationResult> calibrate(const FloorDesign& design, const std::vector<Observation>& observations,
                                           const CalibrationBounds& bounds = {});

}  // namespace nimbrela::survey
