#pragma once

// Ordinary kriging of what the trend leaves of the readings, from the nearest
// readings of each place. The variogram has a nugget for the scatter of the
// readings themselves (scan to scan, small-scale fading), so the estimate at a
// measured place is not forced onto its reading, and an estimate's variance
// says how far a reading there may lie from it.

#include <cstddef>
#include <vector>

#include "survey/maps/SpatialIndex.h"

namespace nimbrela::survey {

struct Sample;

// γ(h) = nugget + partialSill · (1 − exp(−h / rangeM)) for h > 0.
struct Variogram {
    double nugget = 1;       // dB²: the readings' own scatter
    double partialSill = 4;  // dB²: what varies from place to place
    double rangeM = 3;

    double covariance(double h) const;  // of the noise-free field, h > 0 or 0
};

// Weighted least squares on the binned semivariances of `samples` (values:
// residuals); a plain split of their variance when there are too few pairs.
Variogram fitVariogram(const std::vector<Sample>& samples);

// Among `fitted` and variograms of the same sill with other ranges and
// nuggets, the one whose estimates of left-out samples miss least: readings
// a fixed step apart cannot tell a nugget from a short range, the misses can.
Variogram crossValidated(const std::vector<Sample>& samples, Variogram fitted);

struct KrigingEstimate {
    double value = 0;
    double variance = 0;  // of a reading at the place about the estimate, dB²
    double nearestM = 0;  // to the nearest sample used
};

class LocalKriging {
public:
    static constexpr size_t kNeighbours = 16;

    LocalKriging() = default;
    LocalKriging(const std::vector<Sample>& samples, Variogram variogram);

    const Variogram& variogram() const { return variogram_; }
    size_t size() const { return values_.size(); }

    // From the samples nearest to `at`.
    KrigingEstimate at(PlanPoint at) const;
    // Sample i's place estimated from the others.
    KrigingEstimate leaveOneOut(size_t i) const;

    // One neighbourhood for many places near each other (a tile of a raster):
    // the kriging system is solved once, each place then costs a product.
    class Neighbourhood {
    public:
        Neighbourhood(const LocalKriging& kriging, PlanPoint centre, size_t skip = SpatialIndex::kNone);
        KrigingEstimate at(PlanPoint p) const;

    private:
        // The covariances C of the neighbours as C = L·Lᵀ; the Lagrange row
        // of ordinary kriging is then handled in closed form, which costs a
        // sixth of inverting the bordered matrix.
        const LocalKriging& k_;
        std::vector<Neighbour> near_;
        std::vector<double> lower_;   // L, n × n row by row
        std::vector<double> ones_;    // C⁻¹·1
        std::vector<double> solved_;  // C⁻¹·values
        double onesSum_ = 0;          // 1ᵀ·C⁻¹·1
        double solvedSum_ = 0;        // 1ᵀ·C⁻¹·values
        double mean_ = 0;             // of the neighbours' values, should C be degenerate
        bool solvable_ = false;
        size_t n_ = 0;
        mutable std::vector<double> c_, y_;
    };

private:
    SpatialIndex index_;
    std::vector<double> values_;
    Variogram variogram_;
};

}  // namespace nimbrela::survey
