// The kernel's survey data: each channel's message parsed against its policy,
// and the service's answer that carries every channel up to the analysis.
#include <gtest/gtest.h>
#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include "Nl80211Messages.h"
#include "wlan/nl80211/Nl80211Map.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/service/SurveyLayout.h"

namespace nimbrela {
namespace {

using testing::message;
using testing::nested;
using testing::Writer;

// NL80211_ATTR_SURVEY_INFO holding what `write` adds.
NlMsgPtr survey(const Writer& write) {
    // Each test message is a NEW_SURVEY_RESULTS with interface index 3 and one nested SURVEY_INFO
    // block that the writer fills, so the cases below differ only inside that block.
    return message(NL80211_CMD_NEW_SURVEY_RESULTS, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 3);
        nested(m, NL80211_ATTR_SURVEY_INFO, write);
    });
}

// Every time attribute is 64 bits wide, and the active time 123'456'789'012 is above 2^32
// (4'294'967'296), so a parser that read only 32 bits would fail the equality. SCAN time has no
// field in the result; parsing still succeeds with it present.
TEST(SurveyParse, ReadsEveryTimeTheDriverGives) {
    const auto full = survey([](nl_msg* m) {
        nla_put_u32(m, NL80211_SURVEY_INFO_FREQUENCY, 5180);
        // The byte sent is 161, which is -95 as a signed byte, and it must come back as -95 dBm,
        // so noise has to be read as signed.
        nla_put_u8(m, NL80211_SURVEY_INFO_NOISE, static_cast<uint8_t>(-95));
        nla_put_flag(m, NL80211_SURVEY_INFO_IN_USE);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME, 123'456'789'012ull);  // past 32 bits
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME_BUSY, 40'000);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME_RX, 30'000);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME_TX, 2'000);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME_SCAN, 7);  // not read, not in the way
    });
    const auto s = parseSurvey(nlmsg_hdr(full.get()));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->freqMhz, 5180u);
    EXPECT_EQ(s->noiseDbm, -95);
    EXPECT_TRUE(s->inUse);
    EXPECT_EQ(s->activeMs, 123'456'789'012ull);
    EXPECT_EQ(s->busyMs, 40'000u);
    EXPECT_EQ(s->rxMs, 30'000u);
    EXPECT_EQ(s->txMs, 2'000u);

    // A driver that lists the channel with its busy time only.
    const auto busyOnly = survey([](nl_msg* m) {
        nla_put_u32(m, NL80211_SURVEY_INFO_FREQUENCY, 2437);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME_BUSY, 12);
    });
    const auto b = parseSurvey(nlmsg_hdr(busyOnly.get()));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->busyMs, 12u);
    // Each field the driver left out comes back unset or false, so a busy-only channel reports
    // nothing else.
    EXPECT_FALSE(b->activeMs || b->rxMs || b->txMs || b->noiseDbm || b->inUse);
}

// A channel whose block breaks its policy is dropped whole, never read past its end.
TEST(SurveyParse, DropsBrokenChannels) {
    // The block fails its policy on length alone. The whole channel is refused, not handed back
    // with just its valid frequency.
    const auto shortTime = survey([](nl_msg* m) {
        nla_put_u32(m, NL80211_SURVEY_INFO_FREQUENCY, 5180);
        nla_put_u32(m, NL80211_SURVEY_INFO_TIME_BUSY, 40);  // 4 bytes where 8 belong
    });
    // A u16 frequency is too short, a block without a frequency names no channel, and a message
    // with no SURVEY_INFO, or with SURVEY_INFO as a flat u32, has no block to read; each must give
    // nullopt.
    const auto shortFrequency = survey([](nl_msg* m) { nla_put_u16(m, NL80211_SURVEY_INFO_FREQUENCY, 5180); });
    const auto noFrequency = survey([](nl_msg* m) { nla_put_u64(m, NL80211_SURVEY_INFO_TIME, 100); });
    const auto noInfo = message(NL80211_CMD_NEW_SURVEY_RESULTS, [](nl_msg* m) { nla_put_u32(m, NL80211_ATTR_IFINDEX, 3); });
    const auto flatInfo = message(NL80211_CMD_NEW_SURVEY_RESULTS, [](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_SURVEY_INFO, 5180);  // not a nested block
    });
    for (const auto* msg : {&shortTime, &shortFrequency, &noFrequency, &noInfo, &flatInfo})
        EXPECT_FALSE(parseSurvey(nlmsg_hdr(msg->get())).has_value());

    // A message cut inside its attributes: what its length says is all there is.
    const auto full = survey([](nl_msg* m) {
        nla_put_u32(m, NL80211_SURVEY_INFO_FREQUENCY, 5180);
        nla_put_u64(m, NL80211_SURVEY_INFO_TIME, 100);
    });
    nlmsghdr* h = nlmsg_hdr(full.get());
    // Each prefix is taken in 4-byte steps from 0 up to one step short of the whole message, with
    // nlmsg_len set to the cut, so the parser must trust the header's length over the bytes behind
    // it.
    for (uint32_t cut = 0; cut < h->nlmsg_len; cut += 4) {
        std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(h), reinterpret_cast<const uint8_t*>(h) + cut);
        // Prefixes shorter than a header are zero-padded so the header can be written, yet
        // nlmsg_len still says only `cut` bytes.
        bytes.resize(std::max<size_t>(cut, sizeof(nlmsghdr)), 0);
        auto* cutHeader = reinterpret_cast<nlmsghdr*>(bytes.data());
        cutHeader->nlmsg_len = cut;
        EXPECT_FALSE(parseSurvey(cutHeader).has_value()) << cut;
    }
    // A null header is refused like a broken one.
    EXPECT_FALSE(parseSurvey(nullptr).has_value());
}

