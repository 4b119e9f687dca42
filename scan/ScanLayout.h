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

struct ControlPlace {
    ScanControl control;
    TwipsRect twips;
};

inline constexpr int kListTopTwips = 1185;
// The client area when the window first opens: wide enough for all 24
// columns where the screen allows, and about thirty rows.
inline constexpr int kInitialClientWidthPx = 1800;
inline constexpr int kInitialClientHeightPx = 880;
inline constexpr int kSmallestClientWidthPx = 1024;
inline constexpr int kSmallestClientHeightPx = 560;

inline constexpr std::array kScanLayout{
    ControlPlace{ScanControl::IntervalLabel, {90, 135, 855, 195}},
    ControlPlace{ScanControl::IntervalChoice, {1020, 75, 1095, 300}},
    ControlPlace{ScanControl::StartButton, {2220, 60, 1215, 345}},
    ControlPlace{ScanControl::CsvLogBox, {3600, 105, 1455, 255}},
    ControlPlace{ScanControl::Band24Box, {5820, 105, 915, 255}},
    ControlPlace{ScanControl::Band5Box, {6780, 105, 795, 255}},
    ControlPlace{ScanControl::W52Box, {7620, 105, 615, 225}},
    ControlPlace{ScanControl::W53Box, {8250, 105, 615, 225}},
    ControlPlace{ScanControl::W56Box, {8880, 105, 615, 225}},
    ControlPlace{ScanControl::Band6Box, {9540, 105, 795, 255}},
    ControlPlace{ScanControl::AllBandsBox, {10380, 105, 735, 255}},
    ControlPlace{ScanControl::StatusLabel, {11220, 135, 3040, 195}},
    ControlPlace{ScanControl::SmallerFontButton, {14400, 60, 375, 345}},
    ControlPlace{ScanControl::LargerFontButton, {14790, 60, 375, 345}},

    ControlPlace{ScanControl::GroupingBox, {720, 495, 1335, 225}},
    ControlPlace{ScanControl::GroupToleranceChoice, {2130, 450, 735, 315}},
    ControlPlace{ScanControl::FilterLabel, {2940, 495, 675, 225}},
    ControlPlace{ScanControl::FilterTargetChoice, {3630, 465, 1035, 300}},
    ControlPlace{ScanControl::FilterTextField, {4740, 465, 1155, 315}},
    ControlPlace{ScanControl::MinRssiChoice, {5940, 465, 1035, 300}},
    ControlPlace{ScanControl::SecurityChoice, {7020, 465, 1080, 300}},
    ControlPlace{ScanControl::FilterClearButton, {8145, 465, 735, 315}},
    ControlPlace{ScanControl::ClearListButton, {9105, 465, 1035, 315}},
    ControlPlace{ScanControl::MonitorButton, {10185, 465, 975, 315}},
    ControlPlace{ScanControl::StreamsLabel, {11265, 495, 615, 225}},
    ControlPlace{ScanControl::StreamsChoice, {11895, 465, 855, 300}},
    ControlPlace{ScanControl::ReportButton, {12825, 465, 1215, 315}},
    ControlPlace{ScanControl::SurveyButton, {14100, 465, 1215, 315}},

    ControlPlace{ScanControl::RescanButton, {720, 825, 975, 315}},
    ControlPlace{ScanControl::SelectAllButton, {1755, 825, 1035, 315}},
    ControlPlace{ScanControl::DeselectAllButton, {2850, 825, 975, 315}},
    ControlPlace{ScanControl::ClearCacheButton, {3885, 825, 1095, 315}},
    ControlPlace{ScanControl::LiveViewButton, {5040, 825, 1035, 315}},
    ControlPlace{ScanControl::AdapterInfoButton, {6135, 825, 1095, 315}},
    ControlPlace{ScanControl::DeleteProfileButton, {7290, 825, 915, 315}},
    ControlPlace{ScanControl::AdapterLabel, {8400, 870, 495, 255}},
    ControlPlace{ScanControl::AdapterChoice, {8940, 825, 3240, 315}},
    ControlPlace{ScanControl::GroupDevicesBox, {12240, 870, 1155, 225}},
    ControlPlace{ScanControl::ChannelViewButton, {13455, 825, 1215, 315}},

    ControlPlace{ScanControl::ListPanel, {60, kListTopTwips, 3000, 1000}},
    ControlPlace{ScanControl::ListScrollBar, {3060, kListTopTwips, 255, 1000}},
};

// Every control has its row, at the place of its enumerator.
consteval bool layoutInControlOrder() {
    for (std::size_t i = 0; i < kScanLayout.size(); ++i)
        if (kScanLayout[i].control != static_cast<ScanControl>(i)) return false;
    return kScanLayout.back().control == ScanControl::ListScrollBar;
}
static_assert(layoutInControlOrder(), "kScanLayout has one row per ScanControl, in its order");

constexpr TwipsRect placeOf(ScanControl control) { return kScanLayout[static_cast<std::size_t>(control)].twips; }

}  // namespace nimbrela
