#include "survey/maps/Kriging.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/Interpolator.h"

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

// Solves a x = b for the (m × m) matrix a (row by row) by elimination with
// pivoting, writing the inverse into `inverse`; false when singular.
bool invert(std::vector<double> a, size_t m, std::vector<double>& inverse) {
    inverse.assign(m * m, 0);
    for (size_t i = 0; i < m; ++i) inverse[i * m + i] = 1;
    for (size_t col = 0; col < m; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < m; ++r)
            if (std::abs(a[r * m + col]) > std::abs(a[pivot * m + col])) pivot = r;
        if (std::abs(a[pivot * m + col]) < 1e-12) return false;
        if (pivot != col) {
            for (size_t c = 0; c < m; ++c) {
                std::swap(a[col * m + c], a[pivot * m + c]);
                std::swap(inverse[col * m + c], inverse[pivot * m + c]);
            }
        }
        const double d = 1 / a[col * m + col];
        for (size_t c = 0; c < m; ++c) {
            a[col * m + c] *= d;
            inverse[col * m + c] *= d;
        }
        for (size_t r = 0; r < m; ++r) {
            const double f = a[r * m + col];
            if (r == col || f == 0) continue;
            for (size_t c = 0; c < m; ++c) {
                a[r * m + c] -= f * a[col * m + c];
                inverse[r * m + c] -= f * inverse[col * m + c];
            }
        }
    }
    return true;
}

}  // namespace

double Variogram::covariance(double h) const { return partialSill * std::exp(-h / rangeM); }

Variogram fitVariogram(const std::vector<Sample>& all) {
    std::vector<Sample> s;
    const size_t step = (all.size() + kMaxVariogramSamples - 1) / std::max<size_t>(1, kMaxVariogramSamples);
    for (size_t i = 0; i < all.size(); i += std::max<size_t>(1, step)) s.push_back(all[i]);
    const double total = std::max(variance(s), kMinNuggetDb2 * 2);
    Variogram fallback{total / 2, total / 2, 3};
    if (s.size() < 6) return fallback;
    double maxD = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        for (size_t j = i + 1; j < s.size(); ++j)
            maxD = std::max(maxD, std::hypot(s[i].at.xM - s[j].at.xM, s[i].at.yM - s[j].at.yM));
    }
    const double maxLag = std::min(kMaxLagM, maxD / 2);
    if (!(maxLag > 0)) return fallback;
    const double width = maxLag / kBins;
    double lag[kBins] = {}, semi[kBins] = {}, count[kBins] = {};
    for (size_t i = 0; i < s.size(); ++i) {
        for (size_t j = i + 1; j < s.size(); ++j) {
            const double h = std::hypot(s[i].at.xM - s[j].at.xM, s[i].at.yM - s[j].at.yM);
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
    best.nugget = std::max(best.nugget, kMinNuggetDb2);
    best.partialSill = std::max(best.partialSill, 0.01);
    return best;
}

Variogram crossValidated(const std::vector<Sample>& samples, Variogram fitted) {
    constexpr size_t kLeftOut = 60;
    constexpr double kRangesM[] = {1, 2.5, 6};
    constexpr double kNuggetShares[] = {0.1, 0.3, 0.5};
    if (samples.size() < 2 * LocalKriging::kNeighbours) return fitted;
    std::vector<Variogram> candidates = {fitted};
    const double sill = fitted.nugget + fitted.partialSill;
    for (const double range : kRangesM) {
        for (const double share : kNuggetShares)
            candidates.push_back({std::max(sill * share, kMinNuggetDb2), sill * (1 - share), range});
    }
    Variogram best = fitted;
    double bestSquares = INFINITY;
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
    k_.index_.nearest(centre, kNeighbours, near_, skip);
    n_ = near_.size();
    if (n_ == 0) return;
    const size_t m = n_ + 1;
    std::vector<double> a(m * m, 0);
    const Variogram& v = k_.variogram_;
    for (size_t i = 0; i < n_; ++i) {
        const PlanPoint& pi = k_.index_.point(near_[i].index);
        a[i * m + i] = v.partialSill + v.nugget;
        for (size_t j = i + 1; j < n_; ++j) {
            const PlanPoint& pj = k_.index_.point(near_[j].index);
            a[i * m + j] = a[j * m + i] = v.covariance(std::hypot(pi.xM - pj.xM, pi.yM - pj.yM));
        }
        a[i * m + n_] = a[n_ * m + i] = 1;
    }
    if (!invert(std::move(a), m, inverse_)) {
        // Only with degenerate numbers: the plain mean then.
        inverse_.assign(m * m, 0);
        for (size_t i = 0; i < n_; ++i) inverse_[i * m + n_] = inverse_[n_ * m + i] = 1.0 / static_cast<double>(n_);
    }
    alpha_.assign(m, 0);
    for (size_t r = 0; r < m; ++r) {
        for (size_t i = 0; i < n_; ++i) alpha_[r] += inverse_[r * m + i] * k_.values_[near_[i].index];
    }
    b_.resize(m);
}

KrigingEstimate LocalKriging::Neighbourhood::at(PlanPoint p) const {
    KrigingEstimate e;
    const Variogram& v = k_.variogram_;
    if (n_ == 0) {
        e.variance = v.partialSill + v.nugget;
        e.nearestM = INFINITY;
        return e;
    }
    const size_t m = n_ + 1;
    double nearest2 = INFINITY;
    for (size_t i = 0; i < n_; ++i) {
        const PlanPoint& q = k_.index_.point(near_[i].index);
        const double d2 = (q.xM - p.xM) * (q.xM - p.xM) + (q.yM - p.yM) * (q.yM - p.yM);
        nearest2 = std::min(nearest2, d2);
        b_[i] = v.covariance(std::sqrt(d2));
    }
    b_[n_] = 1;
    double value = 0, quadratic = 0;
    for (size_t r = 0; r < m; ++r) {
        value += b_[r] * alpha_[r];
        double row = 0;
        const double* inv = &inverse_[r * m];
        for (size_t c = 0; c < m; ++c) row += inv[c] * b_[c];
        quadratic += b_[r] * row;
    }
    e.value = value;
    // The noise-free field's error, and the reading's own scatter on top.
    e.variance = std::max(0.0, v.partialSill - quadratic) + v.nugget;
    e.nearestM = std::sqrt(nearest2);
    return e;
}

KrigingEstimate LocalKriging::at(PlanPoint p) const { return Neighbourhood(*this, p).at(p); }

KrigingEstimate LocalKriging::leaveOneOut(size_t i) const {
    const PlanPoint p = index_.point(i);
    return Neighbourhood(*this, p, i).at(p);
}

}  // namespace nimbrela::survey
