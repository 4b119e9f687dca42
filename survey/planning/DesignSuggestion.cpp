/*
 * Suggests where to hang APs of one model. CandidateLevels lays a grid of candidate places clear
 * of walls and works out, once, each place's predicted level in every raster cell for every radio.
 * ShareJudge scores any set of candidates from that table against the request's conditions, and
 * bestCandidate tries every candidate in one slot. suggestDesign adds APs greedily until the
 * target share or the AP limit is reached, drops those the rest can do without, moves each once to
 * its best place, and plans the result's channels.
 */
#include "survey/planning/DesignSuggestion.h"

#include <algorithm>
#include <cmath>

#include "base/UiText.h"
#include "survey/maps/Parallel.h"
#include "survey/planning/Prediction.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {

namespace {

// An AP is not hung closer to a wall than this.
constexpr double kWallClearanceM = 0.5;

bool onAWall(const FloorDesign& design, PlanPoint p) {
    // Strictly closer than kWallClearanceM to any wall's segment counts as on it.
    return std::any_of(design.walls.begin(), design.walls.end(),
                       [&](const PlanWall& w) { return distanceToSegment(p, w.a, w.b) < kWallClearanceM; });
}

// How well a set of APs serves: the share of cells that pass, and between
// sets of the same share, the stronger mean signal (more margin).
struct Score {
    double share = 0;
    double meanSignalDbm = kNoSignalDbm;
    bool operator<(const Score& o) const {
        // Share decides first, compared exactly; the mean signal only breaks equal shares.
        return share != o.share ? share < o.share : meanSignalDbm < o.meanSignalDbm;
    }
};

// The levels every candidate place would give on the search's raster, worked
// out once: a set of APs is then judged by looking them up.
class CandidateLevels {
public:
    CandidateLevels(const FloorDesign& design, const SuggestionRequest& request, double widthM, double heightM)
        : radios_(request.model.radios.size()) {
        spec_ = gridCovering(widthM, heightM, request.cellM);
        // Candidates sit half a spacing in from the edges, then one spacing apart: 10 m wide at 4
        // m spacing gives x = 2 and 6.
        for (double y = request.candidateSpacingM / 2; y < heightM; y += request.candidateSpacingM) {
            for (double x = request.candidateSpacingM / 2; x < widthM; x += request.candidateSpacingM) {
                if (!onAWall(design, {x, y})) places_.push_back({x, y});
            }
        }
        levels_.resize(places_.size() * spec_.cellCount() * radios_);
        // Each band of candidate indices works on its own copy of the model and writes only its
        // own candidates' slices of levels_.
        inBands(static_cast<int>(places_.size()), [&](int first, int end) {
            PlannedAp ap = request.model;
            for (int c = first; c < end; ++c) {
                ap.at = places_[static_cast<size_t>(c)];
                for (size_t cell = 0; cell < spec_.cellCount(); ++cell) {
                    // Cells are numbered row by row: column = cell % columns, row = cell /
                    // columns.
                    const PlanPoint at = spec_.centre(static_cast<int>(cell % spec_.columns),
                                                      static_cast<int>(cell / spec_.columns));
                    for (size_t r = 0; r < radios_; ++r)
                        levels_[index(static_cast<size_t>(c), cell, r)] =
                            static_cast<float>(predictedRssiDbm(design, {&ap, 0}, ap.radios[r], at));
                }
            }
        });
    }

    size_t candidates() const { return places_.size(); }
    PlanPoint place(size_t c) const { return places_[c]; }
    size_t cells() const { return spec_.cellCount(); }
    float level(size_t candidate, size_t cell, size_t radio) const { return levels_[index(candidate, cell, radio)]; }

private:
    size_t index(size_t candidate, size_t cell, size_t radio) const {
        // Candidate-major, then cell, then radio, so one candidate's whole raster is contiguous.
        return (candidate * spec_.cellCount() + cell) * radios_ + radio;
    }

    size_t radios_;
    GridSpec spec_;
    std::vector<PlanPoint> places_;
    std::vector<float> levels_;
};

// The share of cells where every condition holds with APs at `chosen`, the
// n-th AP taking the n-th channel of each band in turn.
class ShareJudge {
public:
    ShareJudge(const CandidateLevels& levels, const SuggestionRequest& request) : levels_(levels), request_(request) {}

