/*
 * Plans channels for planned radios. neighboursHeard reduces a survey to the strongest level of
 * each BSS that is not an installed planned AP. channelsFor lists the candidate primary channels
 * for a band and width. planChannels links the planned radios that would hear each other by
 * predicted level. It then hands out channels greedily, most-heard radio first, pricing each
 * candidate against radios already planned, the loud neighbours and how often the channel is
 * already used.
 */
#include "survey/planning/ChannelPlan.h"

#include <algorithm>
#include <map>

#include "survey/maps/Spectrum.h"
#include "survey/planning/Prediction.h"

namespace nimbrela::survey {

namespace {

// A planned radio sharing spectrum with one it hears costs far more than any
// number of neighbours.
constexpr double kPlannedConflict = 1000;

// Fills only the spectrum fields, which is all shareSpectrum needs to compare a candidate channel
// with another radio or a neighbour.
BssInfo asBss(const PlannedRadio& radio, int32_t ch) {
    BssInfo b;
    b.band = radio.band;
    b.ch = ch;
    b.widthMhz = radio.widthMhz;
    return b;
}

struct RadioRef {
    size_t ap = 0;
    size_t radio = 0;
};

}  // namespace

std::vector<HeardNeighbour> neighboursHeard(const Project& project, const std::vector<const SurveyPoint*>& points,
                                            const FloorDesign& design) {
    // Keyed by BSS index, so each BSS appears once, at its strongest, and the output follows index
    // order.
    std::map<uint32_t, double> strongest;
    for (const SurveyPoint* p : points) {
        for (const Reading& r : p->readings) {
            if (r.bss >= project.bsses.size()) continue;
            const auto [it, added] = strongest.emplace(r.bss, r.rssiDbm);
            if (!added) it->second = std::max(it->second, static_cast<double>(r.rssiDbm));
        }
    }
    std::vector<HeardNeighbour> out;
    for (const auto& [bss, dbm] : strongest) {
        const BssInfo& info = project.bsses[bss];
        const bool planned = std::any_of(design.aps.begin(), design.aps.end(), [&](const PlannedAp& ap) {
            return ap.installed && sameDevice(*ap.installed, info.bssid);
        });
        // Only BSSs that sameDevice matches to an installed planned AP are left out.
        if (!planned) out.push_back({info, dbm});
    }
    return out;
}

std::vector<int32_t> channelsFor(Band band, int32_t widthMhz) {
    std::vector<int32_t> twenty;
    int32_t base = 0;
    switch (band) {
    // 2.4 GHz gives these three whatever the width.
    case Band::Ghz2_4: return {1, 6, 11};
    case Band::Ghz5:
        for (int32_t c = 36; c <= 64; c += 4) twenty.push_back(c);
        for (int32_t c = 100; c <= 144; c += 4) twenty.push_back(c);
        base = 36;
        break;
    case Band::Ghz6:
        for (int32_t c = 1; c <= 93; c += 4) twenty.push_back(c);
        base = 1;
        break;
    case Band::Unknown: return {};
    }
    // Blocks count in 20 MHz steps with the width clamped to 20–320 MHz: 80 MHz gives step 4, a
    // block of four channels whose numbers span 16.
    const int32_t step = std::max(1, std::clamp(widthMhz, 20, 320) / 20);
    std::vector<int32_t> out;
    for (const int32_t c : twenty) {
        // A block starts only a whole block from the band's base, and every 20 MHz channel inside
        // must be listed: on 5 GHz, 80 MHz gives 36, 52, 100, 116 and 132, 160 MHz gives 36 and
        // 100, and 320 MHz gives none.
        if ((c - base) % (4 * step) != 0) continue;
        bool whole = true;
        for (int32_t k = 0; k < step; ++k) {
            whole = whole && std::find(twenty.begin(), twenty.end(), c + 4 * k) != twenty.end();
        }
        if (whole) out.push_back(c);
    }
    return out;
}

void planChannels(FloorDesign& design, const std::vector<HeardNeighbour>& neighbours,
                  const ChannelPlanOptions& options) {
    std::vector<RadioRef> radios;
    for (size_t a = 0; a < design.aps.size(); ++a) {
        for (size_t r = 0; r < design.aps[a].radios.size(); ++r) radios.push_back({a, r});
    }
    const auto radioOf = [&](const RadioRef& x) -> PlannedRadio& { return design.aps[x.ap].radios[x.radio]; };
    // Which planned radios hear each other, and how strongly.
    const double contending = options.overlapThresholdDbm - options.marginDb;
    // With the defaults, contending is −82 − 20 = −102 dBm.
    std::vector<std::vector<std::pair<size_t, double>>> hears(radios.size());
    for (size_t i = 0; i < radios.size(); ++i) {
        for (size_t j = 0; j < radios.size(); ++j) {
            // Only radios of other APs on the same band can contend.
            if (i == j || radios[i].ap == radios[j].ap || radioOf(radios[i]).band != radioOf(radios[j]).band) continue;
            const PlannedAp& from = design.aps[radios[j].ap];
            // The level is radio j's predicted signal at radio i's AP, so hearing need not be
            // mutual.
            const double level =
                predictedRssiDbm(design, {&from, 0}, radioOf(radios[j]), design.aps[radios[i].ap].at);
            if (level >= contending) hears[i].push_back({j, level});
        }
    }
    std::vector<size_t> order(radios.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort, so radios heard by equally many keep their AP and radio order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hears[a].size() > hears[b].size(); });
    std::vector<bool> planned(radios.size(), false);
    std::map<std::pair<Band, int32_t>, int> uses;  // of each channel so far, to spread ties
    for (const size_t i : order) {
        PlannedRadio& radio = radioOf(radios[i]);
        const std::vector<int32_t> channels = channelsFor(radio.band, radio.widthMhz);
        // With no candidate channel (unknown band, or a block too wide) the radio keeps its
        // channel.
        if (channels.empty()) continue;
        int32_t best = channels.front();
        double bestCost = 0;
        for (size_t c = 0; c < channels.size(); ++c) {
            const BssInfo mine = asBss(radio, channels[c]);
            double cost = 0;
            for (const auto& [j, level] : hears[i]) {
                // Only radios given a channel earlier in this run count; those after choose
                // against this one in their turn.
                if (planned[j] && shareSpectrum(mine, asBss(radioOf(radios[j]), radioOf(radios[j]).ch)))
                    cost += kPlannedConflict + (level - contending);
            }
            for (const HeardNeighbour& n : neighbours) {
                // Neighbours below the threshold cost nothing and one at it still costs 1; one at
                // −75 against −82 costs 8.
                if (n.strongestDbm >= options.overlapThresholdDbm && shareSpectrum(mine, n.bss))
                    cost += n.strongestDbm - options.overlapThresholdDbm + 1;
            }
            // A small charge per earlier use spreads otherwise equal choices over the channels.
            cost += 0.01 * uses[{radio.band, channels[c]}];
            // Only a strictly lower cost replaces the best, so among equal costs the earlier
            // channel in the list stays.
            if (c == 0 || cost < bestCost) {
                best = channels[c];
                bestCost = cost;
            }
        }
        radio.ch = best;
        planned[i] = true;
        ++uses[{radio.band, best}];
    }
}

}  // namespace nimbrela::survey
