// Vendor names: the oui.txt line rules, the sources in their order, the lookup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "analysis/OuiFile.h"
#include "analysis/Vendors.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

// oui nullopt means parseOuiLine must reject the line; vendor is then not checked.
struct LineCase {
    const char* name;
    std::string line;
    std::optional<uint32_t> oui;  // nullopt: the line is skipped
    std::string vendor;
};

class OuiLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(OuiLineRules, Parse) {
    const LineCase& c = GetParam();
    // Prefix rules traced: the first six hex digits form the prefix, with dashes or colons between
    // them, and leading non-hex text is passed over. "Beach Road,  12" stops at h after four hex
    // letters, and "0x001D73" stops at x after one digit, so both are rejected. "ABCDEF0123" keeps
    // 0xABCDEF.
    const auto parsed = parseOuiLine(c.line);
    // Presence is checked first, so the dereferences below run only when both sides hold a value.
    ASSERT_EQ(parsed.has_value(), c.oui.has_value()) << c.line;
    if (!parsed) return;
    EXPECT_EQ(parsed->oui, *c.oui);
    EXPECT_EQ(parsed->name, c.vendor);
}

// Name rules traced: the name follows the earliest tab, comma or two spaces. Its leading blanks
// and commas and trailing spaces are dropped, but a trailing tab stays. A "(hex)" or "(base 16)"
// marker right after the prefix is skipped. Indented registry address lines are rejected even
// where, as in "Room 1208-09, Research Building", six digits and a comma occur.
INSTANTIATE_TEST_SUITE_P(
    Vendors, OuiLineRules,
    ::testing::Values(LineCase{"DashesAndTab", "00-1D-73\tBuffalo Inc.", 0x001D73, "Buffalo Inc."},
                      LineCase{"Comma", "001D73,Buffalo", 0x001D73, "Buffalo"},
                      LineCase{"TwoSpaces", "00:1D:73  Buffalo", 0x001D73, "Buffalo"},
                      LineCase{"OneSpaceIsNoSeparator", "00:1D:73 Buffalo", std::nullopt, ""},
                      LineCase{"Comment", "# 00:1D:73,Buffalo", std::nullopt, ""},
                      LineCase{"SixCharacters", "001D73", std::nullopt, ""},
                      LineCase{"EmptyName", "001D73,", std::nullopt, ""},
                      LineCase{"OnlySeparatorsAfter", "001D73, \t,,  ", std::nullopt, ""},
                      LineCase{"FiveDigits", "00-1D-7 X,Y", std::nullopt, ""},
                      LineCase{"SevenDigitsTakeTheFirstSix", "ABCDEF0123,Name", 0xABCDEF, "Name"},
                      LineCase{"LowerCaseDigits", "   b8:27:eb,Pi  ", 0xB827EB, "Pi"},
                      LineCase{"LeadingNonHexIsSkipped", "xyz 001D73\tName", 0x001D73, "Name"},
                      LineCase{"OtherCharacterEndsTheDigits", "0x001D73,Name", std::nullopt, ""},
                      LineCase{"WordWithFourHexLetters", "Beach Road,  12", std::nullopt, ""},
                      LineCase{"EarliestSeparatorWins", "001D73  A,B\tC", 0x001D73, "A,B\tC"},
                      LineCase{"CommaBeforeTab", "001D73,A\tB", 0x001D73, "A\tB"},
                      LineCase{"LeadingBlanksAndCommasOfTheName", "001D73,  ,\t,Lower  ", 0x001D73, "Lower"},
                      LineCase{"TrailingTabStays", "001D73,Name\t", 0x001D73, "Name\t"},
                      LineCase{"Utf8Name", "00A0DE\tヤマハ株式会社", 0x00A0DE, "ヤマハ株式会社"},
                      LineCase{"ShiftJisName", "00A0DE\t\x83\x84\x83\x7D\x83\x6E", 0x00A0DE, "ヤマハ"},
                      // The public registry's own lines: the "(hex)" and "(base 16)" markers are no part of the name.
                      LineCase{"RegistryHex", "00-1D-73   (hex)\t\tBUFFALO.INC", 0x001D73, "BUFFALO.INC"},
                      LineCase{"RegistryBase16", "001D73     (base 16)\t\tBUFFALO.INC", 0x001D73, "BUFFALO.INC"},
                      LineCase{"RegistryHexWithSpaces", "00-1D-73   (hex)   Some Maker  ", 0x001D73, "Some Maker"},
                      LineCase{"RegistryMarkerAlone", "00-1D-73   (hex)", std::nullopt, ""},
                      LineCase{"RegistryMarkerAndTabs", "00-1D-73   (hex)\t\t", std::nullopt, ""},
                      LineCase{"NotAMarker", "00-1D-73\t(hexagon) Works", 0x001D73, "(hexagon) Works"},
                      LineCase{"RegistryAddressLine", "\t\t\t\tKYOTO  KYOTO  601-8501", std::nullopt, ""},
                      LineCase{"RegistryAddressWithComma", "\t\t\t\tRoom 1208-09, Research Building", std::nullopt, ""},
                      LineCase{"RegistryIndentedPostcode", "\t\t\t\t    000086", std::nullopt, ""},
                      LineCase{"MarkerOnlyAtTheStart", "00-1D-73\tMaker (hex)", 0x001D73, "Maker (hex)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OuiText, LineEndsDuplicatesAndNoCap) {
    VendorTable table;
    // Four good lines end with CRLF, LF, a lone CR and nothing. The return counts lines read (4),
    // while the table keeps 3 entries because the second 001D73 line does not replace the first.
    EXPECT_EQ(addOuiText("001D73,First\r\n001D73,Second\n00A0DE,Yamaha\rB827EB,Pi", table), 4u);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.lookup("00:1D:73:00:00:01"), "First");
    EXPECT_EQ(table.lookup("00:A0:DE:00:00:01"), "Yamaha");
    EXPECT_EQ(table.lookup("B8:27:EB:00:00:01"), "Pi");

    // Every good line is kept, far past 4097 entries.
    std::string big;
    // 6000 prefixes counting up from 0x100000: entry 4097 is 0x101001 and entry 5999 is 0x10176F,
    // the two looked up below.
    for (uint32_t i = 0; i < 6000; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%06X\tMaker %u\n", 0x100000 + i, i);
        big += line;
    }
    VendorTable large;
    EXPECT_EQ(addOuiText(big, large), 6000u);
    EXPECT_EQ(large.size(), 6000u);
    EXPECT_EQ(large.lookup("10:10:01:00:00:00"), "Maker 4097");
    EXPECT_EQ(large.lookup("10:17:6F:00:00:00"), "Maker 5999");
}

TEST(OuiText, UnsortedPrefixesKeepTheFirstEntry) {
    VendorTable table;
    // Added out of order, with B8:27:EB twice; the first name stays.
    table.add(0xB827EB, "Pi");
    table.add(0x001D73, "First");
    table.add(0xB827EB, "Other");
    // Before it is indexed the table answers by its order of entries.
    EXPECT_EQ(table.lookup("B8:27:EB:00:00:01"), "Pi");
    EXPECT_EQ(table.size(), 2u);
    // Only 00A0DE is new. The returned 3 counts parsed lines, including both 001D73 lines, which
    // leave "First" in place.
    EXPECT_EQ(addOuiText("001D73,Second\n00A0DE,Yamaha\n001D73,Third\n", table), 3u);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.lookup("B8:27:EB:00:00:01"), "Pi");
    EXPECT_EQ(table.lookup("00:1D:73:00:00:01"), "First");
    EXPECT_EQ(table.lookup("00:A0:DE:00:00:01"), "Yamaha");
    // Neighbouring and extreme prefixes find nothing, so only exact prefixes match in the mixed
    // table.
    EXPECT_EQ(table.lookup("00:A0:DF:00:00:01"), "");
    EXPECT_EQ(table.lookup("00:00:00:00:00:00"), "");
    EXPECT_EQ(table.lookup("FF:FF:FF:00:00:00"), "");
}