// The 2417 entry carries only its frequency and is dropped; the other two keep their order.
TEST(SurveyMap, KeepsTheChannelsThatSayAnything) {
    const std::vector<NlSurvey> dump{{2412, -91, false, 1000, 300, 200, 10},
                                     {.freqMhz = 2417},  // listed, nothing measured
                                     {.freqMhz = 5180, .inUse = true, .busyMs = 40}};
    const std::vector<ChannelSurvey> out = channelSurveysOf(dump);
    ASSERT_EQ(out.size(), 2u);
    // inUse moves from third place in NlSurvey to last in ChannelSurvey, and each field the driver
    // left out comes out as nullopt.
    EXPECT_EQ(out[0], (ChannelSurvey{2412, -91, 1000, 300, 200, 10, false}));
    EXPECT_EQ(out[1], (ChannelSurvey{5180, std::nullopt, std::nullopt, 40, std::nullopt, std::nullopt, true}));
}

// The channels mix set, unset and extreme values, including a 48-bit active time and an rx of 0
// beside a missing busy time. The round trip must keep a zero apart from a missing value, and
// every entry takes the same fixed size whatever it holds.
TEST(SurveyLayout, CarriesEveryFieldAndRefusesShortAnswers) {
    const std::vector<ChannelSurvey> channels{
        {2412, -91, 1000, 300, 200, 10, false},
        {5180, std::nullopt, std::nullopt, 40, std::nullopt, std::nullopt, true},
        {5955, -96, 0xFFFF'FFFF'FFFFull, std::nullopt, 0, std::nullopt, false},
    };
    const Buffer buf = layout::encodeChannelSurvey(channels);
    ASSERT_EQ(buf.size(), layout::kSurveyHeader + 3 * layout::kSurveyEntrySize);
    EXPECT_EQ(layout::decodeChannelSurvey(buf), channels);
    // An empty list encodes to a header alone and decodes to an empty vector, not to nullopt.
    EXPECT_EQ(layout::decodeChannelSurvey(layout::encodeChannelSurvey({})), std::vector<ChannelSurvey>{});

    // Shorter than its count says, a count past the limit, no count at all.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, buf.size() - 1})
        EXPECT_FALSE(layout::decodeChannelSurvey(Buffer(buf.begin(), buf.begin() + static_cast<long>(cut))).has_value())
            << cut;
    // The count is one past the limit and the buffer is padded to hold every entry it claims, so
    // only the limit can refuse it.
    Buffer many(layout::kSurveyHeader, 0);
    layout::putU32(many, layout::kSurveyCount, static_cast<uint32_t>(layout::kSurveyMaxEntries + 1));
    many.resize(layout::kSurveyHeader + (layout::kSurveyMaxEntries + 1) * layout::kSurveyEntrySize, 0);
    EXPECT_FALSE(layout::decodeChannelSurvey(many).has_value());
    // A header of 0xFF bytes gives a count far beyond the bytes that follow; it must be refused,
    // not read.
    Buffer huge(layout::kSurveyHeader, 0xFF);
    EXPECT_FALSE(layout::decodeChannelSurvey(huge).has_value());
}

}  // namespace
}  // namespace nimbrela
