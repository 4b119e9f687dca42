// The typed accessors every window reads its settings through, on an
// in-memory store with the ini file's rules.

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "common/SettingsStore.h"
#include "scan/MemorySettings.h"

namespace nimbrela {
namespace {

TEST(SettingNumber, TakesTheLeadingNumberOfTheText) {
    // Leading blanks and a sign are skipped, and the number stops at the first non-digit, so
    // "0x10" is 0 and "1e3" is 1. A fraction rounds half to even: 2.5 gives 2, 3.5 gives 4.
    // Overflow saturates at INT_MAX or INT_MIN.
    const std::pair<const char*, int> cases[] = {
        {"9", 9},
        {"  12", 12},
        {"\t4", 4},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"1.5", 2},
        {"-2.5", -2},
        {"1.49", 1},
        {".5", 0},
        {"0x10", 0},
        {"1e3", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(settingNumber(text), value) << "'" << text << "'";
}

TEST(TypedSettings, NumbersOutsideTheirRangeReadAsTheRowSays) {
    // These read as default 2 with range 0 to 5, and default 9 with range 6 to 16. Missing text
    // and out-of-range values give the default unless NearestLimit clamps them. "abc" reads as 0,
    // which is in range for the first but clamps up to 6 for the second.
    constexpr NumberSetting fallsBack{{"S", "n"}, 2, 0, 5};
    constexpr NumberSetting clamps{{"S", "n"}, 9, 6, 16, OutOfRange::NearestLimit};
    struct Case {
        const char* stored;  // nullptr: not in the store
        const NumberSetting& setting;
        int expected;
    };
    const Case cases[] = {
        {nullptr, fallsBack, 2}, {"5", fallsBack, 5},    {"0", fallsBack, 0},   {"7", fallsBack, 2},
        {"-1", fallsBack, 2},    {"3abc", fallsBack, 3}, {"abc", fallsBack, 0}, {"99999999999", fallsBack, 2},
        {nullptr, clamps, 9},    {"3", clamps, 6},       {"40", clamps, 16},    {"letters", clamps, 6},
        {"12", clamps, 12},
    };
    for (const Case& c : cases) {
        MemorySettings store;
        if (c.stored) store.write("S", "n", c.stored);
        EXPECT_EQ(store.get(c.setting), c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

TEST(TypedSettings, FlagsAreNonZeroNumbers) {
    constexpr FlagSetting on{{"S", "f"}, true};
    constexpr FlagSetting off{{"S", "f"}, false};
    EXPECT_TRUE(MemorySettings().get(on));
    EXPECT_FALSE(MemorySettings().get(off));
    // A stored value overrides the default either way, and non-numeric text reads as 0, which is
    // false.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"2", true}, {"x", false}, {"-1", true}};
    for (const auto& [stored, expected] : cases) {
        MemorySettings store;
        store.write("S", "f", stored);
        EXPECT_EQ(store.get(on), expected) << stored;
        EXPECT_EQ(store.get(off), expected) << stored;
    }
}

TEST(TypedSettings, WritesAsTheFileKeepsThem) {
    MemorySettings store;
    // Numbers are written as decimal text, flags as 1 or 0, and text with its blanks kept.
    // kBandShown[2] lands on Show6, columnShown(7) on Col7, and monitor list parts 0 and 2 on List
    // and List2.
    store.set(settings::kFontSize, 12);
    store.set(settings::kIntervalIndex, -1);
    store.set(settings::kCsvLog, true);
    store.set(settings::kBandShown[2], false);
    store.set(settings::kFilterText, " 電波 ");
    store.set(settings::columnShown(7), false);
    store.set(settings::monitorListPart(0), "a");
    store.set(settings::monitorListPart(2), "c");
    const std::tuple<const char*, const char*, const char*> written[] = {
        {"Settings", "FontSize", "12"}, {"Settings", "IntervalIndex", "-1"}, {"Settings", "CsvLog", "1"},
        {"Settings", "Show6", "0"},     {"Filter", "Text", " 電波 "},        {"Columns", "Col7", "0"},
        {"Monitor", "List", "a"},       {"Monitor", "List2", "c"},
    };
    for (const auto& [section, key, text] : written) EXPECT_EQ(store.stored(section, key), text) << key;
    // Each set is exactly one write, and the list part never set reads as empty.
    EXPECT_EQ(store.writes, 8);
    EXPECT_EQ(store.get(settings::kFilterText), " 電波 ");
    EXPECT_EQ(store.get(settings::monitorListPart(1)), "");
}

}  // namespace
}  // namespace nimbrela
