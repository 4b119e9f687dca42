#include "wlan/demo/DemoEnvironment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wlan/demo/DemoChannels.h"
#include "wlan/demo/DemoIes.h"
#include "wlan/demo/DemoNoise.h"
#include "wlan/demo/DemoSignal.h"

namespace nimbrela::demo {

namespace {

// Salts that keep the noise of different figures apart.
enum Salt : uint64_t {
    kPhase = 1,
    kSlowPeriod,
    kFastPeriod,
    kSlowAngle,
    kFastAngle,
    kJitter,
    kEdge,
    kSeconds,
    kBoot,
    kPlacedJitter
};

constexpr int kAbsentScans = 2;  // a flaky AP is gone this many scans per cycle

int32_t clampRssi(int32_t dbm) { return std::clamp(dbm, -95, -25); }

bool isFlaky(Motion m) { return m == Motion::Flaky || m == Motion::FlakyReboot; }

}  // namespace

DemoEnvironment::DemoEnvironment(uint64_t seed) : seed_(seed) {}

ApState DemoEnvironment::stateOf(size_t apIndex) const {
    const ApState now = stateAt(apIndex, step_);
    // An AP at the edge of range that was not heard now is listed as it was last
    // heard, for a while; on the floor every place is measured afresh.
    if (now.present || position_ || apTable().at(apIndex).motion != Motion::Edge) return now;
    for (uint64_t back = 1; back <= kKeptScans && back <= step_; ++back) {
        const ApState earlier = stateAt(apIndex, step_ - back);
        if (earlier.present) return earlier;
    }
    return now;
}

ApState DemoEnvironment::stateAt(size_t apIndex, uint64_t t) const {
    const ApSpec& ap = apTable().at(apIndex);
    const int period = std::max<int>(ap.period, kAbsentScans + 2);
    // The phase keeps every AP in its normal state at the first scan, so the
    // first scan always shows the whole environment.
    const int phase = isFlaky(ap.motion) ? noiseRange(noiseHash(seed_, apIndex, kPhase), 0, period - kAbsentScans - 1)
                                         : noiseRange(noiseHash(seed_, apIndex, kPhase), 0, period - 1);
    const uint64_t cyclePos = (t + static_cast<uint64_t>(phase)) % static_cast<uint64_t>(period);
    const uint64_t cycle = (t + static_cast<uint64_t>(phase)) / static_cast<uint64_t>(period);

    ApState s;
    s.heardStep = t;
    s.channel = ap.channel;
    s.widthMhz = ap.widthMhz;
    switch (ap.motion) {
    case Motion::Flaky:
    case Motion::FlakyReboot: s.present = cyclePos < static_cast<uint64_t>(period - kAbsentScans); break;
    case Motion::Edge: s.present = t == 0 || noiseChance(noiseHash(seed_, apIndex, kEdge, t), 60); break;
    case Motion::ChannelHop:
        if (cycle % 2 == 1) s.channel = ap.altChannel;
        break;
    case Motion::WidthChange:
        if (cycle % 2 == 1) s.widthMhz = ap.altWidthMhz;
        break;
    case Motion::Steady: break;
    }

    // Signal: the mean, a slow and a fast swing with seeded periods and
    // angles, and a little jitter per scan.
    const double slowPeriod = noiseRange(noiseHash(seed_, apIndex, kSlowPeriod), 15, 40);
    const double fastPeriod = noiseRange(noiseHash(seed_, apIndex, kFastPeriod), 5, 9);
    const double slowAngle = noiseRange(noiseHash(seed_, apIndex, kSlowAngle), 0, 359) * std::numbers::pi / 180.0;
    const double fastAngle = noiseRange(noiseHash(seed_, apIndex, kFastAngle), 0, 359) * std::numbers::pi / 180.0;
    const double td = static_cast<double>(t);
    const double swing = 4.0 * std::sin(2.0 * std::numbers::pi * td / slowPeriod + slowAngle) +
                         2.0 * std::sin(2.0 * std::numbers::pi * td / fastPeriod + fastAngle);
    const int jitter = noiseRange(noiseHash(seed_, apIndex, kJitter, t), -2, 2);
    s.rssiDbm = clampRssi(ap.meanRssiDbm + static_cast<int32_t>(std::lround(swing)) + jitter);

    // Timer: the uptime at the first scan plus the simulated time since; an
    // AP that reboots while away starts again from a few seconds.
    const uint64_t seconds = static_cast<uint64_t>(noiseRange(noiseHash(seed_, apIndex, kSeconds), 0, 59));
    s.tsfUs = (uint64_t{ap.uptimeMinutes} * 60 + seconds) * 1'000'000 + t * kScanPeriodUs;
    if (ap.motion == Motion::FlakyReboot && cycle > 0) {
        const uint64_t bootUs =
            static_cast<uint64_t>(noiseRange(noiseHash(seed_, apIndex, kBoot, cycle), 20, 90)) * 1'000'000;
        s.tsfUs = bootUs + cyclePos * kScanPeriodUs;
    }
    if (position_) applyPosition(apIndex, t, s);
    return s;
}

void DemoEnvironment::applyPosition(size_t apIndex, uint64_t t, ApState& s) const {
    // The level follows from the place, with a little variation from scan to
    // scan; whether an AP at the edge of range is heard follows from its
    // signal alone. A radio that is switched off stays off.
    const double mean = modelRssiDbm(apIndex, s.channel, *position_, seed_);
    const int32_t level =
        static_cast<int32_t>(std::lround(mean)) + noiseRange(noiseHash(seed_, apIndex, kPlacedJitter, t), -2, 2);
    if (apTable()[apIndex].motion == Motion::Edge) s.present = true;
    s.present = s.present && level >= kSensitivityDbm;
    s.rssiDbm = clampRssi(level);
}

Buffer DemoEnvironment::iesOf(size_t apIndex) const { return buildIes(apTable().at(apIndex), stateOf(apIndex)); }

std::vector<layout::BssFields> DemoEnvironment::bssEntries() const {
    std::vector<layout::BssFields> out;
    const auto& table = apTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const ApState s = stateOf(i);
        if (!s.present) continue;
        const ApSpec& ap = table[i];
        layout::BssFields e;
        e.ssid.assign(ap.ssid.begin(), ap.ssid.end());
        e.bssid = ap.bssid;
        e.phyType = phyTypeOf(ap.standard);
        e.rssiDbm = s.rssiDbm;
        e.linkQuality = static_cast<uint32_t>(std::clamp((s.rssiDbm + 100) * 2, 0, 100));
        e.beaconPeriodTu = ap.beaconTu;
        e.timestampUs = s.tsfUs;
        e.hostTimestamp = s.heardStep * kScanPeriodUs * 10;  // 100 ns units of the simulated clock
        e.capability = capabilityOf(ap, s.channel);
        e.centerFrequencyKhz = channelFrequencyMhz(ap.band, s.channel) * 1000;
        for (uint8_t r : ratesOf(ap)) {
            e.rates.push_back(static_cast<uint16_t>((r & 0x7F) | ((r & 0x80) ? 0x8000 : 0)));
        }
        e.ies = buildIes(ap, s);
        out.push_back(std::move(e));
    }
    return out;
}

