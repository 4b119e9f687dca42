// Window sizes and places on screens from a small laptop to a wide desktop.

#include <gtest/gtest.h>

#include "common/WindowPlacement.h"

namespace nimbrela {
namespace {

// Checks four placement functions against fixed screens. clientSizeInside scales a wanted client
// size down to fit an area, but never below a least size. grownForFont enlarges a designed size
// with the font, never shrinking it. placeBeside puts a secondary window next to the scan window,
// or over it below its controls. movedInside shifts a window back into an area. Each test is a
// table of named cases, and the name is streamed into every failed expectation so the failing case
// shows.
TEST(WindowPlacement, WindowsFitTheScreenAndKeepTheirProportions) {
    struct Case {
        const char* what;
        ClientSize wanted;
        ScreenRect available;
        ClientSize expected;
    };
    const ClientSize least{400, 300};
    // The expectations match the area less 16 px across and 40 px down, scaled by the tighter
    // ratio. On the laptop 1350/1800 = 0.75 beats 728/880, giving 1350×660. On the panel-shortened
    // screen 701/720 wins, giving 1090×701.
    const std::vector<Case> cases = {
        {"fits as it is", {800, 600}, {0, 0, 1920, 1080}, {800, 600}},
        {"a laptop: scaled down as a whole", {1800, 880}, {0, 0, 1366, 768}, {1350, 660}},
        {"too tall for a panel-shortened screen", {1120, 720}, {0, 27, 1366, 741}, {1090, 701}},
        {"a tiny screen: never below the least size", {1800, 880}, {0, 0, 640, 480}, {624, 305}},
        {"far too small: the least size", {1800, 880}, {0, 0, 320, 240}, {400, 300}},
    };
    for (const Case& c : cases) {
        const ClientSize got = clientSizeInside(c.wanted, least, c.available);
        EXPECT_EQ(got, c.expected) << c.what;
        // Proportions are compared only when neither side sits at the least size. The clamped
        // 400×300 has a ratio of 1.33, not the wanted 2.05.
        if (got.width > least.width && got.height > least.height) {
            // Compared within 0.01 because whole pixels shift the ratio slightly: 624×305 gives
            // 2.046 against 2.045.
            const double wanted = static_cast<double>(c.wanted.width) / c.wanted.height;
            EXPECT_NEAR(static_cast<double>(got.width) / got.height, wanted, 0.01) << c.what;
        }
    }
}

TEST(WindowPlacement, WindowsGrowWithTheirFontAsFarAsTheScreenAllows) {
    struct Case {
        const char* what;
        double points;
        ScreenRect available;
        ClientSize expected;
    };
    // Growth goes by points over the design points: at 14 pt, 680×14/9 ≈ 1058 and 440×14/9 ≈ 684.
    // At 16 pt the grown 1209×782 is then scaled to the laptop's 728 px of height, giving about
    // 1125×728.
    const ClientSize designed{680, 440}, least{200, 134};
    const ScreenRect laptop{0, 0, 1366, 768};
    const std::vector<Case> cases = {
        {"the design font: as designed", 9, laptop, designed},
        {"a smaller font: as designed", 6, laptop, designed},
        {"14 pt: in proportion", 14, laptop, {1058, 684}},
        {"16 pt: in proportion, then down to the laptop's height", 16, laptop, {1125, 728}},
        {"16 pt on a desktop: in proportion", 16, {0, 0, 1920, 1080}, {1209, 782}},
        {"no font size known: as designed", 0, laptop, designed},
    };
    for (const Case& c : cases) {
        // Each grown size also passes through clientSizeInside, so the expectations cover both
        // steps together.
        EXPECT_EQ(clientSizeInside(grownForFont(designed, c.points, 9), least, c.available), c.expected) << c.what;
    }
    // A design size of zero points gives back the designed size instead of dividing by it.
    EXPECT_EQ(grownForFont(designed, 14, 0), designed) << "no design font: as designed";
}

TEST(WindowPlacement, SecondaryWindowsOpenBesideTheScanWindow) {
    struct Case {
        const char* what;
        ScreenRect scan;
        ScreenRect available;
        ScreenRect expected;
    };
    const ClientSize size{576, 520};
    // How far below the scan window's top a window placed over it begins.
    const int controls = 110;
    const std::vector<Case> cases = {
        {"room on the right", {0, 0, 1200, 700}, {0, 0, 1920, 1080}, {1200, 0, 576, 520}},
        {"room on the left only", {700, 100, 1200, 700}, {0, 0, 1920, 1080}, {124, 100, 576, 520}},
        {"a laptop: over the list, below the controls", {0, 0, 1366, 740}, {0, 0, 1366, 768}, {790, 110, 576, 520}},
        {"low on the screen: as low as fits", {0, 400, 1366, 368}, {0, 0, 1366, 768}, {790, 248, 576, 520}},
        {"a panel on top moves every place down", {0, 27, 1366, 700}, {0, 27, 1366, 741}, {790, 137, 576, 520}},
    };
    for (const Case& c : cases) {
        // The right is tried first (1200+576 ≤ 1920), then the left (700−576 = 124). On the laptop
        // neither side has room, so the window goes to the area's right edge (1366−576 = 790) at
        // the scan top plus the controls. When that runs past the bottom, it rises to 768−520 =
        // 248.
        const ScreenRect got = placeBeside(c.scan, controls, size, c.available);
        EXPECT_EQ(got, c.expected) << c.what;
        // Whatever the case, the result must lie wholly inside the available area.
        EXPECT_GE(got.x, c.available.x) << c.what;
        EXPECT_GE(got.y, c.available.y) << c.what;
        EXPECT_LE(got.right(), c.available.right()) << c.what;
        EXPECT_LE(got.bottom(), c.available.bottom()) << c.what;
    }
}

TEST(WindowPlacement, AWindowThatGrewPastTheScreenMovesBackInside) {
    // Its bottom edge is 27+741 = 768.
    const ScreenRect laptop{0, 27, 1366, 741};
    const struct {
        const char* what;
        ScreenRect window, expected;
    } cases[] = {
        {"inside: stays", {230, 30, 1120, 720}, {230, 30, 1120, 720}},
        {"past the right edge: moves left", {230, 30, 1202, 724}, {164, 30, 1202, 724}},
        {"past the bottom: moves up", {100, 200, 600, 700}, {100, 68, 600, 700}},
        {"left of and above the area: moves right and down", {-50, 0, 600, 400}, {0, 27, 600, 400}},
        {"wider than the area: at its left", {300, 30, 1500, 400}, {0, 30, 1500, 400}},
    };
    // Overflow to the right or bottom moves the window back by the excess (1366−1202 = 164,
    // 768−700 = 68). A window wider than the area is pinned to the area's left edge.
    for (const auto& c : cases) EXPECT_EQ(movedInside(c.window, laptop), c.expected) << c.what;
}

}  // namespace
}  // namespace nimbrela
