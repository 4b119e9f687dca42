// The throughput estimate for a chosen number of spatial streams.
#include <gtest/gtest.h>

#include "analysis/Speed.h"

namespace nimbrela {
namespace {

struct SpeedCase {
    int32_t rssi;
    int32_t width;
    const char* phy;
    int32_t nss;
    int32_t mbps;
};

class Speed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(Speed, Estimate) {
    const SpeedCase& c = GetParam();
    EXPECT_EQ(estimateSpeed(c.rssi, c.width, c.phy, c.nss), c.mbps)
        << c.rssi << " dBm, " << c.width << " MHz, " << c.phy << ", " << c.nss << " SS";
}

INSTANTIATE_TEST_SUITE_P(Analysis, Speed,
                         ::testing::Values(SpeedCase{-50, 80, "11ax", 2, 1201},  // 4.187 x 143.4 x 2
                                           SpeedCase{-60, 20, "11n", 1, 86},     // MCS min(7, 9)
                                           SpeedCase{-70, 20, "11g", 4, 36},  // legacy: streams and width do not count
                                           SpeedCase{0, 80, "11ax", 2, 0},    // no signal figure
                                           // Legacy steps.
                                           SpeedCase{-65, 20, "11a", 1, 54}, SpeedCase{-66, 20, "11a", 1, 36},
                                           SpeedCase{-72, 20, "11b", 1, 36}, SpeedCase{-73, 20, "11b", 1, 18},
                                           SpeedCase{-80, 20, "DSSS", 1, 18}, SpeedCase{-81, 20, "?", 1, 6},
                                           SpeedCase{-88, 20, "11g", 1, 6}, SpeedCase{-89, 20, "11g", 1, 0},
                                           SpeedCase{-50, 20, "", 1, 54},
                                           // The signal caps the MCS; the standard caps it too.
                                           SpeedCase{-56, 20, "11ax", 1, 143}, SpeedCase{-57, 20, "11ax", 1, 129},
                                           SpeedCase{-59, 20, "11ax", 1, 129}, SpeedCase{-60, 20, "11ax", 1, 115},
                                           SpeedCase{-90, 20, "11ax", 1, 9}, SpeedCase{-91, 20, "11ax", 1, 0},
                                           SpeedCase{-50, 80, "11ac", 1, 480},   // MCS 9: 4.187 x 114.7
                                           SpeedCase{-57, 40, "11n", 2, 345},    // MCS 7: 2.008 x 86 x 2
                                           SpeedCase{-86, 160, "11ac", 3, 432},  // MCS 1: 8.375 x 17.2 x 3
                                           // Width 0 and unknown widths count as 20 MHz; streams are held to 1..4.
                                           SpeedCase{-50, 0, "11ax", 1, 143}, SpeedCase{-50, 30, "11ax", 1, 143},
                                           SpeedCase{-50, 20, "11ax", 0, 143}, SpeedCase{-50, 20, "11ax", -3, 143},
                                           SpeedCase{-50, 20, "11ax", 9, 574},
                                           // 11be adds MCS 12 (from -53 dBm) and 13 (from -50 dBm) and 320 MHz.
                                           SpeedCase{-50, 160, "11be", 4, 5765},  // MCS 13: 8.375 x 172.1 x 4
                                           SpeedCase{-53, 20, "11be", 1, 155}, SpeedCase{-54, 20, "11be", 1, 143},
                                           SpeedCase{-50, 20, "11ax", 1, 143},
                                           SpeedCase{-50, 320, "11be", 2, 5765},    // 16.75 x 172.1 x 2
                                           SpeedCase{-60, 320, "11be", 1, 1921}));  // MCS 9: 16.75 x 114.7

}  // namespace
}  // namespace nimbrela
