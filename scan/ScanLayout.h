#pragma once

// Where each control of the scan window sits when the window opens, in twips
// of the design font: three rows of controls, then the first list panel with
// its scroll bar. The controls then grow to their captions, pushing the rest
// of their row; the panels are laid out again to fill the window.

#include <array>
#include <cstddef>

#include "ui/Geometry.h"

namespace nimbrela {

// In the order the window creates them, which is also the order of the
// keyboard focus.
enum class ScanControl {
    // the first row
    IntervalLabel,
    IntervalChoice,
    StartButton,
    CsvLogBox,
    Band24Box,
    Band5Box,
    W52Box,
    W53Box,
    W56Box,
    Band6Box,
    AllBandsBox,
    StatusLabel,
    SmallerFontButton,
    LargerFontButton,
    // the second row
    GroupingBox,
    GroupToleranceChoice,
    FilterLabel,
    FilterTargetChoice,
    FilterTextField,
    MinRssiChoice,
    SecurityChoice,
    FilterClearButton,
    ClearListButton,
    MonitorButton,
    StreamsLabel,
    StreamsChoice,
    ReportButton,
    SurveyButton,
    // the third row
    RescanButton,
    SelectAllButton,
    DeselectAllButton,
    ClearCacheButton,
    LiveViewButton,
    AdapterInfoButton,
    DeleteProfileButton,
    AdapterLabel,
    AdapterChoice,
    GroupDevicesBox,
    ChannelViewButton,
    // the list, before it is laid out
    ListPanel,
    ListScrollBar,
};

struct ScanControlPlace {
    ScanControl control;
    TwipsRect twips;
};

inline constexpr int kScanListTopTwips = 1185;
// The client area when the window first opens: wide enough for all 24
// columns where the screen allows, and about thirty rows.
inline constexpr int kScanInitialClientWidthPx = 1800;
inline constexpr int kScanInitialClientHeightPx = 880;
inline constexpr int kScanSmallestClientWidthPx = 1024;
inline constexpr int kScanSmallestClientHeightPx = 560;

inline constexpr std::array kScanLayout{
    ScanControlPlace{ScanControl::IntervalLabel, {90, 135, 855, 195}},
    ScanControlPlace{ScanControl::IntervalChoice, {1020, 75, 1095, 300}},
    ScanControlPlace{ScanControl::StartButton, {2220, 60, 1215, 345}},
    ScanControlPlace{ScanControl::CsvLogBox, {3600, 105, 1455, 255}},
    ScanControlPlace{ScanControl::Band24Box, {5820, 105, 915, 255}},
    ScanControlPlace{ScanControl::Band5Box, {6780, 105, 795, 255}},
    ScanControlPlace{ScanControl::W52Box, {7620, 105, 615, 225}},
    ScanControlPlace{ScanControl::W53Box, {8250, 105, 615, 225}},
    ScanControlPlace{ScanControl::W56Box, {8880, 105, 615, 225}},
    ScanControlPlace{ScanControl::Band6Box, {9540, 105, 795, 255}},
    ScanControlPlace{ScanControl::AllBandsBox, {10380, 105, 735, 255}},
    ScanControlPlace{ScanControl::StatusLabel, {11220, 135, 3040, 195}},
    ScanControlPlace{ScanControl::SmallerFontButton, {14400, 60, 375, 345}},
    ScanControlPlace{ScanControl::LargerFontButton, {14790, 60, 375, 345}},

    ScanControlPlace{ScanControl::GroupingBox, {720, 495, 1335, 225}},
    ScanControlPlace{ScanControl::GroupToleranceChoice, {2130, 450, 735, 315}},
    ScanControlPlace{ScanControl::FilterLabel, {2940, 495, 675, 225}},
    ScanControlPlace{ScanControl::FilterTargetChoice, {3630, 465, 1035, 300}},
    ScanControlPlace{ScanControl::FilterTextField, {4740, 465, 1155, 315}},
    ScanControlPlace{ScanControl::MinRssiChoice, {5940, 465, 1035, 300}},
    ScanControlPlace{ScanControl::SecurityChoice, {7020, 465, 1080, 300}},
    ScanControlPlace{ScanControl::FilterClearButton, {8145, 465, 735, 315}},
    ScanControlPlace{ScanControl::ClearListButton, {9105, 465, 1035, 315}},
    ScanControlPlace{ScanControl::MonitorButton, {10185, 465, 975, 315}},
    ScanControlPlace{ScanControl::StreamsLabel, {11265, 495, 615, 225}},
    ScanControlPlace{ScanControl::StreamsChoice, {11895, 465, 855, 300}},
    ScanControlPlace{ScanControl::ReportButton, {12825, 465, 1215, 315}},
    ScanControlPlace{ScanControl::SurveyButton, {14100, 465, 1215, 315}},

    ScanControlPlace{ScanControl::RescanButton, {720, 825, 975, 315}},
    ScanControlPlace{ScanControl::SelectAllButton, {1755, 825, 1035, 315}},
    ScanControlPlace{ScanControl::DeselectAllButton, {2850, 825, 975, 315}},
    ScanControlPlace{ScanControl::ClearCacheButton, {3885, 825, 1095, 315}},
    ScanControlPlace{ScanControl::LiveViewButton, {5040, 825, 1035, 315}},
    ScanControlPlace{ScanControl::AdapterInfoButton, {6135, 825, 1095, 315}},
    ScanControlPlace{ScanControl::DeleteProfileButton, {7290, 825, 915, 315}},
    ScanControlPlace{ScanControl::AdapterLabel, {8400, 870, 495, 255}},
    ScanControlPlace{ScanControl::AdapterChoice, {8940, 825, 3240, 315}},
    ScanControlPlace{ScanControl::GroupDevicesBox, {12240, 870, 1155, 225}},
    ScanControlPlace{ScanControl::ChannelViewButton, {13455, 825, 1215, 315}},

    ScanControlPlace{ScanControl::ListPanel, {60, kScanListTopTwips, 3000, 1000}},
    ScanControlPlace{ScanControl::ListScrollBar, {3060, kScanListTopTwips, 255, 1000}},
};

// Every control has its row, at the place of its enumerator.
consteval bool scanLayoutInControlOrder() {
    for (std::size_t i = 0; i < kScanLayout.size(); ++i)
        if (kScanLayout[i].control != static_cast<ScanControl>(i)) return false;
    return kScanLayout.back().control == ScanControl::ListScrollBar;
}
static_assert(scanLayoutInControlOrder(), "kScanLayout has one row per ScanControl, in its order");

constexpr TwipsRect scanPlaceOf(ScanControl control) { return kScanLayout[static_cast<std::size_t>(control)].twips; }

}  // namespace nimbrela