int DemoEnvironment::indexOf(const layout::Mac& bssid) const {
    const auto& table = apTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].bssid == bssid) return static_cast<int>(i);
    }
    return -1;
}

std::vector<ApIntent> DemoEnvironment::intents() const {
    std::vector<ApIntent> out;
    const auto& table = apTable();
    std::vector<ApState> states;
    for (size_t i = 0; i < table.size(); ++i) {
        states.push_back(stateOf(i));
        if (states.back().present) out.push_back(intentOf(i, table[i], states.back()));
    }
    const size_t heard = out.size();
    for (size_t n = 0; n < heard; ++n) {
        const size_t i = out[n].apIndex;
        const ApSpec& ap = table[i];
        if (ap.maxBssidIndicator == 0 || ap.maxBssidIndicator > 8) continue;
        const uint8_t mask = static_cast<uint8_t>((1u << ap.maxBssidIndicator) - 1);
        for (const Profile& p : ap.profiles) {
            if (p.index == 0) continue;
            layout::Mac derived = ap.bssid;
            derived[5] = static_cast<uint8_t>((ap.bssid[5] & ~mask) | ((ap.bssid[5] + p.index) & mask));
            const std::string text = macText(derived);
            const bool known = std::any_of(out.begin(), out.end(), [&](const ApIntent& x) { return x.bssid == text; });
            if (known) continue;
            ApIntent d = out[n];
            d.nontransmitted = true;
            d.bssid = text;
            d.ssid = !p.hasSsidElement ? "(MBSSID)" : (p.ssid.empty() ? "(ステルス)" : std::string(p.ssid));
            d.staCount = -1;
            d.chUtil = -1;
            d.mldAddress.clear();
            out.push_back(d);
        }
    }
    return out;
}

std::vector<layout::BssFields> crowdEntries(size_t count, uint64_t seed) {
    const std::vector<layout::BssFields> heard = DemoEnvironment(seed).bssEntries();
    std::vector<layout::BssFields> out;
    out.reserve(count);
    for (size_t i = 0; i < count && !heard.empty(); ++i) {
        layout::BssFields e = heard[i % heard.size()];
        const size_t copy = i / heard.size();
        e.bssid[3] = static_cast<uint8_t>(e.bssid[3] + (copy >> 8));
        e.bssid[4] = static_cast<uint8_t>(e.bssid[4] + copy);
        e.rssiDbm = std::clamp(e.rssiDbm.value_or(-95) - static_cast<int32_t>(copy % 20), -95, -25);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace nimbrela::demo
