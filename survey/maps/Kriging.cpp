/*
 * Ordinary kriging of point samples with an exponential covariance. fitVariogram fits nugget,
 * partial sill and range to the binned semivariances of sample pairs. crossValidated may replace
 * that fit with one of a few fixed alternatives, chosen by leave-one-out error. Each Neighbourhood
 * asks the index for samples near a centre, factors their covariance matrix once, and pre-solves
 * it so that at() needs one forward solve per place.
 */
#include "survey/maps/Kriging.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/MapGrid.h"

namespace nimbrela::survey {

namespace {

constexpr size_t kMaxVariogramSamples = 500;  // pairs grow with the square
constexpr int kBins = 12;
constexpr double kMaxLagM = 15;
constexpr double kMinNuggetDb2 = 0.25;  // readings in whole dBm scatter at least this much
constexpr double kRanges[] = {0.5, 0.75, 1, 1.5, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25, 30};

double variance(const std::vector<Sample>& s) {
    if (s.size() < 2) return 0;
    double mean = 0, squares = 0;
    for (const Sample& x : s) mean += x.value;
    mean /= static_cast<double>(s.size());
    for (const Sample& x : s) squares += (x.value - mean) * (x.value - mean);
    return squares / static_cast<double>(s.size() - 1);
}

// C = L·Lᵀ in place of the lower triangle of `a` (n × n, row by row);
// false when C is not positive definite.
bool cholesky(std::vector<double>& a, size_t n) {
    // Reads and writes only the diagonal and the entries below it; the upper triangle is left as
    // it was.
    for (size_t j = 0; j < n; ++j) {
        double* rowJ = &a[j * n];
        double d = rowJ[j];
        for (size_t k = 0; k < j; ++k) d -= rowJ[k] * rowJ[k];
        if (!(d > 1e-12)) return false;
        d = std::sqrt(d);
        rowJ[j] = d;
        for (size_t i = j + 1; i < n; ++i) {
            double* rowI = &a[i * n];
            double x = rowI[j];
            for (size_t k = 0; k < j; ++k) x -= rowI[k] * rowJ[k];
            rowI[j] = x / d;
        }
    }
    return true;
}

// y = L⁻¹·b.
void forward(const std::vector<double>& lower, size_t n, const double* b, double* y) {
    // Safe to call with b == y: row i reads b[i] before writing y[i], and otherwise uses only y[k]
    // for k < i, which are already final.
    for (size_t i = 0; i < n; ++i) {
        const double* row = &lower[i * n];
        double x = b[i];
        for (size_t k = 0; k < i; ++k) x -= row[k] * y[k];
        y[i] = x / row[i];
    }
}

// x = L⁻ᵀ·y, in place.
void backward(const std::vector<double>& lower, size_t n, double* x) {
    for (size_t i = n; i-- > 0;) {
        double v = x[i];
        for (size_t k = i + 1; k < n; ++k) v -= lower[k * n + i] * x[k];
        x[i] = v / lower[i * n + i];
    }
}

double distance(PlanPoint a, PlanPoint b) {
    return std::sqrt((a.xM - b.xM) * (a.xM - b.xM) + (a.yM - b.yM) * (a.yM - b.yM));
}

}  // namespace

// The full partial sill near h = 0, falling to 1/e of it at h = range; the nugget is not included
// here, so the matrix diagonal adds it.
double Variogram::covariance(double h) const { return partialSill * std::exp(-h / rangeM); }

Variogram fitVariogram(const std::vector<Sample>& all) {
    std::vector<Sample> s;
    // Thinning: 1200 samples give step (1200 + 499) / 500 = 3, which keeps 400 of them.
    const size_t step = (all.size() + kMaxVariogramSamples - 1) / std::max<size_t>(1, kMaxVariogramSamples);
    for (size_t i = 0; i < all.size(); i += std::max<size_t>(1, step)) s.push_back(all[i]);
    // Floored at 0.5, so the fallback's halves never fall below the nugget floor.
    const double total = std::max(variance(s), kMinNuggetDb2 * 2);
    Variogram fallback{total / 2, total / 2, 3};
    if (s.size() < 6) return fallback;
    double maxD = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        for (size_t j = i + 1; j < s.size(); ++j) maxD = std::max(maxD, distance(s[i].at, s[j].at));
    }
    // Example: a widest pair of 40 m caps the lag at 15 m, giving bins 1.25 m wide; a pair 3.1 m
    // apart goes to bin 2.
    const double maxLag = std::min(kMaxLagM, maxD / 2);
    if (!(maxLag > 0)) return fallback;
    const double width = maxLag / kBins;
    double lag[kBins] = {}, semi[kBins] = {}, count[kBins] = {};
    for (size_t i = 0; i < s.size(); ++i) {
        for (size_t j = i + 1; j < s.size(); ++j) {
            const double h = distance(s[i].at, s[j].at);
            const int bin = static_cast<int>(h / width);
            if (bin >= kBins) continue;
            const double d = s[i].value - s[j].value;
            lag[bin] += h;
            semi[bin] += d * d / 2;
            count[bin] += 1;
        }
    }
    int used = 0;
    for (int b = 0; b < kBins; ++b) {
        if (count[b] == 0) continue;
        lag[b] /= count[b];
        semi[b] /= count[b];
        ++used;
    }
    if (used < 3) return fallback;
    // For each range, the nugget and the partial sill by weighted least
    // squares (both kept ≥ 0); the range with the least error wins.
    Variogram best = fallback;
    double bestError = INFINITY;
    for (const double range : kRanges) {
        double sw = 0, sf = 0, sff = 0, sy = 0, sfy = 0;
        for (int b = 0; b < kBins; ++b) {
            if (count[b] == 0) continue;
            // The model is γ(h) = c0 + c1·(1 − e^(−h/range)). For a fixed range it is linear in c0
            // and c1, so these sums form the normal equations weighted by pair counts.
            const double f = 1 - std::exp(-lag[b] / range), w = count[b];
            sw += w;
            sf += w * f;
            sff += w * f * f;
            sy += w * semi[b];
            sfy += w * f * semi[b];
        }
        const double det = sw * sff - sf * sf;
        double c0 = det > 1e-12 ? (sff * sy - sf * sfy) / det : sy / sw;
        double c1 = det > 1e-12 ? (sw * sfy - sf * sy) / det : 0;
        // Each clamp refits the other parameter alone: c1 through the origin when c0 goes to 0,
        // and c0 as the weighted mean when c1 goes to 0.
        if (c0 < 0) {
            c0 = 0;
            c1 = sff > 0 ? std::max(0.0, sfy / sff) : 0;
        }
        if (c1 < 0) {
            c1 = 0;
            c0 = sy / sw;
        }
        double error = 0;
        for (int b = 0; b < kBins; ++b) {
            if (count[b] == 0) continue;
            const double e = c0 + c1 * (1 - std::exp(-lag[b] / range)) - semi[b];
            error += count[b] * e * e;
        }
        if (error < bestError) {
            bestError = error;
            best = {c0, c1, range};
        }
    }
    // The floors apply after the choice, and they keep every diagonal entry of the kriging matrix
    // above every covariance between two places.
    best.nugget = std::max(best.nugget, kMinNuggetDb2);
    best.partialSill = std::max(best.partialSill, 0.01);
    return best;
}

