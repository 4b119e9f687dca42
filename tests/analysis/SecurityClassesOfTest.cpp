// The classes of protection an AP offers, from RSN bodies built in the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "analysis/SecurityClassesOf.h"

namespace nimbrela {
namespace {

// An RSN element body: version 1, group CCMP, one pairwise CCMP, then the AKM
// suites of 00-0F-AC with these types.
std::vector<uint8_t> rsn(std::initializer_list<uint8_t> akms) {
    // The fixed 12-byte prefix: version 1 as two little-endian bytes, group suite 00-0F-AC type 4,
    // pairwise count 1 and one 00-0F-AC type 4 suite. Bytes 12 and 13 then hold the AKM count,
    // which the cases below patch.
    std::vector<uint8_t> b = {1, 0, 0x00, 0x0F, 0xAC, 4, 1, 0, 0x00, 0x0F, 0xAC, 4};
    // The count is written little-endian with a high byte of 0, enough for the short lists used
    // here.
    b.push_back(static_cast<uint8_t>(akms.size()));
    b.push_back(0);
    for (uint8_t type : akms) b.insert(b.end(), {0x00, 0x0F, 0xAC, type});
    return b;
}

TEST(SecurityClass, EveryAkmOfTheListCountsAndOldFormsFallBack) {
    using enum SecurityClass;
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        bool hasRsn;
        bool wpa;
        bool privacy;
        SecurityClasses classes;
    };
    // rsn({}) with its count raised to 1 and one suite under the 00-50-F2 OUI, so the list holds
    // no 00-0F-AC AKM and the case expects the WPA2 fallback.
    std::vector<uint8_t> vendorAkm = rsn({});
    vendorAkm[12] = 1;
    vendorAkm.insert(vendorAkm.end(), {0x00, 0x50, 0xF2, 2});
    std::vector<uint8_t> cutAkm = rsn({2, 8});
    // Dropping 2 bytes leaves the SAE suite with only two of its four bytes, so only PSK is
    // expected to count.
    cutAkm.resize(cutAkm.size() - 2);  // the second suite is cut short
    std::vector<uint8_t> hugeCount = rsn({8});
    // A count of 65535 with one suite present: the expected Wpa3 shows the suites that fit are
    // still read.
    hugeCount[12] = 0xFF;
    hugeCount[13] = 0xFF;
    const Case cases[] = {
        {"no protection", {}, false, false, false, {Open}},
        {"privacy bit only", {}, false, false, true, {Wep}},
        {"WPA element", {}, false, true, true, {Wpa}},
        {"PSK", rsn({2}), true, false, true, {Wpa2}},
        {"SAE", rsn({8}), true, false, true, {Wpa3}},
        {"transition PSK and SAE", rsn({2, 8}), true, false, true, {Wpa2, Wpa3}},
        {"WPA and WPA2 mixed", rsn({2}), true, true, true, {Wpa, Wpa2}},
        {"802.1X", rsn({1}), true, false, true, {Enterprise, Wpa2}},
        {"FT 802.1X", rsn({3}), true, false, true, {Enterprise, Wpa2}},
        {"Suite B 192", rsn({12}), true, false, true, {Enterprise, Wpa3}},
        {"OWE", rsn({18}), true, false, true, {Open}},
        {"SAE-EXT", rsn({24}), true, false, true, {Wpa3}},
        {"a vendor AKM only", vendorAkm, true, false, true, {Wpa2}},
        {"RSN too short for AKMs", {1, 0, 0x00, 0x0F, 0xAC}, true, false, true, {Wpa2}},
        {"second AKM cut short", cutAkm, true, false, true, {Wpa2}},
        {"count larger than the body", hugeCount, true, false, true, {Wpa3}},
    };
    for (const Case& c : cases) {
        const RsnSuites suites = parseRsnSuites(c.body);
        // hasRsn false passes no suites, so the WPA flag and privacy bit alone decide the classes.
        EXPECT_EQ(securityClassesOf(c.hasRsn ? &suites : nullptr, c.wpa, c.privacy), c.classes) << c.what;
    }
}

}  // namespace
}  // namespace nimbrela
