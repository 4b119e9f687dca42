// Names of APs: the forms of a BSSID pattern, the narrowest rule winning,
// and the CSV both ways, with lines that are left out said.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/ApNames.h"

namespace nimbrela {
namespace {

// The optional from parse is dereferenced unchecked, so this helper is only given well-formed
// colon-separated addresses.
MacAddress mac(std::string_view text) { return *MacAddress::parse(text); }

// A pattern fixes the first five octets and bounds the last one by lastLow..lastHigh. The last
// octet may be an exact value, "*" for 00-FF, a high nibble with "*" such as A* for A0-AF, or a
// range inside one high nibble. Text is trimmed and written back in upper case, and a range
// spanning a whole nibble is written in its "*" form. So " ...A0-AF " comes back as "...A*".
TEST(ApNamePattern, ReadsEachFormAndWritesItBackInUpperCase) {
    struct Case {
        std::string_view text;
        std::string_view written;  // empty: refused
        uint8_t low, high;
    };
    const Case cases[] = {
        {"02:00:5e:00:01:2a", "02:00:5E:00:01:2A", 0x2a, 0x2a},
        {"02:00:5E:00:01:*", "02:00:5E:00:01:*", 0x00, 0xff},
        {"02:00:5E:00:01:a*", "02:00:5E:00:01:A*", 0xa0, 0xaf},
        {"02:00:5E:00:01:A0-A7", "02:00:5E:00:01:A0-A7", 0xa0, 0xa7},
        {" 02:00:5E:00:01:A0-AF ", "02:00:5E:00:01:A*", 0xa0, 0xaf},
        {"02:00:5E:00:01:A7-A0", "", 0, 0},  // backwards
        {"02:00:5E:00:01:A0-B7", "", 0, 0},  // beyond one nibble
        {"02:00:5E:00:01", "", 0, 0},
        {"02:00:5E:00:01:2G", "", 0, 0},
        {"02-00-5E-00-01-2A", "", 0, 0},
        {"02:00:5E:00:01:**", "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = ApNamePattern::parse(c.text);
        ASSERT_EQ(p.has_value(), !c.written.empty()) << c.text;
        if (!p) continue;
        EXPECT_EQ(p->text(), c.written) << c.text;
        EXPECT_EQ(p->lastLow, c.low) << c.text;
        EXPECT_EQ(p->lastHigh, c.high) << c.text;
        // Parsing the written text again must give an equal pattern, so text() and parse go both
        // ways without loss.
        EXPECT_EQ(ApNamePattern::parse(p->text()), p) << c.text;
    }
}

// Among matching rules the narrowest last-octet range names the BSSID. A3 matches all three
// 02:00:5E:00:01 rules and takes the exact one; A7 takes A0-A7; A8 lies outside that range and
// falls back to "*". Since the BSSID is parsed first, its letter case does not matter.
TEST(ApNames, TheNarrowestMatchingRuleNamesABssid) {
    const ApNames names({{*ApNamePattern::parse("02:00:5E:00:01:*"), "Box 1"},
                         {*ApNamePattern::parse("02:00:5E:00:01:A0-A7"), "Box 1 5 GHz"},
                         {ApNamePattern::of(mac("02:00:5E:00:01:A3")), "Guest radio"},
                         {ApNamePattern::of(mac("02:00:5E:00:02:00")), ""}});
    EXPECT_EQ(names.rules().size(), 3u) << "a rule without a name is dropped";
    EXPECT_EQ(names.nameOf(mac("02:00:5E:00:01:10")), "Box 1");
    EXPECT_EQ(names.nameOf(mac("02:00:5E:00:01:A7")), "Box 1 5 GHz");
    EXPECT_EQ(names.nameOf(mac("02:00:5E:00:01:A8")), "Box 1");
    EXPECT_EQ(names.nameOf(mac("02:00:5e:00:01:a3")), "Guest radio");
    // This BSSID's only rule had an empty name and was dropped, so nameOf finds nothing and gives
    // an empty string.
    EXPECT_EQ(names.nameOf(mac("02:00:5E:00:02:00")), "");
    // labelOf puts the BSSID in parentheses after a name, and gives the bare BSSID when no rule
    // matches.
    EXPECT_EQ(names.labelOf(mac("02:00:5E:00:01:A3")), "Guest radio (02:00:5E:00:01:A3)");
    EXPECT_EQ(names.labelOf(mac("02:00:5E:00:03:00")), "02:00:5E:00:03:00");
    // A later rule of the same pattern replaces an earlier one.
    const ApNames twice({{ApNamePattern::of(mac("02:00:5E:00:01:A3")), "Old"},
                         {ApNamePattern::of(mac("02:00:5E:00:01:A3")), "New"}});
    ASSERT_EQ(twice.rules().size(), 1u);
    EXPECT_EQ(twice.nameOf(mac("02:00:5E:00:01:A3")), "New");
}

TEST(ApNames, CsvGoesBothWaysAndSaysWhichLinesItLeftOut) {
    const std::string text =
        "BSSID,Name\r\n"
        "02:00:5E:00:01:*,\"会議室, 東\"\r\n"
        "02:00:5e:00:02:a0-a3,Lab \"A\"\n"
        "\n"
        "not a bssid,Somewhere\r\n"
        "02:00:5E:00:03:00,\r\n"
        "02:00:5E:00:04:00,-5 dB corner\r\n";
    const ApNamesRead read = apNamesFromCsv(text);
    ASSERT_EQ(read.names.rules().size(), 3u);
    EXPECT_EQ(read.names.nameOf(mac("02:00:5E:00:01:77")), "会議室, 東");
    EXPECT_EQ(read.names.nameOf(mac("02:00:5E:00:02:A2")), "Lab \"A\"");
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(read.problems[0].rfind("line 5:", 0), 0u) << read.problems[0];
    EXPECT_EQ(read.problems[1].rfind("line 6:", 0), 0u) << read.problems[1];
    // Written and read again, the same table, names that a spreadsheet would run included.
    const ApNamesRead again = apNamesFromCsv(apNamesCsv(read.names));
    EXPECT_TRUE(again.problems.empty());
    EXPECT_EQ(again.names, read.names);
    // "-5 dB corner" starts with "-", so the writer puts "'" before it; the equal tables above
    // show the reader takes that mark off again.
    EXPECT_NE(apNamesCsv(read.names).find("'-5 dB corner"), std::string::npos);
}

TEST(ApNames, TheFileIsWrittenWholeAndAMissingOneIsAnEmptyTable) {
    // The process id in the folder name keeps runs at the same time from sharing files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nimbrela_ap_names_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ap-names.csv").string();
    // The file does not exist yet, and reading it gives an empty table, not an error.
    EXPECT_TRUE(readApNamesFile(path).empty());
    const ApNames names({{*ApNamePattern::parse("02:00:5E:00:01:*"), "Box 1"}});
    ASSERT_TRUE(writeApNamesFile(path, names).ok());
    EXPECT_EQ(readApNamesFile(path), names);
    // A failed write says so and leaves no file.
    const std::string other = (dir / "other.csv").string();
    // The third argument stands in for the write call. This one fails every time with ENOSPC, and
    // the result reports that errno.
    const WriteResult failed = writeApNamesFile(other, names, [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_TRUE(readApNamesFile(other).empty());
    // The whole temporary folder is removed, with any file the test left in it.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nimbrela
