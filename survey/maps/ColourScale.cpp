#include "survey/maps/ColourScale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nimbrela::survey {

namespace {

// From bad to good: red, orange, pale yellow, light green, green.
constexpr Rgb kStops[] = {{215, 25, 28}, {253, 174, 97}, {255, 255, 191}, {166, 217, 106}, {26, 150, 65}};

uint8_t mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

}  // namespace

double ColourScale::position(double value) const {
    if (!(high > low)) return value >= high ? 1.0 : 0.0;
    return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

Rgb ColourScale::colourOf(double value) const {
    double t = position(value);
    if (lowIsGood) t = 1.0 - t;
    const double scaled = t * static_cast<double>(std::size(kStops) - 1);
    const size_t i = std::min(static_cast<size_t>(scaled), std::size(kStops) - 2);
    const double f = scaled - static_cast<double>(i);
    const Rgb& a = kStops[i];
    const Rgb& b = kStops[i + 1];
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f)};
}

ColourScale defaultScale(MapKind kind) {
    switch (kind) {
    case MapKind::Signal:
    case MapKind::Secondary: return {-90, -30, false};
    case MapKind::Snr: return {0, 50, false};
    case MapKind::Overlap: return {0, 6, true};
    case MapKind::Rate: return {0, 2400, false};  // two streams at 160 MHz reach 2402
    case MapKind::Error: return {0, 12, true};
    case MapKind::TcpDown:
    case MapKind::TcpUp: return {0, 400, false};
    case MapKind::Jitter: return {0, 50, true};    // voice wants 30 ms at most
    case MapKind::Loss: return {0, 5, true};       // voice wants 1 % at most
    case MapKind::Latency: return {0, 250, true};  // voice wants 150 ms at most
    case MapKind::ChannelUse: return {0, 100, true};
    }
    return {};
}

}  // namespace nimbrela::survey
