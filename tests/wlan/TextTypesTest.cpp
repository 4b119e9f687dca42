// The typed values texts are read into and written from: MAC addresses, hex
// digits and ASCII case.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "wlan/AsciiText.h"
#include "wlan/MacAddress.h"

namespace nimbrela {
namespace {

// One parse case: the text and the octets it must give, or nullopt when it must be refused.
struct MacCase {
    const char* text;
    std::optional<MacAddress::Octets> octets;
};

class MacText : public ::testing::TestWithParam<MacCase> {};

// Accepted texts must give their octets and survive a trip through text(); refused ones stop after
// the has_value check.
TEST_P(MacText, ParsesOnlySixHexPairsJoinedByColons) {
    const MacCase& c = GetParam();
    const std::optional<MacAddress> mac = MacAddress::parse(c.text);
    ASSERT_EQ(mac.has_value(), c.octets.has_value());
    if (!mac) return;
    EXPECT_EQ(mac->octets(), *c.octets);
    // Written back in upper case, it parses to the same address.
    EXPECT_EQ(MacAddress::parse(mac->text()), mac);
}

// Upper, lower and mixed-case hex are accepted. Refused: dashes, no separators, a one-digit last
// pair, a trailing colon, a non-hex digit, a leading space, a misplaced colon and empty text. Test
// names use the case index because the texts hold characters a test name cannot.
INSTANTIATE_TEST_SUITE_P(
    TextTypes, MacText,
    ::testing::Values(MacCase{"00:1D:73:0A:BB:C4", MacAddress::Octets{0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4}},
                      MacCase{"00:1d:73:0a:bb:c4", MacAddress::Octets{0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4}},
                      MacCase{"fF:Ff:00:00:00:01", MacAddress::Octets{0xFF, 0xFF, 0, 0, 0, 0x01}},
                      MacCase{"00-1D-73-0A-BB-C4", std::nullopt}, MacCase{"001D730ABBC4", std::nullopt},
                      MacCase{"00:1D:73:0A:BB:C", std::nullopt}, MacCase{"00:1D:73:0A:BB:C4:", std::nullopt},
                      MacCase{"00:1D:73:0A:BB:CG", std::nullopt}, MacCase{" 0:1D:73:0A:BB:C4", std::nullopt},
                      MacCase{"00:1D:73:0A:BBC4:", std::nullopt}, MacCase{"", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// text() is upper case with colons, the default address is all zeros, and oui() is the first three
// octets as one number, 00 1D 73 giving 0x001D73.
TEST(MacAddress, TextOrderOuiAndHash) {
    const MacAddress a{0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC4};
    const MacAddress b{0x00, 0x1D, 0x73, 0x0A, 0xBB, 0xC5};
    const MacAddress c{0xA0, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(a.text(), "00:1D:73:0A:BB:C4");
    EXPECT_EQ(MacAddress().text(), "00:00:00:00:00:00");
    EXPECT_EQ(a.oui(), 0x001D73u);
    // The order is the order of the texts, so a list sorted by address reads sorted.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(a.text(), b.text());
    EXPECT_LT(b.text(), c.text());
    // Equal addresses hash equally however they were made, here a parsed lower-case text against
    // the built one.
    EXPECT_NE(std::hash<MacAddress>{}(a), std::hash<MacAddress>{}(b));
    EXPECT_EQ(std::hash<MacAddress>{}(a), std::hash<MacAddress>{}(*MacAddress::parse("00:1d:73:0a:bb:c4")));
}

// Both cases give 0 to 15; anything else gives -1, including a byte above 0x7F passed as a signed
// char.
TEST(AsciiText, HexDigits) {
    for (const auto& [c, value] : {std::pair{'0', 0},
                                   {'9', 9},
                                   {'a', 10},
                                   {'f', 15},
                                   {'A', 10},
                                   {'F', 15},
                                   {'g', -1},
                                   {'G', -1},
                                   {':', -1},
                                   {' ', -1},
                                   {'\xEF', -1}}) {
        EXPECT_EQ(hexDigitValue(c), value) << c;
    }
    // The first digit is the high nibble, so 'c','4' gives 0xC4; any invalid digit makes the whole
    // byte nullopt.
    EXPECT_EQ(hexByte('c', '4'), 0xC4);
    EXPECT_EQ(hexByte('0', 'x'), std::nullopt);
}

// Only ASCII letters change case: ü and the full-width Ａ are left as they are, and strings of
// different length never compare equal.
TEST(AsciiText, CaseFoldsOnlyLatinLetters) {
    EXPECT_EQ(asciiUppered("wpa2-psk(aes) ü"), "WPA2-PSK(AES) ü");
    EXPECT_EQ(asciiLowered("OFFICE-5G"), "office-5g");
    EXPECT_TRUE(equalsIgnoringCase("Office", "oFFICE"));
    EXPECT_FALSE(equalsIgnoringCase("Office", "Offic"));
    EXPECT_FALSE(equalsIgnoringCase("Ａ", "ａ"));  // full-width letters are not folded
}

}  // namespace
}  // namespace nimbrela