Variogram crossValidated(const std::vector<Sample>& samples, Variogram fitted) {
    constexpr size_t kLeftOut = 60;
    constexpr double kRangesM[] = {1, 2.5, 6};
    constexpr double kNuggetShares[] = {0.1, 0.3, 0.5};
    // Below twice kNeighbours samples, the fit is returned unchanged.
    if (samples.size() < 2 * LocalKriging::kNeighbours) return fitted;
    std::vector<Variogram> candidates = {fitted};
    const double sill = fitted.nugget + fitted.partialSill;
    for (const double range : kRangesM) {
        // The alternatives keep the fitted total sill and give 10, 30 or 50 % of it to the nugget,
        // at ranges of 1, 2.5 or 6 m. For example, sill 20 with share 0.3 gives nugget 6 and
        // partial sill 14.
        for (const double share : kNuggetShares)
            candidates.push_back({std::max(sill * share, kMinNuggetDb2), sill * (1 - share), range});
    }
    Variogram best = fitted;
    double bestSquares = INFINITY;
    // 300 samples give a step of 5. The fitted variogram comes first, so it wins ties: only a
    // strictly smaller sum replaces it.
    const size_t step = std::max<size_t>(1, samples.size() / kLeftOut);
    for (const Variogram& v : candidates) {
        const LocalKriging k(samples, v);
        double squares = 0;
        for (size_t i = 0; i < samples.size(); i += step) {
            const double e = k.leaveOneOut(i).value - samples[i].value;
            squares += e * e;
        }
        if (squares < bestSquares) {
            bestSquares = squares;
            best = v;
        }
    }
    return best;
}

