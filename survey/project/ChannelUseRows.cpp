/*
 * Stores each survey point's channel use (frequency, busy share in permille, noise) in the
 * channel_use table and reads it back into the points. Writing, reading and conversion from
 * measured ChannelBusy values all go through one range rule.
 */
#include "survey/project/ChannelUseRows.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

// Returns the name of the first field out of range, checked in this order, or nullopt when all
// pass; an absent busy or noise value passes.
std::optional<std::string> channelUseProblem(const ChannelUse& use) {
    if (use.freqMhz < 2400 || use.freqMhz > 7200) return "freq_mhz";
    if (use.busyPermille && (*use.busyPermille < 0 || *use.busyPermille > 1000)) return "busy_permille";
    if (use.noiseDbm && (*use.noiseDbm < -150 || *use.noiseDbm > 0)) return "noise_dbm";
    return std::nullopt;
}

bool writeChannelUse(Database& db, int64_t pointId, const std::vector<ChannelUse>& uses) {
    // Nothing to write counts as success, and no statement is prepared.
    if (uses.empty()) return true;
    Statement s = db.prepare("INSERT INTO channel_use (point_id, freq_mhz, busy_permille, noise_dbm) VALUES (?, ?, ?, ?)");
    if (!s.valid()) return false;
    // One prepared statement is reset and rebound for each row. The first failed step returns
    // false, and rows already inserted are left in place, since this function opens no transaction
    // of its own.
    for (const ChannelUse& u : uses) {
        s.reset();
        s.bind(1, pointId).bind(2, int64_t{u.freqMhz}).bind(3, u.busyPermille).bind(4, u.noiseDbm);
        s.step();
        if (!s.done()) return false;
    }
    return true;
}

std::optional<ChannelUseFault> readChannelUse(Database& db, std::vector<SurveyPoint>& points, bool& failed) {
    failed = false;
    Statement rows =
        db.prepare("SELECT point_id, freq_mhz, busy_permille, noise_dbm FROM channel_use ORDER BY point_id, freq_mhz");
    if (!rows.valid()) {
        failed = true;
        return std::nullopt;
    }
    size_t at = 0;
    while (rows.step()) {
        const int64_t pointId = rows.integer(0);
        if (!rows.columnsAre("iinn")) return ChannelUseFault{pointId, "type"};
        while (at < points.size() && points[at].id < pointId) ++at;
        if (at == points.size() || points[at].id != pointId) return ChannelUseFault{pointId, "point_id"};
        // Read whole before narrowing, so a value past 32 bits is not taken for a small one.
        const auto within = [&](int column, int64_t low, int64_t high) {
            return !rows.optionalInt(column) || (rows.integer(column) >= low && rows.integer(column) <= high);
        };
        if (rows.integer(1) < 2400 || rows.integer(1) > 7200) return ChannelUseFault{pointId, "freq_mhz"};
        if (!within(2, 0, 1000)) return ChannelUseFault{pointId, "busy_permille"};
        if (!within(3, -150, 0)) return ChannelUseFault{pointId, "noise_dbm"};
        const ChannelUse use{static_cast<uint32_t>(rows.integer(1)), rows.optionalInt(2), rows.optionalInt(3)};
        // Checked again after narrowing, by the same rule that writing uses.
        if (const auto field = channelUseProblem(use)) return ChannelUseFault{pointId, *field};
        points[at].channelUse.push_back(use);
    }
    // Ending on an error rather than after the last row sets failed. On a fault, rows read before
    // it stay appended to their points.
    failed = !rows.done();
    return std::nullopt;
}

std::vector<ChannelUse> channelUseOf(const std::vector<ChannelBusy>& channels) {
    std::vector<ChannelUse> out;
    for (const ChannelBusy& c : channels) {
        ChannelUse u;
        u.freqMhz = c.freqMhz;
        // The ratio is clamped to 0..1 and rounded to permille, so 0.4567 gives 457. Entries
        // failing the range rule are dropped.
        if (c.busyRatio) u.busyPermille = static_cast<int32_t>(std::lround(std::clamp(*c.busyRatio, 0.0, 1.0) * 1000));
        u.noiseDbm = c.noiseDbm;
        if (!channelUseProblem(u)) out.push_back(u);
    }
    return out;
}

}  // namespace nimbrela::survey
