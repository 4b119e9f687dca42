/*
 * Fits one BSS's log-distance path-loss trend, with a separate loss for each kind of wall crossed.
 * The parameters are, in order, the level at one metre, the exponent and three wall losses. solve
 * does least squares with weak priors and can hold some parameters fixed. fitFrom builds the
 * distance and wall terms for one AP place and solves again while the exponent leaves its range or
 * a wall loss comes out negative. fitPathLoss thins the samples, moves the AP place by compass
 * search to lower the squared residuals, and keeps the covariance of the winning fit scaled by the
 * residual variance, which estimateAt then uses to give a variance at any place.
 */
#include "survey/maps/PathLossFit.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/Bounds.h"

#include "survey/maps/MapGrid.h"

namespace nimbrela::survey {

namespace {

// Adding 1 m of height under the root makes every distance at least 1 m, so log10 is never
// negative and the distance term is never positive.
constexpr double kApHeightM = 1.0;     // above the measuring height, which also keeps the log finite
constexpr size_t kMaxFitSamples = 400;  // more only slow the search for the AP's place
// The range the exponent is clamped to in fitFrom whenever a free fit lands outside it.
constexpr double kMinExponent = 1.4, kMaxExponent = 6.0;
// Weak priors, each worth about one reading: they settle what the readings
// leave open (an exponent from readings at one distance, a wall never crossed).
constexpr double kPriorExponent = 3.0, kPriorExponentWeight = 1.0;
constexpr double kPriorWallDb = 4.0, kPriorWallWeight = 1.0;
constexpr double kSearchMarginM = 10.0;
// Reference level, exponent and one loss for each of the three wall kinds.
constexpr int kParams = 5;

using Matrix = std::array<std::array<double, kParams>, kParams>;

// Gives −10·log10 of the 3-D distance, which is multiplied by the exponent. E.g. 3 m across the
// floor gives √10 m, so the term is −5, and with exponent 3 the level is 15 dB below the
// reference.
double distanceTerm(PlanPoint a, PlanPoint b) {
    return -10.0 * std::log10(std::sqrt((a.xM - b.xM) * (a.xM - b.xM) + (a.yM - b.yM) * (a.yM - b.yM) +
                                        kApHeightM * kApHeightM));
}

double cross(PlanPoint o, PlanPoint a, PlanPoint b) { return (a.xM - o.xM) * (b.yM - o.yM) - (a.yM - o.yM) * (b.xM - o.xM); }

bool segmentsCross(PlanPoint p, PlanPoint q, PlanPoint a, PlanPoint b) {
    const double d1 = cross(a, b, p), d2 = cross(a, b, q), d3 = cross(p, q, a), d4 = cross(p, q, b);
    // Counts only proper crossings: if any of the four cross products is zero (a touch, an end on
    // the wall, or a collinear path), the segments do not count as crossing.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Inverts the leading n × n block of m in place (symmetric positive definite here); false when singular.
bool invert(Matrix& m, int n) {
    // Gauss–Jordan elimination with partial pivoting, building the inverse alongside. When it
    // returns false, m has already been partly reduced.
    Matrix inv{};
    for (int i = 0; i < n; ++i) inv[i][i] = 1;
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
        if (std::abs(m[pivot][col]) < 1e-12) return false;
        std::swap(m[col], m[pivot]);
        std::swap(inv[col], inv[pivot]);
        const double d = m[col][col];
        for (int c = 0; c < n; ++c) {
            m[col][c] /= d;
            inv[col][c] /= d;
        }
        for (int r = 0; r < n; ++r) {
            if (r == col || m[r][col] == 0) continue;
            const double f = m[r][col];
            for (int c = 0; c < n; ++c) {
                m[r][c] -= f * m[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    m = inv;
    return true;
}

struct Design {
    // Distance term and walls crossed by kind for each sample, from one AP place.
    std::vector<double> distance;         // per sample
    std::vector<std::array<int, 3>> walls;  // per sample
};

struct Fit {
    // theta is ordered reference, exponent, then wall losses by kind; inverse is the inverse of
    // the normal matrix; squares is the residual sum for the samples only.
    std::array<double, kParams> theta{};
    Matrix inverse{};
    double squares = 0;
};

// Least squares with the priors; `fixedExponent` and the kinds in `zeroWalls`
// held at the given values.
Fit solve(const std::vector<Sample>& s, const Design& d, std::array<bool, 3> wallFree, double fixedExponent) {
    Matrix a{};
    std::array<double, kParams> b{};
    // Zero, a negative value or NaN all mean the exponent is fitted rather than held.
    const bool exponentFree = !(fixedExponent > 0);
    for (size_t i = 0; i < s.size(); ++i) {
        // A held exponent gets a zero column, and its share fixedExponent × distance is taken off
        // the observation instead.
        std::array<double, kParams> row{1, exponentFree ? d.distance[i] : 0, 0, 0, 0};
        double y = s[i].value - (exponentFree ? 0 : fixedExponent * d.distance[i]);
        // Wall columns are minus the count of walls crossed, because each wall lowers the level by
        // its loss.
        for (int k = 0; k < 3; ++k) row[2 + k] = wallFree[k] ? -d.walls[i][k] : 0;
        for (int r = 0; r < kParams; ++r) {
            if (row[r] == 0) continue;
            b[r] += row[r] * y;
            for (int c = 0; c < kParams; ++c) a[r][c] += row[r] * row[c];
        }
    }
    if (exponentFree) {
        // The exponent's column is −10·log10(d): a prior on it is one on the exponent.
        a[1][1] += kPriorExponentWeight * 100;
        b[1] += kPriorExponentWeight * 100 * kPriorExponent;
    } else {
        // A held parameter has an all-zero row and column, so a 1 on the diagonal keeps the matrix
        // invertible; its b entry is 0.
        a[1][1] = 1;
    }
    for (int k = 0; k < 3; ++k) {
        if (wallFree[k]) {
            a[2 + k][2 + k] += kPriorWallWeight;
            b[2 + k] += kPriorWallWeight * kPriorWallDb;
        } else {
            a[2 + k][2 + k] = 1;
        }
    }
    Fit f;
    f.inverse = a;
    // A singular matrix returns the Fit with its default values.
    if (!invert(f.inverse, kParams)) return f;
    for (int r = 0; r < kParams; ++r) {
        for (int c = 0; c < kParams; ++c) f.theta[r] += f.inverse[r][c] * b[c];
    }
    if (!exponentFree) {
        f.theta[1] = fixedExponent;
        // Clears the held exponent's row and column so that the covariance gives it no
        // uncertainty.
        for (auto& row : f.inverse) row[1] = 0;
        f.inverse[1] = {};
    }
    for (int k = 0; k < 3; ++k) {
        if (!wallFree[k]) f.theta[2 + k] = 0;
    }
    // The priors are left out here; squares measures only how the samples deviate from the trend.
    for (size_t i = 0; i < s.size(); ++i) {
        double level = f.theta[0] + f.theta[1] * d.distance[i];
        for (int k = 0; k < 3; ++k) level -= f.theta[2 + k] * d.walls[i][k];
        f.squares += (s[i].value - level) * (s[i].value - level);
    }
    return f;
}

// The fit from one AP place, kept within its bounds: an exponent out of
// range is held at the bound, a wall that would add signal counts nothing.
Fit fitFrom(PlanPoint ap, const std::vector<Sample>& s, const std::vector<Wall>& walls, std::array<bool, 3>& wallFree) {
    Design d;
    d.distance.resize(s.size());
    d.walls.resize(s.size());
    // A wall kind is fitted only if at least one sample's path from this place crosses such a
    // wall.
    std::array<bool, 3> seen{};
    for (size_t i = 0; i < s.size(); ++i) {
        d.distance[i] = distanceTerm(ap, s[i].at);
        d.walls[i] = wallsCrossed(ap, s[i].at, walls);
        for (int k = 0; k < 3; ++k) seen[k] = seen[k] || d.walls[i][k] > 0;
    }
    wallFree = seen;
    double exponent = 0;
    Fit f;
    // At most four solves. Each later round follows a change: the free exponent was clamped, after
    // which it stays held, or a negative wall loss was dropped to zero. E.g. a fitted exponent of
    // 7.2 is held at 6.0 and solved again.
    for (int round = 0; round < 4; ++round) {
        f = solve(s, d, wallFree, exponent);
        bool again = false;
        if (!(exponent > 0) && (f.theta[1] < kMinExponent || f.theta[1] > kMaxExponent)) {
            exponent = std::clamp(f.theta[1], kMinExponent, kMaxExponent);
            again = true;
        }
        for (int k = 0; k < 3; ++k) {
            if (wallFree[k] && f.theta[2 + k] < 0) {
                wallFree[k] = false;
                again = true;
            }
        }
        if (!again) break;
    }
    return f;
}

}  // namespace

// Indexes out by WallKind's value, so each wall's kind must be 0, 1 or 2.
std::array<int, 3> wallsCrossed(PlanPoint a, PlanPoint b, const std::vector<Wall>& walls) {
    std::array<int, 3> out{};
    for (const Wall& w : walls) {
        if (segmentsCross(a, b, w.a, w.b)) ++out[static_cast<size_t>(w.kind)];
    }
    return out;
}

PathLossModel::Estimate PathLossModel::estimateAt(PlanPoint at, const std::vector<Wall>& walls) const {
    const double distance = distanceTerm(ap, at);
    // g is the derivative of the level with respect to the five parameters, so gᵀ·covariance·g
    // gives the trend's variance at this place.
    std::array<double, kParams> g{1, distance, 0, 0, 0};
    Estimate e;
    e.level = referenceDbm + exponent * distance;
    if (!walls.empty()) {
        const std::array<int, 3> crossed = wallsCrossed(ap, at, walls);
        for (int k = 0; k < 3; ++k) {
            e.level -= wallLossDb[k] * crossed[k];
            g[2 + k] = -crossed[k];
        }
    }
    for (int r = 0; r < kParams; ++r) {
        for (int c = 0; c < kParams; ++c) e.variance += g[r] * covariance[r][c] * g[c];
    }
    // Floored at 0 so that rounding cannot give a negative variance.
    e.variance = std::max(0.0, e.variance);
    return e;
}

double PathLossModel::levelAt(PlanPoint at, const std::vector<Wall>& walls) const { return estimateAt(at, walls).level; }

double PathLossModel::varianceAt(PlanPoint at, const std::vector<Wall>& walls) const {
    return estimateAt(at, walls).variance;
}

PathLossModel fitPathLoss(const std::vector<Sample>& all, PlanPoint start, const std::vector<Wall>& walls) {
    PathLossModel m;
    m.ap = start;
    // With no samples, the model keeps its defaults at the starting place.
    if (all.empty()) return m;
    double mean = 0;
    for (const Sample& s : all) mean += s.value;
    mean /= static_cast<double>(all.size());
    // With one or two samples, the trend is flat at their mean, with exponent 0 and no covariance.
    if (all.size() < 3) {
        m.exponent = 0;
        m.referenceDbm = mean;
        return m;
    }
    // An even spread of at most kMaxFitSamples of them.
    std::vector<Sample> s;
    // step is the ceiling of size/400; e.g. 1000 samples give a step of 3 and keep 334 of them.
    const size_t step = (all.size() + kMaxFitSamples - 1) / kMaxFitSamples;
    for (size_t i = 0; i < all.size(); i += step) s.push_back(all[i]);
    // Plain variables, not a structured binding: lambdas below capture them.
    const Bounds bounds = boundsOf(s, [](const Sample& x) { return x.at; });
    const double minX = bounds.minX, maxX = bounds.maxX, minY = bounds.minY, maxY = bounds.maxY;
    // Confines the AP search to the samples' bounding box widened by 10 m on each side.
    const auto inBounds = [&](PlanPoint p) {
        return PlanPoint{std::clamp(p.xM, minX - kSearchMarginM, maxX + kSearchMarginM),
                         std::clamp(p.yM, minY - kSearchMarginM, maxY + kSearchMarginM)};
    };
    // Compass search for the AP's place, from the locator's estimate.
    PlanPoint best = inBounds(start);
    std::array<bool, 3> wallFree{};
    Fit fit = fitFrom(best, s, walls, wallFree);
    // Steps of 4, 2, 1, 0.5 and 0.25 m. At each step size the place keeps moving while any of the
    // four neighbours lowers the squares by more than 1e-9. A move is taken at once, so later
    // directions start from the new place.
    for (double step = 4.0; step >= 0.25; step /= 2) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const PlanPoint candidate = inBounds({best.xM + dx * step, best.yM + dy * step});
                // A candidate that clamping pins to the current place is not fitted.
                if (candidate == best) continue;
                std::array<bool, 3> free{};
                const Fit f = fitFrom(candidate, s, walls, free);
                if (f.squares < fit.squares - 1e-9) {
                    fit = f;
                    best = candidate;
                    wallFree = free;
                    moved = true;
                }
            }
        }
    }
    m.ap = best;
    m.referenceDbm = fit.theta[0];
    m.exponent = fit.theta[1];
    for (int k = 0; k < 3; ++k) {
        m.wallLossDb[k] = fit.theta[2 + k];
        m.wallFitted[k] = wallFree[k];
    }
    // Degrees of freedom: samples minus reference, exponent and each fitted wall kind, at least 1.
    // E.g. 50 samples with one fitted kind give 47.
    const double dof = std::max(1.0, static_cast<double>(s.size()) - 2 - wallFree[0] - wallFree[1] - wallFree[2]);
    const double variance = fit.squares / dof;
    // Divides by the sample count, not the degrees of freedom, so residualDb is the plain root
    // mean square.
    m.residualDb = std::sqrt(fit.squares / static_cast<double>(s.size()));
    for (int r = 0; r < kParams; ++r) {
        for (int c = 0; c < kParams; ++c) m.covariance[r][c] = fit.inverse[r][c] * variance;
    }
    return m;
}

}  // namespace nimbrela::survey
