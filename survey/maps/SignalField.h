#pragma once

// One BSS's signal over a floor, estimated from the readings where it was
// heard, with the standard error of every estimate.
//
// The model: the path-loss trend from the AP's estimated place (walls
// counted where known), and the kriging of what the trend leaves. With too
// few readings for a fit, inverse-distance weighting; a BSS heard at one
// point only is drawn around that point and no further. The plain
// inverse-distance and nearest-reading estimators remain to compare with.
//
// Inverse-distance weighting takes the mean of the nearest readings weighted
// by 1 / d²: it meets every reading where it was taken (the mean of those at
// one place), and every value lies between those of the readings it weighs.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "survey/maps/MapGrid.h"
#include "survey/maps/Kriging.h"
#include "survey/maps/PathLossFit.h"
#include "survey/maps/SpatialIndex.h"

namespace nimbrela::survey {

enum class EstimatorKind : uint8_t { Model, Idw, Nearest };

// "model", "idw", "nearest" (the command line's names).
std::string_view estimatorName(EstimatorKind kind);
std::optional<EstimatorKind> estimatorNamed(std::string_view name);

struct FieldEstimate {
    double value = std::numeric_limits<double>::quiet_NaN();   // NaN: not drawn here
    double errorDb = std::numeric_limits<double>::infinity();  // standard error of a reading here
    bool known() const { return value == value; }
};

// What the fit found, for the report.
struct FieldFit {
    bool modelled = false;  // the path-loss model with kriging; else a fallback
    PathLossModel trend;
    Variogram variogram;
};

class SignalField {
public:
    // Readings fewer than this make no fit: inverse-distance weighting then.
    static constexpr size_t kMinFitSamples = 8;
    // A BSS heard at one point only is drawn this far around it.
    static constexpr double kSinglePointReachM = 2.0;
    // Readings that share in a place's inverse-distance estimate.
    static constexpr size_t kIdwNeighbours = 16;

    SignalField() = default;
    // `apStart`: the AP's place as the locator estimates it. `walls`: the
    // floor's, when known (kept by reference: they must outlive the field).
    SignalField(std::vector<Sample> samples, EstimatorKind kind, PlanPoint apStart, const std::vector<Wall>& walls);

    const std::vector<Sample>& samples() const { return samples_; }
    const FieldFit& fit() const { return fit_; }

    FieldEstimate at(PlanPoint p) const;
    // Sample i's place estimated without it (the trend and the variogram as
    // fitted to all: refitting them for each point would cost hundreds of fits).
    FieldEstimate leaveOneOut(size_t i) const;

    // The field at the centres of `lattice`'s cells, row by row.
    void raster(const GridSpec& lattice, std::vector<float>& values, std::vector<float>& errors) const;

private:
    enum class Method : uint8_t { None, Single, Nearest, Idw, Model };
    FieldEstimate fallback(PlanPoint p, size_t skip) const;
    FieldEstimate modelAt(const LocalKriging::Neighbourhood& near, PlanPoint p) const;

    std::vector<Sample> samples_;
    Method method_ = Method::None;
    const std::vector<Wall>* walls_ = nullptr;
    SpatialIndex index_;
    FieldFit fit_;
    LocalKriging kriging_;
    double spacingM_ = 1;  // the typical distance between neighbouring readings
};

}  // namespace nimbrela::survey
