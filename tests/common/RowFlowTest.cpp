// Controls in a row grow to their captions and push the ones after them; a
// row that runs out of width goes on in a line below.

#include <gtest/gtest.h>

#include "common/RowFlow.h"

namespace nimbrela {

// Failures show the boxes, not their bytes.
void PrintTo(const PixelRect& b, std::ostream* os) {
    *os << "(" << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
}

namespace {

TEST(RowFlow, AGrowingControlPushesOnlyAsFarAsItMust) {
    struct Case {
        const char* what;
        std::vector<RowSpan> designed;
        std::vector<int> needed;
        std::vector<RowSpan> expected;
    };
    const std::vector<Case> cases = {
        {"everything fits: the design stays", {{0, 40}, {50, 40}}, {30, 40}, {{0, 40}, {50, 40}}},
        {"a wider caption pushes its neighbour",
         {{0, 40}, {42, 40}, {84, 40}},
         {43, 0, 0},
         {{0, 43}, {45, 40}, {87, 40}}},
        {"a wide gap takes the push", {{0, 40}, {42, 40}, {200, 40}}, {43, 0, 0}, {{0, 43}, {45, 40}, {200, 40}}},
        {"pushes add up", {{0, 41}, {42, 41}, {84, 41}}, {43, 43, 43}, {{0, 43}, {45, 43}, {90, 43}}},
        {"no widths: the design", {{5, 10}}, {}, {{5, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(flowRow(c.designed, c.needed, 2), c.expected) << c.what;
}

TEST(RowFlow, ARowTooWideForItsPlaceGoesOnInALineBelow) {
    struct Case {
        const char* what;
        std::vector<PixelRect> designed;
        std::vector<ControlSize> needed;
        std::vector<PixelRect> expected;
        int bottom;
    };
    // Designed: a label 16 high and a box 21 high in a row from y 4 to 25, right edge 100.
    const std::vector<PixelRect> row{{4, 7, 30, 16}, {36, 4, 40, 21}, {80, 5, 20, 19}};
    const std::vector<Case> cases = {
        {"everything fits: the design stays", row, {{20, 12}, {40, 15}, {20, 13}}, row, 25},
        {"a wider caption pushes, still inside",
         row,
         {{32, 12}, {0, 0}, {0, 0}},
         {{4, 7, 32, 16}, {38, 4, 40, 21}, {80, 5, 20, 19}},
         25},
        {"the last one runs past the right: a second line at the row's left",
         row,
         {{32, 12}, {50, 15}, {0, 0}},
         {{4, 7, 32, 16}, {38, 4, 50, 21}, {4, 28, 20, 19}},
         48},
        {"taller captions: each line as tall as its tallest, the controls centred",
         row,
         {{30, 22}, {60, 26}, {30, 24}},
         {{4, 6, 30, 22}, {36, 4, 60, 26}, {4, 32, 30, 24}},
         56},
        {"one control wider than the place keeps its own line",
         {{4, 4, 30, 20}, {36, 4, 30, 20}},
         {{200, 20}, {30, 20}},
         {{4, 4, 200, 20}, {4, 26, 30, 20}},
         46},
        {"no controls", {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const WrappedRow r = wrapRow(c.designed, c.needed, 2, 100);
        EXPECT_EQ(r.boxes, c.expected) << c.what;
        EXPECT_EQ(r.bottom, c.bottom) << c.what;
    }
}

}  // namespace
}  // namespace nimbrela
