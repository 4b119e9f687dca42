// The walker yields whole elements only; the length table keeps elements of
// a wrong length from the parsers and says how the list ended; the element
// parsers read the fields where the standard puts them; the backends'
// announced channel comes from the same parsers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "wlan/ElementLengths.h"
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
        HeCase{"VhtInfoCut", heOperation(kVht | kSixGhz, 0x01, {1, 42}), 0x01, {}, {}, {}, {}}),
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

// HT Operation: primary channel, then the information bytes, 22 bytes in all.
Bytes htOperation(uint8_t primary, uint8_t info, size_t length = 22) {
    Bytes body(length, 0);
    if (length > 0) body[0] = primary;
    if (length > 1) body[1] = info;
    return element(61, body);
}

TEST(Elements, HtOperationOfItsOneLengthOnly) {
    const auto full = parseHtOperation(only(htOperation(36, 0x05)));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->primaryChannel, 36);
    EXPECT_EQ(full->secondaryOffset(), 1);
    EXPECT_TRUE(full->staChannelWidthAny());
    for (size_t length : {0, 1, 2, 5, 21, 23})
        EXPECT_FALSE(parseHtOperation(only(htOperation(149, 0x05, length))).has_value()) << length;
    EXPECT_FALSE(parseHtOperation(only(element(192, {36, 0x05, 0, 0, 0}))).has_value());
}

// The parsers refuse an element outside its range even when called without
// the walk, and read every field of one inside it.
TEST(Elements, HtCapabilitiesOfAWrongLengthAreNotRead) {
    Bytes body(26, 0);
    body[0] = 0x62;
    body[3] = 0xFF;
    body[4] = 0xFF;
    const auto caps = parseHtCapabilities(only(element(45, body)));
    ASSERT_TRUE(caps.has_value());
    EXPECT_EQ(caps->capabilityByte, 0x62);
    EXPECT_EQ(caps->streams(), 2);
    for (size_t length : {0, 1, 2, 7, 20, 25, 27, 255}) {
        body.assign(length, 0xFF);
        EXPECT_FALSE(parseHtCapabilities(only(element(45, body))).has_value()) << length;
    }
}

// Where the walk ends: whole when every byte belongs to an element of a valid
// length, truncated when bytes are left that form no whole element, malformed
// when an element's length lies outside its range. An unknown ID is neither.
TEST(ElementWalk, ReportsHowTheListEnds) {
    struct Case {
        const char* what;
        Bytes ies;
        ElementListEnd end;
        size_t trailing;
        std::optional<MalformedElement> firstMalformed;
        size_t malformedCount;
        std::vector<int> yielded;  // IDs of the elements the walk hands on
    };
    using M = MalformedElement;
    const Bytes ssid = element(0, {'a'});
    const Case cases[] = {
        {"empty", {}, ElementListEnd::Whole, 0, {}, 0, {}},
        {"whole", ssid + element(3, {6}), ElementListEnd::Whole, 0, {}, 0, {0, 3}},
        {"unknown ID of any length", element(200, Bytes(255, 1)) + element(2, {}), ElementListEnd::Whole, 0, {}, 0,
         {200, 2}},
        {"unknown extension of any length", element(255, {200}) + element(255, Bytes(255, 200)),
         ElementListEnd::Whole, 0, {}, 0, {255, 255}},
        {"one byte left", ssid + Bytes{3}, ElementListEnd::Truncated, 1, {}, 0, {0}},
        {"length past the end", ssid + Bytes{3, 4, 1, 2}, ElementListEnd::Truncated, 4, {}, 0, {0}},
        {"SSID of 33 bytes", element(0, Bytes(33, 'a')) + element(3, {6}), ElementListEnd::Malformed, 0,
         M{0, {}, 33}, 1, {3}},
        {"HT Capabilities of 25 bytes", element(45, Bytes(25, 0)), ElementListEnd::Malformed, 0, M{45, {}, 25}, 1, {}},
        {"HT Capabilities of 27 bytes", element(45, Bytes(27, 0)), ElementListEnd::Malformed, 0, M{45, {}, 27}, 1, {}},
        {"extension without its ID", element(255, {}), ElementListEnd::Malformed, 0, M{255, {}, 0}, 1, {}},
        {"HE Operation below its fixed fields", element(255, {36, 0, 0, 0, 0x2A}), ElementListEnd::Malformed, 0,
         M{255, 36, 5}, 1, {}},
        {"first of two malformed, then a cut end", element(3, {}) + ssid + element(54, {1}) + Bytes{7},
         ElementListEnd::Malformed, 1, M{3, {}, 0}, 2, {0}},
    };
    for (const Case& c : cases) {
        std::vector<int> yielded;
        const ElementListCheck check = walkElements(c.ies, [&](const InfoElement& e) { yielded.push_back(e.id); });
        EXPECT_EQ(check.end(), c.end) << c.what;
        EXPECT_EQ(check.trailingBytes, c.trailing) << c.what;
        EXPECT_EQ(check.firstMalformed, c.firstMalformed) << c.what;
        EXPECT_EQ(check.malformedCount, c.malformedCount) << c.what;
        EXPECT_EQ(yielded, c.yielded) << c.what;
    }
}

// Each listed element fits at its minimum and maximum and not one byte beyond.
TEST(ElementLengths, EdgesOfEachRange) {
    struct Case {
        uint8_t id;
        std::optional<uint8_t> extensionId;
        uint8_t min;
        uint8_t max;
    };
    const Case cases[] = {
        {0, {}, 0, 32},     {1, {}, 1, 8},      {3, {}, 1, 1},       {7, {}, 6, 255},     {11, {}, 5, 5},
        {45, {}, 26, 26},   {48, {}, 2, 255},   {54, {}, 3, 3},      {61, {}, 22, 22},    {70, {}, 5, 5},
        {114, {}, 0, 32},   {127, {}, 1, 255},  {191, {}, 12, 12},   {192, {}, 5, 5},     {221, {}, 3, 255},
        {255, 35, 22, 255}, {255, 36, 7, 16},   {255, 59, 3, 3},     {255, 106, 6, 255},  {255, 107, 3, 255},
        {255, 108, 15, 255},
    };
    const auto fits = [](const Case& c, int length) {
        Bytes body(static_cast<size_t>(length), 0);
        if (c.extensionId && length > 0) body[0] = *c.extensionId;
        const InfoElement e{c.id, static_cast<uint8_t>(length), body};
        return lengthFits(e);
    };
    for (const Case& c : cases) {
        const int id = c.extensionId ? *c.extensionId : c.id;
        EXPECT_TRUE(fits(c, c.min)) << id;
        EXPECT_TRUE(fits(c, c.max)) << id;
        if (c.min > (c.extensionId ? 1 : 0)) EXPECT_FALSE(fits(c, c.min - 1)) << id;
        if (c.max < 255) EXPECT_FALSE(fits(c, c.max + 1)) << id;
    }
    // A body that does not match the length byte never fits.
    const Bytes three{1, 2, 3};
    EXPECT_FALSE(lengthFits(InfoElement{200, 4, three}));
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
    const Bytes ht149 = htOperation(149, 0x05);
    const Case cases[] = {
        {"DS Parameter Set", ds6, 2437},
        {"DS before HT", ht149 + ds6, 2437},
        {"HT primary", ht149, 5745},
        {"HT primary of a full element", htOperation(36, 0), 5180},
        {"no HT primary from a one-byte element", element(61, {36}), std::nullopt},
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