TEST(VendorTable, Lookup) {
    const VendorTable table = VendorTable::builtIn();
    EXPECT_EQ(table.size(), 49u);
    // The first three colon-separated octets are matched in either case, so a bare three-octet
    // string also works. A shortened octet, dashes, no separators or an empty string find nothing.
    EXPECT_EQ(table.lookup("b8:27:eb:12:34:56"), "RaspberryPi");
    EXPECT_EQ(table.lookup("B8:27:EB"), "RaspberryPi");
    EXPECT_EQ(table.lookup("02:00:00:00:00:01"), "");
    EXPECT_EQ(table.lookup("B8:27:E"), "");
    EXPECT_EQ(table.lookup("B8-27-EB-12-34-56"), "");
    EXPECT_EQ(table.lookup("B827EB123456"), "");
    EXPECT_EQ(table.lookup(""), "");
    EXPECT_EQ(table.lookup("00:00:0C:01:02:03"), "Cisco");
    EXPECT_EQ(table.lookup("52:54:00:12:34:56"), "QEMU/KVM");
    EXPECT_EQ(table.lookup("00:1E:58:00:00:00"), "D-Link");
    EXPECT_EQ(table.lookup("00:50:F2:00:00:00"), "Microsoft");
}

// A folder of its own for each test, removed afterwards.
class VendorSources : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process id and test name and cleared first, with an
    // empty program folder inside.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("nimbrela-vendors-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string program() const { return (dir_ / "program").string(); }
    std::string registry() const { return (dir_ / "registry-oui.txt").string(); }
    std::string missing() const { return (dir_ / "no-such-file").string(); }

    fs::path dir_;
    // Several loads in one test reuse this one field.
    LoadedVendors loaded;
};

