/*
 * Tests the adapter queries against a fake WLAN service that serves prepared byte buffers per
 * opcode and records which GUID each query named. The lower-level functions take a WlanSession and
 * a GUID and turn one query's buffer into text or a channel, falling back to empty text, a
 * not-known word or 0 when the buffer is short or the query fails. queryAdapterInfo ties these
 * together through a WlanClient, reading the selected adapter or the first listed one and leaving
 * no handle open. GUID text and the authentication and cipher name tables are checked on their own
 * first.
 */
#include <gtest/gtest.h>

#include "wlan/AdapterQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// Copies the given bytes into a zeroed GUID, so a short list leaves the remaining bytes zero.
Guid guidOf(std::initializer_list<uint8_t> bytes) {
    Guid g{};
    std::copy(bytes.begin(), bytes.end(), g.begin());
    return g;
}

// As the expected texts show, the first three fields are written from their bytes in reverse order
// and the last eight bytes in order, all in lower-case hex.
const Guid kGuidA =
    guidOf({0x4D, 0x3C, 0x2B, 0x1A, 0x6F, 0x5E, 0x8B, 0x7A, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
const Guid kGuidB = guidOf({0x00, 0x00, 0x00, 0x9A, 0x01, 0x80, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x0F});

// ---- GUID text ----

struct GuidCase {
    Guid guid;
    const char* text;
};

class GuidTextTest : public ::testing::TestWithParam<GuidCase> {};

TEST_P(GuidTextTest, WritesRegistryFormInLowerCase) { EXPECT_EQ(guidText(GetParam().guid), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Guids, GuidTextTest,
                         ::testing::Values(GuidCase{kGuidA, "{1a2b3c4d-5e6f-7a8b-0123-456789abcdef}"},
                                           // Data1 with its top bit set is still written unsigned.
                                           GuidCase{kGuidB, "{9a000000-8001-ffff-0000-00000000000f}"},
                                           GuidCase{guidOf({0xFF, 0xFF, 0xFF, 0xFF}),
                                                    "{ffffffff-0000-0000-0000-000000000000}"},
                                           GuidCase{Guid{}, "{00000000-0000-0000-0000-000000000000}"}));

// ---- name tables ----

TEST(AdapterNames, NamesAndFallbacksForUnknownValues) {
    // Radio state values other than 1 and 2, including 0, fall back to the not-known word.
    EXPECT_EQ(radioStateName(1), "ON");
    EXPECT_EQ(radioStateName(2), "OFF");
    EXPECT_EQ(radioStateName(0), "不明");
    EXPECT_EQ(radioStateName(3), "不明");

    // Unlisted values are written as Auth(n) in signed decimal. INT32_MIN is spelled -2147483647 -
    // 1 because the literal 2147483648 does not fit in int32_t.
    const std::pair<int32_t, const char*> auths[] = {
        {1, "Open"}, {2, "SharedKey"}, {3, "WPA"},     {4, "WPA-PSK"},
        {6, "WPA2"}, {7, "WPA2-PSK"},  {8, "WPA3"},    {9, "WPA3-SAE"},
        {10, "OWE"}, {5, "Auth(5)"},   {0, "Auth(0)"}, {-2147483647 - 1, "Auth(-2147483648)"}};
    for (const auto& [value, name] : auths) EXPECT_EQ(authAlgorithmName(value), name) << value;

    // The cipher fallback is Ciph(n). 256 has a name of its own while 257 does not, so names are
    // matched on exact values.
    const std::pair<int32_t, const char*> ciphers[] = {
        {0, "None"},    {1, "WEP40"}, {2, "TKIP"},    {4, "CCMP(AES)"}, {5, "WEP104"},           {8, "GCMP"},
        {9, "GCMP256"}, {256, "WEP"}, {3, "Ciph(3)"}, {-1, "Ciph(-1)"}, {0x100 + 1, "Ciph(257)"}};
    for (const auto& [value, name] : ciphers) EXPECT_EQ(cipherAlgorithmName(value), name) << value;
}

// ---- queries in a session ----

class AdapterQueryTest : public ::testing::Test {
protected:
    FakeWlanService service;
    WlanSession session{service};
    // Each helper installs a buffer as the fake's reply for one opcode and runs the query against
    // kGuidA. Replies are kept per opcode, so each install replaces the previous one.
    std::string pairs(const Buffer& buf) {
        service.queries[WlanOpcode::SupportedInfrastructureAuthCipherPairs] = buf;
        return authCipherPairsText(session, kGuidA);
    }
    std::string radio(const Buffer& buf) {
        service.queries[WlanOpcode::RadioState] = buf;
        return radioStateText(session, kGuidA);
    }
};

TEST_F(AdapterQueryTest, PairListsAreNamedJoinedAndCut) {
    EXPECT_EQ(pairs(encodeAuthCipherPairs(
                  {{kAuthOpen, kCipherNone}, {kAuthRsnaPsk, kCipherCcmp}, {kAuthWpa3Sae, kCipherCcmp}})),
              "Open/None, WPA2-PSK/CCMP(AES), WPA3-SAE/CCMP(AES)");
    EXPECT_EQ(pairs(encodeAuthCipherPairs({{kAuthOwe, kCipherGcmp256}})), "OWE/GCMP256");
    EXPECT_EQ(pairs(encodeAuthCipherPairs({})), "");

    // 40 announced and delivered: only the first 32 are listed.
    std::vector<AuthCipherPair> forty(40, {kAuthRsnaPsk, kCipherCcmp});
    // Entries 31 and 32 differ from the rest, so the expected text proves where the cut falls:
    // indices 0 to 31 are listed, with no separator after the last.
    forty[31] = {kAuthWpa3Sae, kCipherGcmp};
    forty[32] = {kAuthOwe, kCipherTkip};
    const std::string text = pairs(encodeAuthCipherPairs(forty));
    std::string expected;
    for (int i = 0; i < 31; ++i) expected += "WPA2-PSK/CCMP(AES), ";
    expected += "WPA3-SAE/GCMP";
    EXPECT_EQ(text, expected);
}

// When the buffer holds fewer pairs than its count announces, whether each read pair gets a
// separator is decided by the announced count. The text then ends in a dangling comma-space.
TEST_F(AdapterQueryTest, ShortPairListsShowOnlyWhatIsThere) {
    // Five announced, three delivered: separators still follow the announced count.
    Buffer five = encodeAuthCipherPairs({{kAuthOpen, kCipherNone},
                                         {kAuthRsna, kCipherTkip},
                                         {kAuthWpa, kCipherWep40},
                                         {kAuthOpen, kCipherNone},
                                         {kAuthOpen, kCipherNone}});
    // Keeps the header and three whole pairs and drops the last two.
    five.resize(kPairListHeader + 3 * kPairSize);
    EXPECT_EQ(pairs(five), "Open/None, WPA2/TKIP, WPA/WEP40, ");

    // Three delivered and the third cut by one byte.
    Buffer cut = encodeAuthCipherPairs({{kAuthOpen, kCipherNone}, {kAuthRsna, kCipherTkip}, {kAuthWpa, kCipherWep40}});
    // Removing one byte leaves the third pair incomplete, so only two pairs are read, and both
    // still carry separators.
    cut.pop_back();
    EXPECT_EQ(pairs(cut), "Open/None, WPA2/TKIP, ");

    // A count with no pairs at all.
    EXPECT_EQ(pairs(Buffer{2, 0, 0, 0}), "");
    // Three bytes or fewer: nothing, whatever they say.
    EXPECT_EQ(pairs(Buffer{1, 0, 0}), "");
    EXPECT_EQ(pairs(Buffer{}), "");
    // A huge count is cut to 32 before anything is read.
    Buffer huge = encodeAuthCipherPairs({{kAuthOpen, kCipherWep104}});
    // The count at offset 0 becomes the largest u32 and is capped at 32 before reading. The one
    // real pair is therefore read, and it gets a separator because the capped count exceeds one.
    putU32(huge, 0, 0xFFFFFFFFu);
    EXPECT_EQ(pairs(huge), "Open/WEP104, ");
}

// No reply is installed for the opcode, so the query fails and the text is empty.
TEST_F(AdapterQueryTest, PairQueryFailureGivesEmptyText) { EXPECT_EQ(authCipherPairsText(session, kGuidA), ""); }

// Only the first PHY's software and hardware states are shown, so the second entry in the two-PHY
// case is ignored. A value such as 7 reads as not known.
TEST_F(AdapterQueryTest, RadioStatesOfTheFirstPhy) {
    EXPECT_EQ(radio(encodeRadioState({{kRadioOn, kRadioOff}})), "ソフト:ON ハード:OFF");
    EXPECT_EQ(radio(encodeRadioState({{kRadioOff, kRadioOn}, {kRadioOn, kRadioOn}})), "ソフト:OFF ハード:ON");
    EXPECT_EQ(radio(encodeRadioState({{kRadioUnknown, 7}})), "ソフト:不明 ハード:不明");
    // No PHY listed.
    EXPECT_EQ(radio(encodeRadioState({})), "不明");
    // Exactly 16 bytes reach the first entry; 15 do not.
    Buffer exact = encodeRadioState({{kRadioOn, kRadioOn}});
    exact.resize(16);
    EXPECT_EQ(radio(exact), "ソフト:ON ハード:ON");
    exact.resize(15);
    EXPECT_EQ(radio(exact), "不明");
    // With no reply at all, the result matches the short-buffer case.
    service.queries.clear();
    EXPECT_EQ(radioStateText(session, kGuidA), "不明");
}

TEST_F(AdapterQueryTest, ChannelNeedsFourBytes) {
    // The channel is read as a 4-byte value; three bytes or no reply both give 0, which the
    // adapter text prints as not connected/unknown.
    service.queries[WlanOpcode::ChannelNumber] = encodeChannel(149);
    EXPECT_EQ(queryChannel(session, kGuidA), 149);
    service.queries[WlanOpcode::ChannelNumber] = Buffer{6, 0, 0};
    EXPECT_EQ(queryChannel(session, kGuidA), 0);
    service.queries.clear();
    EXPECT_EQ(queryChannel(session, kGuidA), 0);
}

// ---- the whole snapshot ----

class QueryAdapterInfoTest : public ::testing::Test {
protected:
    FakeWlanService service;
    WlanClient client{service};

    // Adapter A is connected and B takes the given state. Every per-adapter opcode gets a reply,
    // and the same buffers answer whichever GUID is queried.
    void twoAdapters(uint32_t stateB = kStateDisconnected) {
        service.interfaces =
            encodeInterfaceList({{kGuidA, u"Intel Wi-Fi 6 AX201", kStateConnected}, {kGuidB, u"USB 無線LAN", stateB}});
        service.queries[WlanOpcode::ChannelNumber] = encodeChannel(36);
        service.queries[WlanOpcode::RadioState] = encodeRadioState({{kRadioOn, kRadioOn}});
        service.queries[WlanOpcode::SupportedInfrastructureAuthCipherPairs] =
            encodeAuthCipherPairs({{kAuthOpen, kCipherNone}, {kAuthRsnaPsk, kCipherCcmp}});
    }
};

TEST_F(QueryAdapterInfoTest, ReadsTheFirstAdapterWhenNoneIsSelected) {
    twoAdapters();
    // With no interface selected, the first listed adapter is read: every recorded query names
    // kGuidA, and no handle is left open afterwards.
    const AdapterInfo info = queryAdapterInfo(client);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.description, "Intel Wi-Fi 6 AX201");
    EXPECT_EQ(info.guidText, "{1a2b3c4d-5e6f-7a8b-0123-456789abcdef}");
    EXPECT_EQ(info.stateText, "接続中");
    EXPECT_EQ(info.channel, 36);
    EXPECT_EQ(info.radioText, "ソフト:ON ハード:ON");
    EXPECT_EQ(info.pairsText, "Open/None, WPA2-PSK/CCMP(AES)");
    EXPECT_EQ(service.openHandles(), 0);
    for (const auto& [guid, opcode] : service.queried) EXPECT_EQ(guid, kGuidA);
}

TEST_F(QueryAdapterInfoTest, FollowsTheSelectedAdapter) {
    twoAdapters(9);
    // The selection string is the GUID's bytes in order as 32 hex digits, without braces or
    // dashes, while guidText writes the registry form; both name kGuidB.
    client.selectInterface("0000009A0180FFFF000000000000000F");
    ASSERT_TRUE(client.hasSelectedGuid());
    const AdapterInfo info = queryAdapterInfo(client);
    EXPECT_EQ(info.description, "USB 無線LAN");
    EXPECT_EQ(info.guidText, "{9a000000-8001-ffff-0000-00000000000f}");
    // State 9 has no name and is written with its number.
    EXPECT_EQ(info.stateText, "状態(9)");
    ASSERT_FALSE(service.queried.empty());
    // Only the last recorded query is checked; it named kGuidB.
    EXPECT_EQ(service.queried.back().first, kGuidB);
}

TEST_F(QueryAdapterInfoTest, FailedQueriesKeepTheirDefaults) {
    // Only the interface list is served, so every per-adapter query fails. found is still true and
    // each field keeps its fallback.
    service.interfaces = encodeInterfaceList({{kGuidA, u"", 9}});
    const AdapterInfo info = queryAdapterInfo(client);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.description, "");
    EXPECT_EQ(info.stateText, "状態(9)");
    EXPECT_EQ(info.channel, 0);
    EXPECT_EQ(info.radioText, "不明");
    EXPECT_EQ(info.pairsText, "");
    EXPECT_EQ(service.openHandles(), 0);
}

TEST_F(QueryAdapterInfoTest, NoAdapterGivesTheDefaults) {
    // Every failure before an adapter is chosen must give the defaults, issue no per-adapter query
    // and leave no handle open.
    const auto expectDefaults = [&](const char* what) {
        const AdapterInfo info = queryAdapterInfo(client);
        EXPECT_FALSE(info.found) << what;
        EXPECT_EQ(info.stateText, "不明") << what;
        EXPECT_EQ(info.radioText, "不明") << what;
        EXPECT_EQ(info.guidText, "") << what;
        EXPECT_EQ(service.openHandles(), 0) << what;
        EXPECT_TRUE(service.queried.empty()) << what;
    };
    service.interfaces = encodeInterfaceList({});
    expectDefaults("empty list");
    service.interfaces = Buffer{1, 0, 0};
    expectDefaults("truncated header");
    // One item announced, but the buffer ends inside it.
    service.interfaces = encodeInterfaceList({{kGuidA, u"x", 1}});
    // The list still announces one item, so the shortened buffer must be rejected rather than read
    // past its end.
    service.interfaces.resize(8 + 531);
    expectDefaults("truncated item");
    service.interfaces = encodeInterfaceList({{kGuidA, u"x", 1}});
    // A valid list stays installed, so the enumeration status alone must produce the defaults.
    service.enumStatus = WlanError::Generic;
    expectDefaults("enumeration fails");
    // enumStatus is not reset, so in this case both opening and enumeration report failure.
    service.openStatus = WlanError::Generic;
    expectDefaults("no handle");
}

}  // namespace
}  // namespace nimbrela
