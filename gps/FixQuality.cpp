/*
 * Turns a receiver fix into one of the fix states, and a state into the status line shown for it,
 * with error values printed to one decimal.
 */
#include "gps/FixQuality.h"

#include <cmath>
#include <cstdio>

#include "base/UiText.h"

namespace nimbrela::gps {

namespace {

std::string metres(double m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", m);  // digits only: no locale in "%.1f" of the C locale
    return text;
}

}  // namespace

FixState classify(const Fix& fix, double maxHorizontalErrorM) {
    // classify never returns NoSource; that state comes from the caller.
    if (fix.mode != FixMode::TwoD && fix.mode != FixMode::ThreeD) return FixState::NoFix;
    if (!std::isfinite(fix.at.latDeg) || !std::isfinite(fix.at.lonDeg)) return FixState::NoFix;
    // The limit is inclusive: with 25 m, an error of 25.0 is Good and 25.1 is TooCoarse.
    if (fix.horizontalErrorM && *fix.horizontalErrorM > maxHorizontalErrorM) return FixState::TooCoarse;
    return FixState::Good;
}

std::string fixStateText(FixState state, const Fix& fix, double maxHorizontalErrorM) {
    switch (state) {
    case FixState::NoSource:
        return uiText("gps", "gpsd に接続していません");
    case FixState::NoFix:
        return uiText("gps", "GPS の測位がありません");
    case FixState::TooCoarse:
        return withArgs(uiText("gps", "GPS の誤差が大きすぎます (%1 m、上限 %2 m)"),
                        {metres(fix.horizontalErrorM.value_or(0)), metres(maxHorizontalErrorM)});
    case FixState::Good:
        return withArgs(uiText("gps", "GPS 測位中 (誤差 %1 m)"),
                        {fix.horizontalErrorM ? metres(*fix.horizontalErrorM) : std::string("?")});
    }
    // Reached only for a state outside the four enumerators.
    return {};
}

}  // namespace nimbrela::gps