    Score score(const std::vector<size_t>& chosen) const {
        Project project;
        // One BssInfo per chosen AP and radio, in the same AP-major order the levels are pushed
        // below, so a level's index is that of its BSS.
        for (size_t n = 0; n < chosen.size(); ++n) {
            for (size_t r = 0; r < request_.model.radios.size(); ++r) {
                const PlannedRadio& radio = request_.model.radios[r];
                const std::vector<int32_t> channels = channelsFor(radio.band, radio.widthMhz);
                BssInfo b;
                // The address is made from n and r so that every entry differs.
                b.bssid = MacAddress(0x02, 0x4E, 0x50, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n),
                                     static_cast<uint8_t>(r));
                b.ssid = "planned";
                b.band = radio.band;
                // The n-th AP takes the n-th channel of the band's list, wrapping round; with an
                // empty list the model's channel stays.
                b.ch = channels.empty() ? radio.ch : channels[n % channels.size()];
                b.widthMhz = radio.widthMhz;
                b.phy = "11ax";
                project.bsses.push_back(std::move(b));
            }
        }
        std::vector<Level> levels;
        size_t passing = 0;
        double signalSum = 0;
        MapOptions signal;
        for (size_t cell = 0; cell < levels_.cells(); ++cell) {
            levels.clear();
            for (size_t n = 0; n < chosen.size(); ++n) {
                for (size_t r = 0; r < request_.model.radios.size(); ++r) {
                    // The BSS index is the count pushed so far, which matches the BSS built for
                    // the same AP and radio.
                    levels.push_back({static_cast<uint32_t>(levels.size()), levels_.level(chosen[n], cell, r),
                                      std::nullopt});
                }
            }
            bool pass = true;
            // Every condition of the profile must hold; with no conditions every cell passes.
            for (const Condition& c : request_.profile.conditions) {
                MapOptions options;
                options.kind = c.kind;
                pass = pass && c.holds(valueOf(project, levels, options).value);
            }
            passing += pass ? 1 : 0;
            // Sums the value under default MapOptions, whose mean breaks ties in Score.
            signalSum += valueOf(project, levels, signal).value;
        }
        // With no cells the score stays at zero share and kNoSignalDbm, avoiding a division by
        // zero.
        if (levels_.cells() == 0) return {};
        const auto cells = static_cast<double>(levels_.cells());
        return {static_cast<double>(passing) / cells, signalSum / cells};
    }

private:
    const CandidateLevels& levels_;
    const SuggestionRequest& request_;
};

// The candidate that scores best in place of chosen[slot] (or added, when slot is past the end).
std::pair<size_t, Score> bestCandidate(const CandidateLevels& levels, const ShareJudge& judge,
                                       std::vector<size_t> chosen, size_t slot) {
    // chosen is a copy, so a slot past the end is appended here without touching the caller's
    // list.
    if (slot >= chosen.size()) chosen.push_back(0);
    std::vector<Score> scores(levels.candidates());
    // Each band tries its candidates on its own trial copy and writes only its own entries of
    // scores.
    inBands(static_cast<int>(levels.candidates()), [&](int first, int end) {
        std::vector<size_t> trial = chosen;
        for (int c = first; c < end; ++c) {
            trial[slot] = static_cast<size_t>(c);
            scores[static_cast<size_t>(c)] = judge.score(trial);
        }
    });
    // max_element keeps the first of equal scores, so ties go to the lowest candidate index; a
    // candidate already chosen may win again.
    const auto best = std::max_element(scores.begin(), scores.end());
    return {static_cast<size_t>(best - scores.begin()), *best};
}

}  // namespace

PlannedAp defaultSuggestedAp() {
    PlannedAp ap;
    // Two radios: 2.4 GHz on channel 1 at 20 MHz and 5 GHz on channel 36 at 80 MHz;
    // DesignEditor::addAp places this too.
    ap.radios = {{Band::Ghz2_4, 1, 20, 17, 3}, {Band::Ghz5, 36, 80, 17, 3}};
    return ap;
}

Suggestion suggestDesign(const FloorDesign& design, double widthM, double heightM, const SuggestionRequest& request) {
    Suggestion out;
    const CandidateLevels levels(design, request, widthM, heightM);
    // No candidate places, or no APs allowed, gives an empty suggestion.
    if (levels.candidates() == 0 || request.maxAps == 0) return out;
    const ShareJudge judge(levels, request);
    std::vector<size_t> chosen;
    Score score;
    while (score.share < request.targetShare && chosen.size() < request.maxAps) {
        const auto [candidate, reached] = bestCandidate(levels, judge, chosen, chosen.size());
        // The first AP is always placed; after it, an AP must raise the share or the search stops.
        if (reached.share <= score.share && !chosen.empty()) break;  // no place helps any more
        chosen.push_back(candidate);
        score = reached;
    }
    // Drop what the others can do without, the last placed first.
    for (size_t i = chosen.size(); i-- > 0 && chosen.size() > 1;) {
        // A removal stands when the share stays at least the lower of the current share and the
        // target, so a set above target may give up share down to it; at least one AP is always
        // kept.
        std::vector<size_t> without = chosen;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        const Score s = judge.score(without);
        if (s.share >= std::min(score.share, request.targetShare)) {
            chosen = std::move(without);
            score = s;
        }
    }
    // Move each AP to where it serves best with the others in place.
    for (size_t slot = 0; slot < chosen.size(); ++slot) {
        // One pass over the slots; a move is taken only when the whole Score strictly improves.
        const auto [candidate, reached] = bestCandidate(levels, judge, chosen, slot);
        if (score < reached) {
            chosen[slot] = candidate;
            score = reached;
        }
    }
    FloorDesign suggested = design;
    // The suggestion keeps the design's walls and materials but none of its APs.
    suggested.aps.clear();
    for (size_t n = 0; n < chosen.size(); ++n) {
        PlannedAp ap = request.model;
        ap.name = withArgs(uiText("planning", "提案 %1"), {std::to_string(n + 1)});
        ap.at = levels.place(chosen[n]);
        // Suggested APs are never marked installed.
        ap.installed.reset();
        suggested.aps.push_back(std::move(ap));
    }
    // Default options; this replaces the round-robin channels the scoring assumed.
    planChannels(suggested, request.neighbours);
    out.aps = std::move(suggested.aps);
    out.passShare = score.share;
    // A run stopped by maxAps or by no further gain can leave met false.
    out.met = score.share >= request.targetShare;
    return out;
}

}  // namespace nimbrela::survey
