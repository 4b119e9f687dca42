// The text exposition format: escaping, numbers and the family layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "metrics/Exposition.h"

namespace nimbrela {
namespace {

// name only labels the instantiated test; value is the raw label value and written the exact text
// it must turn into.
struct EscapeCase {
    const char* name;
    std::string value;
    std::string written;
};

class LabelValueEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(LabelValueEscaping, WritesWhatTheFormatReadsBack) {
    std::string out;
    appendLabelValue(out, GetParam().value);
    EXPECT_EQ(out, GetParam().written);
}

// The lambda turns each case's name into the test's suffix, so a failure shows which case broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelValueEscaping,
    testing::Values(EscapeCase{"Plain", "Nimbrela-Office", "Nimbrela-Office"}, EscapeCase{"Empty", "", ""},
                    EscapeCase{"Backslash", "a\\b", "a\\\\b"}, EscapeCase{"Quote", "say \"hi\"", "say \\\"hi\\\""},
                    EscapeCase{"LineFeed", "two\nlines", "two\\nlines"},
                    EscapeCase{"AllThreeAtTheEnds", "\\\"\n", "\\\\\\\"\\n"},
                    EscapeCase{"Japanese", "会議室-2F", "会議室-2F"},
                    EscapeCase{"JapaneseWithQuote", "カフェ\"ネコ\"", "カフェ\\\"ネコ\\\""},
                    // Other characters pass as they are; the format only escapes three.
                    EscapeCase{"TabAndBraces", "a\tb{c}=,", "a\tb{c}=,"},
                    // Broken UTF-8 never reaches the scrape.
                    EscapeCase{"LoneContinuationByte",
                               std::string("ab\x80"
                                           "c"),
                               "ab\xEF\xBF\xBD"
                               "c"},
                    EscapeCase{"CutSequence", std::string("x\xE4\xBC"), "x\xEF\xBF\xBD\xEF\xBF\xBD"},
                    EscapeCase{"BrokenWithQuote", std::string("\xFF\""), "\xEF\xBF\xBD\\\""}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Help text keeps its double quotes as they are; only backslash and line feed are escaped, whereas
// label values also escape the quote.
TEST(Exposition, HelpTextEscapesBackslashAndLineFeedOnly) {
    std::string out;
    appendHelpText(out, "a \\ b \"c\"\nd");
    EXPECT_EQ(out, "a \\\\ b \"c\"\\nd");
}

TEST(Exposition, NumbersAreShortestAndLocaleFree) {
    const auto text = [](double value) {
        std::string out;
        appendSampleValue(out, value);
        return out;
    };
    EXPECT_EQ(text(0.0), "0");
    EXPECT_EQ(text(-72.0), "-72");
    // A whole number above the 32-bit range is still written in full, without an exponent or a
    // trailing ".0".
    EXPECT_EQ(text(4294967298.0), "4294967298");
    EXPECT_EQ(text(0.6), "0.6");
    EXPECT_EQ(text(-55.0), "-55");
    EXPECT_EQ(text(1765591234.25), "1765591234.25");
    EXPECT_EQ(text(0.000125), "0.000125");
    // Values that are not finite use the format's own spellings: NaN, +Inf and -Inf.
    EXPECT_EQ(text(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(text(std::numeric_limits<double>::infinity()), "+Inf");
    EXPECT_EQ(text(-std::numeric_limits<double>::infinity()), "-Inf");
}

// A family's HELP and TYPE lines are written just before its first sample, so a family never
// sampled leaves no trace, and later samples add no second header.
TEST(Exposition, FamilyHeaderComesWithItsFirstSampleOnly) {
    std::string out;
    ExpositionWriter w(out);
    w.family("nimbrela_empty", MetricType::Gauge, "Never sampled.");
    w.family("nimbrela_things_total", MetricType::Counter, "Things.\nCounted.");
    // An empty label string writes the bare metric name with no braces.
    w.sample("", 3.0);
    w.family("nimbrela_level", MetricType::Gauge, "Level.");
    std::string labels;
    appendLabel(labels, "sensor", "floor-1");
    appendLabel(labels, "ssid", "a\"b");
    w.sample(labels, 0.5);
    // This overload adds one more label after the given ones, inside the same pair of braces.
    w.sample(labels, "mark", "弱", 1.0);
    EXPECT_EQ(out,
              "# HELP nimbrela_things_total Things.\\nCounted.\n"
              "# TYPE nimbrela_things_total counter\n"
              "nimbrela_things_total 3\n"
              "# HELP nimbrela_level Level.\n"
              "# TYPE nimbrela_level gauge\n"
              "nimbrela_level{sensor=\"floor-1\",ssid=\"a\\\"b\"} 0.5\n"
              "nimbrela_level{sensor=\"floor-1\",ssid=\"a\\\"b\",mark=\"弱\"} 1\n");
}

}  // namespace
}  // namespace nimbrela
