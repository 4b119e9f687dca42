// The busy bars under the channel chart's bumps: which channels get one, how
// high, and what their figures say.
#include <gtest/gtest.h>

#include "monitor/ChannelBusyBars.h"

namespace nimbrela {
namespace {

TEST(BusyBars, OnePerChannelOfTheBandWithTheApsClaimsBeside) {
    const PlotRect p = chartPlot(600, 300);  // 276 high: the bars' quarter is 69
    const BandAxis five = bandAxis(1);
    const int base = p.top + p.height;
    const std::vector<ChannelBusy> busy{{2412, 0.5, 0.5, -91},            // 2.4 GHz: not in this view
                                        {5180, 0.5, 0.4, -95},            // 36
                                        {5500, std::nullopt, 0.2, -95},   // 100: the last interval gave none
                                        {5955, 0.3, 0.3, -96},            // 6 GHz channel 1
                                        {5745, 1.0, 1.0, std::nullopt}};  // 149
    const std::vector<BandAp> table{
        {36, 80, -50, Band::Ghz5, "a", "A", ChannelSpan{36, 1, 42, 0}, 20},
        {36, 80, -60, Band::Ghz5, "b", "B", ChannelSpan{36, 1, 42, 0}, 35},
        {44, 20, -70, Band::Ghz5, "c", "C", ChannelSpan{44, 0, 0, 0}, 60},  // no survey data there: "-"
        {100, 20, -70, Band::Ghz5, "d", "D", ChannelSpan{100, 0, 0, 0}, -1},
        {1, 20, -70, Band::Ghz6, "e", "E", ChannelSpan{1, 0, 0, 0}, 5}};
    const std::vector<BusyBar> bars = busyBars(busy, table, chartView(table, 1), 1, five, p);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].channel, 36);
    EXPECT_EQ(bars[0].left, channelX(34, five, p));
    EXPECT_EQ(bars[0].right, channelX(38, five, p));
    EXPECT_EQ(bars[0].top, base - 35);  // half of 69, rounded
    EXPECT_EQ(bars[0].measured, "50%");
    EXPECT_EQ(bars[0].claimed, "AP 20-35%");
    EXPECT_EQ(bars[1].channel, 44);
    EXPECT_EQ(bars[1].top, base);
    EXPECT_EQ(bars[1].measured, "-");
    EXPECT_EQ(bars[1].claimed, "AP 60%");  // the AP says 60 %, nothing measured says otherwise
    EXPECT_EQ(bars[2].channel, 100);
    EXPECT_EQ(bars[2].measured, "-");
    EXPECT_EQ(bars[2].claimed, "");
    EXPECT_EQ(bars[3].channel, 149);
    EXPECT_EQ(bars[3].top, base - 69);
    EXPECT_EQ(bars[3].measured, "100%");

    // The 6 GHz view: channel 1 from 5955 MHz, its AP's claim beside it.
    const std::vector<BusyBar> six = busyBars(busy, table, chartView(table, 2), 2, bandAxis(2), p);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0].channel, 1);
    EXPECT_EQ(six[0].measured, "30%");
    EXPECT_EQ(six[0].claimed, "AP 5%");

    EXPECT_TRUE(busyBars({}, {}, {}, 0, bandAxis(0), p).empty());
    EXPECT_TRUE(busyBars(busy, table, {7, -1}, 1, five, p).size() == 3u);  // indexes outside the table are skipped
}

TEST(BusyBars, ClaimedText) {
    EXPECT_EQ(claimedText({}), "");
    EXPECT_EQ(claimedText({35}), "AP 35%");
    EXPECT_EQ(claimedText({35, 20, 35}), "AP 20-35%");
    EXPECT_EQ(claimedText({0, 0}), "AP 0%");
}

}  // namespace
}  // namespace nimbrela
