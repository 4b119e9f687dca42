// The capture helper's arguments: what it accepts, what it refuses, and the
// channels a plan visits.

#include <gtest/gtest.h>

#include "wlan/monitor/CaptureHelperProtocol.h"

namespace nimbrela {
namespace {

// Prepends the program name as argv[0] and ends the list with a null pointer, as a real argv is
// laid out. argc leaves that null out.
std::optional<CaptureArguments> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "nimbrela-capture-helper");
    args.push_back(nullptr);
    return captureArgumentsOf(static_cast<int>(args.size()) - 1, args.data());
}

TEST(CaptureHelperArguments, AcceptsAnIndexAPlanAndADwell) {
    struct Case {
        std::vector<const char*> args;
        ChannelPlan plan;
        uint32_t freq;
        uint32_t dwell;
    };
    // Single channel numbers map to a plan of one frequency (6 → 2437, 14 → 2484, 36 → 5180, 165 →
    // 5825). The multi-channel plans keep a frequency of 0. The dwell is 200 when omitted, and the
    // interface index is accepted up to 2147483647.
    const Case cases[] = {
        {{"3", "all"}, ChannelPlan::AllSupported, 0, 200},
        {{"3", "1,6,11", "100"}, ChannelPlan::NonOverlapping24, 0, 100},
        {{"2147483647", "6"}, ChannelPlan::One, 2437, 200},
        {{"3", "14", "20"}, ChannelPlan::One, 2484, 20},
        {{"3", "36", "10000"}, ChannelPlan::One, 5180, 10000},
        {{"3", "165"}, ChannelPlan::One, 5825, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const auto a = parse(c.args);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->plan, c.plan);
        EXPECT_EQ(a->freqMhz, c.freq);
        EXPECT_EQ(a->dwellMs, c.dwell);
        // what the program passes reads back the same
        const auto texts = captureArgumentTexts(*a);
        // Feeds the program's own argument texts back through the parser. The round trip checks
        // ifindex, freqMhz and dwellMs.
        const auto again = parse({texts[0].c_str(), texts[1].c_str(), texts[2].c_str()});
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->ifindex, a->ifindex);
        EXPECT_EQ(again->freqMhz, a->freqMhz);
        EXPECT_EQ(again->dwellMs, a->dwellMs);
    }
}

TEST(CaptureHelperArguments, RefusesEverythingElse) {
    // Refused cases include: a wrong argument count, an index of 0, a negative or out-of-range
    // index, or one that is not purely digits. Also refused: an empty, differently cased or
    // partial plan; channels 0, 15, 31 and 178; a sign or trailing space; and a dwell below 20,
    // above 10000, empty, negative or with units.
    const std::vector<std::vector<const char*>> refused = {
        {},
        {"3"},
        {"3", "all", "200", "extra"},
        {"0", "all"},
        {"-3", "all"},
        {"2147483648", "all"},
        {"3x", "all"},
        {"wlan0", "all"},
        {"3", ""},
        {"3", "ALL"},
        {"3", "1,6"},
        {"3", "0"},
        {"3", "15"},
        {"3", "31"},
        {"3", "178"},
        {"3", "+6"},
        {"3", "6 "},
        {"3", "all", "19"},
        {"3", "all", "10001"},
        {"3", "all", "-200"},
        {"3", "all", "200ms"},
        {"3", "all", ""},
    };
    for (const auto& args : refused) {
        std::string shown;
        for (const char* a : args) shown += std::string(a) + " ";
        EXPECT_FALSE(parse(args).has_value()) << shown;
    }
    // A null argv is refused even though argc claims three arguments.
    EXPECT_FALSE(captureArgumentsOf(3, nullptr).has_value());
}

TEST(CaptureHelperArguments, PlanVisitsOnlyChannelsTheAdapterMayUse) {
    const std::vector<uint32_t> usable = {2412, 2417, 2437, 5180, 5200};
    CaptureArguments all;
    // Default arguments visit every usable frequency, in the given order.
    EXPECT_EQ(planFrequencies(all, usable), usable);
    CaptureArguments threeChannels;
    threeChannels.plan = ChannelPlan::NonOverlapping24;
    // Only the non-overlapping channels the adapter lists are kept; 2462 is not among them here.
    EXPECT_EQ(planFrequencies(threeChannels, usable), (std::vector<uint32_t>{2412, 2437}));
    CaptureArguments one;
    one.plan = ChannelPlan::One;
    one.freqMhz = 5180;
    EXPECT_EQ(planFrequencies(one, usable), (std::vector<uint32_t>{5180}));
    one.freqMhz = 5825;
    // A single channel the adapter cannot use leaves an empty plan.
    EXPECT_TRUE(planFrequencies(one, usable).empty());
}

}  // namespace
}  // namespace nimbrela