TEST_F(VendorSources, OwnFileReplacesTheBuiltInTable) {
    // The own file, with a comment line and CRLF, wins over the registry: the registry's prefix is
    // not found, and the table holds only the own entry.
    write(dir_ / "program" / "oui.txt", "# my makers\r\n00-1D-73\tBuffalo Inc.\r\n");
    write(registry(), "B8-27-EB   (hex)\t\tRaspberry Pi Foundation\n");
    loaded = loadVendorTable(program(), registry());
    EXPECT_EQ(loaded.source, VendorSource::ProgramFolder);
    EXPECT_EQ(loaded.table.lookup("00:1d:73:0a:bb:c4"), "Buffalo Inc.");
    EXPECT_EQ(loaded.table.lookup("B8:27:EB:12:34:56"), "");
    EXPECT_EQ(loaded.table.size(), 1u);
}

TEST_F(VendorSources, OwnFileWithoutEntriesGivesTheBuiltInTable) {
    // An own file that exists but has no entries falls back to the built-in table, not to the
    // registry, though the registry names the same prefix.
    write(dir_ / "program" / "oui.txt", "# nothing yet\n\n");
    write(registry(), "00-1D-73   (hex)\t\tBUFFALO.INC\n");
    loaded = loadVendorTable(program(), registry());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
    EXPECT_EQ(loaded.table.lookup("00:1D:73:00:00:00"), "Buffalo");
}

