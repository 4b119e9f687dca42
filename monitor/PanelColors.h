/*
 * Fixed RGB colours for the monitor's panels as inline constexpr constants, so every file that
 * includes this header shares one definition of each.
 */
#pragma once

// The colours of the monitor's panels: its lists, its graphs and its chart.

#include "base/Rgb.h"

namespace nimbrela::panel {

// The header band and its text are both greys, the text much darker so it stays legible on the
// band.
inline constexpr Rgb kHeaderBand{232, 232, 232};
inline constexpr Rgb kHeaderText{96, 96, 96};
inline constexpr Rgb kRule{192, 192, 192};
inline constexpr Rgb kPlotFrame{208, 208, 208};
inline constexpr Rgb kLabelText{160, 160, 160};
inline constexpr Rgb kOverlayGrid{238, 238, 238};
inline constexpr Rgb kSmallGrid{232, 232, 232};
inline constexpr Rgb kEmptyText{144, 144, 144};
inline constexpr Rgb kBssidText{0, 0, 192};
inline constexpr Rgb kInRangeText{0, 128, 0};
inline constexpr Rgb kOutText{192, 0, 0};
// A light red for a whole row's back, brighter than kOutText so red text set over it still stands
// out.
inline constexpr Rgb kOutRow{255, 192, 192};
inline constexpr Rgb kOddRow{247, 247, 247};
inline constexpr Rgb kLegendHover{240, 240, 240};
inline constexpr Rgb kSmallInBack{248, 255, 248};
inline constexpr Rgb kSmallOutBack{255, 240, 240};
inline constexpr Rgb kSmallCurve{0, 128, 192};
inline constexpr Rgb kHiddenEntry{200, 200, 200};
inline constexpr Rgb kTickLine{176, 176, 176};
inline constexpr Rgb kEventBack{240, 248, 248};

}  // namespace nimbrela::panel
