// Busy share per channel from the kernel's running survey counters.
#include <gtest/gtest.h>

#include "analysis/ChannelBusy.h"

namespace nimbrela {
namespace {

// Builds one survey record for a frequency, where a counter passed as nullopt stands for a driver
// that did not report it and the noise is absent unless given.
ChannelSurvey at(uint32_t freq, std::optional<uint64_t> active, std::optional<uint64_t> busy,
                 std::optional<int32_t> noise = std::nullopt) {
    ChannelSurvey c;
    c.freqMhz = freq;
    c.activeMs = active;
    c.busyMs = busy;
    c.noiseDbm = noise;
    return c;
}

TEST(ChannelBusy, ShareOfOneInterval) {
    struct Case {
        const char* what;
        ChannelSurvey before, after;
        std::optional<double> share;
    };
    // The share is the busy difference over the active difference between two surveys, e.g. (9'050
    // - 9'000) / (10'200 - 10'000) = 50 / 200 = 0.25. When a counter goes backwards, both after
    // values are read as counts from zero, so a busy reset gives 100 / 1'400 even though the
    // active count still rose. An after active count of 0 gives no share. Counters just under
    // UINT64_MAX give differences of 400 and 100, so 0.25.
    const Case cases[] = {
        {"differences, not totals", at(1, 10'000, 9'000), at(1, 10'200, 9'050), 0.25},
        {"idle", at(1, 100, 50), at(1, 300, 50), 0.0},
        {"busy the whole time", at(1, 100, 50), at(1, 300, 250), 1.0},
        {"busy counted past the listening time is held at 1", at(1, 100, 50), at(1, 200, 400), 1.0},
        {"no listening time between", at(1, 100, 50), at(1, 100, 50), std::nullopt},
        {"listening time reset: from zero", at(1, 90'000, 40'000), at(1, 200, 50), 0.25},
        {"busy time reset: from zero", at(1, 1'000, 800), at(1, 1'400, 100), 100.0 / 1'400.0},
        {"reset to nothing yet", at(1, 1'000, 800), at(1, 0, 0), std::nullopt},
        {"no busy time now", at(1, 100, 50), at(1, 300, std::nullopt), std::nullopt},
        {"no busy time before", at(1, 100, std::nullopt), at(1, 300, 60), std::nullopt},
        {"no listening time", at(1, std::nullopt, 50), at(1, std::nullopt, 60), std::nullopt},
        {"near the end of 64 bits", at(1, UINT64_MAX - 400, UINT64_MAX - 900), at(1, UINT64_MAX, UINT64_MAX - 800),
         0.25},
    };
    // Presence is asserted before the value is compared, so an absent result is never dereferenced
    // against an expected share.
    for (const Case& c : cases) {
        const std::optional<double> got = busyShare(c.before, c.after);
        ASSERT_EQ(got.has_value(), c.share.has_value()) << c.what;
        if (got) EXPECT_DOUBLE_EQ(*got, *c.share) << c.what;
    }
}

TEST(ChannelBusy, KeptOverScansPerChannel) {
    // One tracker is fed whole scans in turn, and each call compares a channel's survey with that
    // channel's survey from the previous call.
    ChannelBusyTracker t;
    // The first survey gives no interval yet, only the noise.
    t.add({at(2412, 1'000, 500, -91), at(5180, 1'000, 100), at(5955, 1'000, std::nullopt, -96)});
    // After one scan each channel has noise only: busyRatio and meanBusyRatio stay empty because a
    // share needs two surveys.
    std::vector<ChannelBusy> c = t.channels();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], (ChannelBusy{2412, std::nullopt, std::nullopt, -91}));
    EXPECT_EQ(c[2], (ChannelBusy{5955, std::nullopt, std::nullopt, -96}));

    // For 2412 this second scan gives an interval of 100 ms active and 50 ms busy, so a share of
    // 0.5. For 5180 it gives 10 over 100, so 0.1.
    t.add({at(2412, 1'100, 550), at(5180, 1'100, 110), at(5955, 1'100, std::nullopt)});
    t.add({at(2412, 1'200, 570, -90), at(5955, 1'200, std::nullopt)});  // 5180 not visited this time
    c = t.channels();
    ASSERT_EQ(c.size(), 3u);
    // The third scan gives 2412 an interval of 20 busy over 100 active, so 0.2. The mean of the
    // two kept shares is (0.5 + 0.2) / 2 = 0.35.
    EXPECT_DOUBLE_EQ(*c[0].busyRatio, 0.2);
    EXPECT_DOUBLE_EQ(*c[0].meanBusyRatio, 0.35);
    EXPECT_EQ(c[0].noiseDbm, -90);
    // 5180 was absent from the third scan and is still listed, with the 0.1 from the second scan.
    EXPECT_DOUBLE_EQ(*c[1].busyRatio, 0.1);  // keeps its last share
    EXPECT_FALSE(c[2].busyRatio);            // a driver without busy time: "-"
    EXPECT_EQ(c[2].noiseDbm, -96);           // the noise stays when a survey has none

    // A counter reset gives the share since the reset, and the mean keeps the last ten.
    t.add({at(2412, 100, 100)});
    // The counts 100 and 100 are below the previous 1'200 and 570, so they are read from zero: 100
    // / 100 = 1.0.
    EXPECT_DOUBLE_EQ(*t.channels()[0].busyRatio, 1.0);
    // Each of these kChannelBusyKept surveys adds 100 ms active and no busy time, so each share is
    // 0. A mean of 0 afterwards shows that the earlier 1.0 has left the kept window.
    for (uint64_t i = 1; i <= kChannelBusyKept; ++i) t.add({at(2412, 100 + 100 * i, 100)});
    EXPECT_DOUBLE_EQ(*t.channels()[0].busyRatio, 0.0);
    EXPECT_DOUBLE_EQ(*t.channels()[0].meanBusyRatio, 0.0);

    // A survey with frequency 0 adds no channel.
    t.add({at(0, 100, 50)});  // no frequency: not a channel
    EXPECT_EQ(t.channels().size(), 3u);
    // clear drops every channel, so the next survey again starts without an interval.
    t.clear();
    EXPECT_TRUE(t.channels().empty());
}

TEST(ChannelBusy, PercentText) {
    // An absent share prints as "-". Otherwise the share is shown as a whole percent rounded to
    // the nearest, with 45.5 going up to 46.
    EXPECT_EQ(busyPercentText(std::nullopt), "-");
    EXPECT_EQ(busyPercentText(0.0), "0%");
    EXPECT_EQ(busyPercentText(0.454), "45%");
    EXPECT_EQ(busyPercentText(0.455), "46%");
    EXPECT_EQ(busyPercentText(1.0), "100%");
}

}  // namespace
}  // namespace nimbrela
