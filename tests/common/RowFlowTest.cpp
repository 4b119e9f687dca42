// Controls in a row grow to their captions and push the ones after them.

#include <gtest/gtest.h>

#include "common/RowFlow.h"

namespace nimbrela {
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

}  // namespace
}  // namespace nimbrela