LocalKriging::LocalKriging(const std::vector<Sample>& samples, Variogram variogram) : variogram_(variogram) {
    std::vector<PlanPoint> at;
    at.reserve(samples.size());
    values_.reserve(samples.size());
    for (const Sample& s : samples) {
        at.push_back(s.at);
        values_.push_back(s.value);
    }
    index_ = SpatialIndex(at);
}

LocalKriging::Neighbourhood::Neighbourhood(const LocalKriging& kriging, PlanPoint centre, size_t skip) : k_(kriging) {
    // The `skip` argument is how leaveOneOut holds back the sample being estimated.
    k_.index_.nearest(centre, kNeighbours, near_, skip);
    n_ = near_.size();
    if (n_ == 0) return;
    const Variogram& v = k_.variogram_;
    lower_.assign(n_ * n_, 0);
    for (size_t i = 0; i < n_; ++i) {
        const PlanPoint& pi = k_.index_.point(near_[i].index);
        for (size_t j = 0; j < i; ++j) lower_[i * n_ + j] = v.covariance(distance(pi, k_.index_.point(near_[j].index)));
        // The diagonal carries the nugget: a reading's own scatter adds to its variance but not to
        // the covariance between two places.
        lower_[i * n_ + i] = v.partialSill + v.nugget;
        mean_ += k_.values_[near_[i].index];
    }
    mean_ /= static_cast<double>(n_);
    c_.resize(n_);
    y_.resize(n_);
    solvable_ = cholesky(lower_, n_);
    if (!solvable_) return;  // only with degenerate numbers: the plain mean then
    ones_.assign(n_, 1);
    solved_.resize(n_);
    for (size_t i = 0; i < n_; ++i) solved_[i] = k_.values_[near_[i].index];
    // C⁻¹·1 and C⁻¹·z are solved once per neighbourhood; apart from their dot products with c,
    // at() needs only their sums.
    forward(lower_, n_, ones_.data(), ones_.data());
    backward(lower_, n_, ones_.data());
    forward(lower_, n_, solved_.data(), solved_.data());
    backward(lower_, n_, solved_.data());
    for (size_t i = 0; i < n_; ++i) {
        onesSum_ += ones_[i];
        solvedSum_ += solved_[i];
    }
}

KrigingEstimate LocalKriging::Neighbourhood::at(PlanPoint p) const {
    KrigingEstimate e;
    const Variogram& v = k_.variogram_;
    if (n_ == 0) {
        e.variance = v.partialSill + v.nugget;
        e.nearestM = INFINITY;
        return e;
    }
    double nearest2 = INFINITY;
    for (size_t i = 0; i < n_; ++i) {
        const PlanPoint& q = k_.index_.point(near_[i].index);
        const double d2 = (q.xM - p.xM) * (q.xM - p.xM) + (q.yM - p.yM) * (q.yM - p.yM);
        nearest2 = std::min(nearest2, d2);
        c_[i] = v.covariance(std::sqrt(d2));
    }
    e.nearestM = std::sqrt(nearest2);
    if (!solvable_) {
        e.value = mean_;
        e.variance = v.partialSill + v.nugget;
        return e;
    }
    // With C⁻¹: the simple-kriging parts, then the weights' sum held at one.
    double onesDot = 0, solvedDot = 0;
    for (size_t i = 0; i < n_; ++i) {
        onesDot += c_[i] * ones_[i];
        solvedDot += c_[i] * solved_[i];
    }
    forward(lower_, n_, c_.data(), y_.data());
    double quadratic = 0;
    for (size_t i = 0; i < n_; ++i) quadratic += y_[i] * y_[i];
    const double excess = onesDot - 1;
    // Lagrange step: excess = 1ᵀC⁻¹c − 1 is how far the simple-kriging weights C⁻¹c miss a sum of
    // one. Subtracting C⁻¹1 · excess / 1ᵀC⁻¹1 corrects the weights, and their dot product with the
    // values is this expression.
    e.value = solvedDot - solvedSum_ * excess / onesSum_;
    // Because y = L⁻¹c, yᵀy = cᵀC⁻¹c; the sum constraint raises the error variance by excess² /
    // 1ᵀC⁻¹1, which is taken off here.
    quadratic -= excess * excess / onesSum_;
    // The noise-free field's error, and the reading's own scatter on top.
    e.variance = std::max(0.0, v.partialSill - quadratic) + v.nugget;
    return e;
}

KrigingEstimate LocalKriging::at(PlanPoint p) const { return Neighbourhood(*this, p).at(p); }

KrigingEstimate LocalKriging::leaveOneOut(size_t i) const {
    const PlanPoint p = index_.point(i);
    return Neighbourhood(*this, p, i).at(p);
}

}  // namespace nimbrela::survey