TEST_F(VendorSources, UnreadableOwnFileGivesTheBuiltInTable) {
    // A folder at the own file's path.
    fs::create_directories(dir_ / "program" / "oui.txt");  // exists, but reading it fails
    write(registry(), "00-1D-73   (hex)\t\tBUFFALO.INC\n");
    loaded = loadVendorTable(program(), registry());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
    EXPECT_EQ(loaded.table.size(), 49u);
    VendorTable table;
    // The entry added before the failed read is gone, so readOuiFile leaves the table empty on
    // ReadError.
    table.add(1, "x");
    EXPECT_EQ(readOuiFile((dir_ / "program" / "oui.txt").string(), table), OuiFileResult::ReadError);
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(VendorSources, RegistryWhenThereIsNoOwnFile) {
    // Registry layout with two header lines, the "(hex)" and "(base 16)" lines and indented
    // address lines. Only the one maker is expected, and the built-in table is not merged in, so
    // B8:27:EB finds nothing.
    write(registry(),
          "OUI/MA-L                                                    Organization\r\n"
          "company_id                                                  Organization\r\n"
          "\r\n"
          "00-1D-73   (hex)\t\tBUFFALO.INC\r\n"
          "001D73     (base 16)\t\tBUFFALO.INC\r\n"
          "\t\t\t\tAKAMONDORI Bldg.,30-20,Ohsu 3-chome\r\n"
          "\t\t\t\tNaka-ku,Nagoya Aichi Pref.  460-8315\r\n"
          "\t\t\t\tJP\r\n");
    loaded = loadVendorTable(program(), registry());
    EXPECT_EQ(loaded.source, VendorSource::SystemRegistry);
    EXPECT_EQ(loaded.table.lookup("00:1D:73:0A:BB:C4"), "BUFFALO.INC");
    EXPECT_EQ(loaded.table.lookup("B8:27:EB:12:34:56"), "");
}

TEST_F(VendorSources, RegistryWithoutEntriesOrMissingGivesTheBuiltInTable) {
    write(registry(), "# empty\n");
    loaded = loadVendorTable(program(), registry());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
    EXPECT_EQ(loaded.table.lookup("b8:27:eb:12:34:56"), "RaspberryPi");
    loaded = loadVendorTable(program(), missing());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
    EXPECT_EQ(loaded.table.lookup("02:00:00:00:00:01"), "");
    // An empty program folder path with a missing registry still gives the built-in table.
    loaded = loadVendorTable("", missing());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
}

TEST_F(VendorSources, EachLoadReadsTheFilesAgain) {
    write(dir_ / "program" / "oui.txt", "001D73,Mine\n");
    loaded = loadVendorTable(program(), missing());
    EXPECT_EQ(loaded.source, VendorSource::ProgramFolder);
    EXPECT_EQ(loaded.table.lookup("00:1D:73:00:00:00"), "Mine");
    // Removing the own file between loads changes the next load's source, so no load reuses the
    // one before.
    fs::remove(dir_ / "program" / "oui.txt");
    loaded = loadVendorTable(program(), missing());
    EXPECT_EQ(loaded.source, VendorSource::BuiltIn);
    EXPECT_EQ(loaded.table.lookup("00:1D:73:00:00:00"), "Buffalo");
}

TEST_F(VendorSources, DeferredTableReadsTheFilesAtItsFirstLookup) {
    // Made while neither file exists: reading waits for the first lookup.
    const VendorTable deferred = VendorTable::deferred(program(), registry());
    // Written after the table was made: the first lookup still sees them, in the same order of sources.
    write(dir_ / "program" / "oui.txt", "001D73,Mine\n");
    write(registry(), "00-1D-73   (hex)\t\tBUFFALO.INC\nB8-27-EB   (hex)\t\tRaspberry Pi Foundation\n");
    EXPECT_EQ(deferred.lookup("00:1D:73:00:00:00"), "Mine");
    // The own file wins, so the registry's second maker is not found.
    EXPECT_EQ(deferred.lookup("B8:27:EB:00:00:00"), "");
    fs::remove(dir_ / "program" / "oui.txt");
    // The file is gone yet the answer stands: the table was read once, at the first lookup.
    EXPECT_EQ(deferred.lookup("00:1D:73:00:00:00"), "Mine");  // read once

    const VendorTable fromRegistry = VendorTable::deferred(program(), registry());
    EXPECT_EQ(fromRegistry.lookup("B8:27:EB:00:00:00"), "Raspberry Pi Foundation");
    VendorTable moved = VendorTable::deferred(program(), missing());
    // A deferred table not yet read can be moved, and the moved-to table still loads the built-in
    // table at its first lookup.
    const VendorTable builtIn = std::move(moved);
    EXPECT_EQ(builtIn.lookup("B8:27:EB:00:00:00"), "RaspberryPi");
    EXPECT_EQ(builtIn.size(), 49u);
}

TEST(SystemRegistry, EveryMakerOfTheInstalledRegistry) {
    // Skipped, not failed, where no registry file exists at kSystemOuiRegistry.
    if (!fs::exists(kSystemOuiRegistry)) GTEST_SKIP() << "no OUI registry installed";
    VendorTable table;
    ASSERT_EQ(readOuiFile(kSystemOuiRegistry, table), OuiFileResult::Read);
    EXPECT_GT(table.size(), 30000u);
    EXPECT_EQ(table.lookup("00:1D:73:00:00:00"), "BUFFALO.INC");
    EXPECT_EQ(table.lookup("B8:27:EB:00:00:00"), "Raspberry Pi Foundation");
    EXPECT_EQ(table.lookup("00:22:72:00:00:00"), "American Micro-Fuel Device Corp.");
    // Address lines above these makers' own lines hold postcodes that read as their OUIs.
    EXPECT_EQ(table.lookup("00:00:00:00:00:00"), "XEROX CORPORATION");
    EXPECT_EQ(table.lookup("30:23:03:00:00:00"), "Belkin International Inc.");
    // The postcode's digits 601850 would read as prefix 60:18:50; the empty answer shows the
    // address line is not taken as a maker.
    EXPECT_EQ(table.lookup("60:18:50:00:00:00"), "");  // "KYOTO  KYOTO  601-8501" is no maker
}

}  // namespace
}  // namespace nimbrela
