// The walker yields whole elements only; the element parsers read the fields
// where the standard puts them; the backends' announced channel comes from
// the same parsers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "wlan/Elements.h"
#include "wlan/service/BssFromIes.h"

namespace nimbrela {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes element(uint8_t id, Bytes body) {
    body.insert(body.begin(), {id, static_cast<uint8_t>(body.size())});
    return body;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The one element of `bytes`, walked as the decoders walk them.
InfoElement only(const Bytes& bytes) {
    std::optional<InfoElement> found;
    walkIes(bytes, 0, bytes.size(), [&](const InfoElement& e) { found = e; });
    EXPECT_TRUE(found.has_value());
    return found.value_or(InfoElement{});
}

// HE Operation parameters: bit 14 VHT Operation Information, bit 15 Max
// Co-Hosted BSSID Indicator, bit 17 6 GHz Operation Information present.
constexpr uint32_t kVht = 1u << 14, kCoHosted = 1u << 15, kSixGhz = 1u << 17;

// Extension 36: parameters (3), BSS Color Information (1), Basic HE-MCS and NSS (2), then `rest`.
Bytes heOperation(uint32_t parameters, uint8_t colour, const Bytes& rest) {
    Bytes body{36,
               static_cast<uint8_t>(parameters),
               static_cast<uint8_t>(parameters >> 8),
               static_cast<uint8_t>(parameters >> 16),
               colour,
               0xFC,
               0xFF};
    return element(255, body + rest);
}

struct HeCase {
    const char* name;
    Bytes element;
    std::optional<uint8_t> colour;
    std::optional<HeOperation::VhtInfo> vht;
    std::optional<uint8_t> coHosted;
    std::optional<uint8_t> sixGhzPrimary;
    std::optional<uint8_t> sixGhzControl;
};

class HeOperationLayout : public ::testing::TestWithParam<HeCase> {};

TEST_P(HeOperationLayout, FieldsFollowThePresenceBits) {
    const HeCase& c = GetParam();
    const auto op = parseHeOperation(only(c.element));
    ASSERT_TRUE(op.has_value());
    EXPECT_EQ(op->bssColorInfo, c.colour);
    EXPECT_EQ(op->vhtInfo.has_value(), c.vht.has_value());
    if (op->vhtInfo && c.vht) {
        EXPECT_EQ(op->vhtInfo->channelWidth, c.vht->channelWidth);
        EXPECT_EQ(op->vhtInfo->centre0, c.vht->centre0);
        EXPECT_EQ(op->vhtInfo->centre1, c.vht->centre1);
    }
    EXPECT_EQ(op->maxCoHostedBssid, c.coHosted);
    EXPECT_EQ(op->sixGhz ? std::optional<uint8_t>(op->sixGhz->primaryChannel) : std::nullopt, c.sixGhzPrimary);
    EXPECT_EQ(op->sixGhz ? std::optional<uint8_t>(op->sixGhz->control) : std::nullopt, c.sixGhzControl);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, HeOperationLayout,
    ::testing::Values(
        HeCase{"FixedFieldsOnly", heOperation(0, 0x05, {}), 0x05, {}, {}, {}, {}},
        HeCase{"SixGhz", heOperation(kSixGhz, 0x05, {37, 0x02, 39, 0, 6}), 0x05, {}, {}, 37, 0x02},
        HeCase{"VhtInfo", heOperation(kVht, 0x85, {1, 42, 0}), 0x85, HeOperation::VhtInfo{1, 42, 0}, {}, {}, {}},
        HeCase{"CoHosted", heOperation(kCoHosted, 0x01, {3}), 0x01, {}, 3, {}, {}},
        HeCase{"EveryOptionalField", heOperation(kVht | kCoHosted | kSixGhz, 0x01, {1, 42, 50, 2, 69, 0x03, 71, 79, 6}),
               0x01, HeOperation::VhtInfo{1, 42, 50}, 2, 69, 0x03},
        HeCase{
            "CoHostedThenSixGhz", heOperation(kCoHosted | kSixGhz, 0x01, {4, 5, 0x01, 7, 0, 6}), 0x01, {}, 4, 5, 0x01},
        // Bytes beyond what the bits announce belong to no field.
        HeCase{"SixGhzBytesWithoutTheirBit", heOperation(0, 0x01, {37, 0x02, 39, 0, 6}), 0x01, {}, {}, {}, {}},
        // A field that the element is too short for is absent; the ones before it stay.
        HeCase{"SixGhzCut", heOperation(kSixGhz, 0x01, {37, 0x02, 39, 0}), 0x01, {}, {}, {}, {}},
        HeCase{"VhtInfoCut", heOperation(kVht | kSixGhz, 0x01, {1, 42}), 0x01, {}, {}, {}, {}},
        HeCase{"ColourOnly", element(255, {36, 0, 0, 0, 0x2A}), 0x2A, {}, {}, {}, {}},
        HeCase{"TooShortForTheColour", element(255, {36, 0, 0, 0}), {}, {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IeWalker, YieldsOnlyWholeElements) {
    const Bytes bytes{1, 2, 0xAA, 0xBB, 2, 0, 3, 5, 0xCC};
    std::vector<std::pair<int, size_t>> seen;
    walkIes(bytes, 0, bytes.size(), [&](const InfoElement& e) { seen.emplace_back(e.id, e.body.size()); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, size_t>>{{1, 2}, {2, 0}}));
    seen.clear();
    walkIes(bytes, 0, 1000, [&](const InfoElement& e) { seen.emplace_back(e.id, e.body.size()); });
    EXPECT_EQ(seen.size(), 2u);
    seen.clear();
    walkIes(bytes, 50, 1000, [&](const InfoElement& e) { seen.emplace_back(e.id, e.body.size()); });
    EXPECT_TRUE(seen.empty());
    const InfoElement e{1, 2, std::span<const uint8_t>(bytes).subspan(2, 2)};
    EXPECT_EQ(e.at(1), 0xBB);
    EXPECT_EQ(e.at(2), 0);
}

TEST(Elements, HtOperationGivesItsPrimaryChannelFromOneByte) {
    const auto primaryOnly = parseHtOperation(only(element(61, {149})));
    ASSERT_TRUE(primaryOnly.has_value());
    EXPECT_EQ(primaryOnly->primaryChannel, 149);
    EXPECT_FALSE(primaryOnly->info.has_value());
    EXPECT_EQ(primaryOnly->secondaryOffset(), 0);
    EXPECT_FALSE(primaryOnly->staChannelWidthAny());

    const auto full = parseHtOperation(only(element(61, {36, 0x05, 0, 0, 0})));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->secondaryOffset(), 1);
    EXPECT_TRUE(full->staChannelWidthAny());
    EXPECT_FALSE(parseHtOperation(only(element(61, {}))).has_value());
    EXPECT_FALSE(parseHtOperation(only(element(192, {36, 0x05}))).has_value());
}

// A Multi-Link element names its device only when it is the Basic variant and
// its Common Info holds the whole address; anything shorter names none.
TEST(Elements, MultiLinkAddressOnlyFromAWholeBasicCommonInfo) {
    struct Case {
        const char* what;
        Bytes ies;
        std::optional<MacAddress> address;
    };
    const MacAddress mld(0x02, 0x11, 0x22, 0x33, 0x44, 0x55);
    const Bytes address{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
    // Control 0x0130: Basic, link ID, change count and MLD capabilities present.
    const Bytes full = Bytes{107, 0x30, 0x01, 11} + address + Bytes{0x01, 0x01, 0x01, 0x00};
    const Case cases[] = {
        {"Common Info with its optional fields", element(255, full), mld},
        {"Common Info of the address alone", element(255, Bytes{107, 0x00, 0x00, 7} + address), mld},
        {"bytes after the Common Info", element(255, Bytes{107, 0x00, 0x00, 7} + address + Bytes{0, 4, 1, 2, 3, 4}),
         mld},
        {"Probe Request variant", element(255, Bytes{107, 0x01, 0x00, 7} + address), std::nullopt},
        {"Reconfiguration variant", element(255, Bytes{107, 0x02, 0x00, 7} + address), std::nullopt},
        {"address cut short", element(255, Bytes{107, 0x00, 0x00, 7, 0x02, 0x11, 0x22, 0x33, 0x44}), std::nullopt},
        {"Common Info longer than the element", element(255, Bytes{107, 0x30, 0x01, 11} + address + Bytes{0x01}),
         std::nullopt},
        {"Common Info length below the address", element(255, Bytes{107, 0x00, 0x00, 6} + address), std::nullopt},
        {"control only", element(255, {107, 0x00, 0x00}), std::nullopt},
        {"extension ID only", element(255, {107}), std::nullopt},
        {"another extension", element(255, Bytes{106, 0x00, 0x00, 7} + address), std::nullopt},
        {"not an extension", element(107, Bytes{0x00, 0x00, 7} + address), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMultiLinkAddress(only(c.ies)), c.address) << c.what;
}

TEST(BssFromIes, AnnouncedChannelFromTheElements) {
    struct Case {
        const char* what;
        Bytes ies;
        std::optional<uint32_t> mhz;
    };
    const Bytes ds6 = element(3, {6});
    const Bytes ht149 = element(61, {149, 0x05, 0, 0, 0});
    const Case cases[] = {
        {"DS Parameter Set", ds6, 2437},
        {"DS before HT", ht149 + ds6, 2437},
        {"HT primary", ht149, 5745},
        {"HT primary of a one-byte element", element(61, {36}), 5180},
        {"6 GHz primary", heOperation(kSixGhz, 0, {37, 0x02, 39, 0, 6}), 6135},
        {"6 GHz primary after the optional fields",
         heOperation(kVht | kCoHosted | kSixGhz, 0, {1, 42, 0, 2, 69, 0x03, 71, 79, 6}), 6295},
        {"HT before 6 GHz", heOperation(kSixGhz, 0, {37, 0x02, 39, 0, 6}) + ht149, 5745},
        {"6 GHz bytes without their bit", heOperation(0, 0, {37, 0x02, 39, 0, 6}), std::nullopt},
        {"nothing", element(0, {'a'}), std::nullopt},
        {"DS channel 0", element(3, {0}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(announcedFrequency(c.ies), c.mhz) << c.what;
}

}  // namespace
}  // namespace nimbrela
