#include "wlan/CaseFold.h"

#include <gtest/gtest.h>

namespace nimbrela {
namespace {

struct FoldCase {
    const char* text;
    const char* needle;
    bool found;
};

class CaseFoldFilter : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldFilter, MatchesAcrossCase) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(containsFolded(c.text, c.needle), c.found) << c.text << " / " << c.needle;
}

INSTANTIATE_TEST_SUITE_P(Scripts, CaseFoldFilter,
                         ::testing::Values(FoldCase{"Buffalo Inc.", "FFAL", true}, FoldCase{"anything", "", true},
                                           FoldCase{"ab", "abc", false}, FoldCase{"Buffalo", "falo ", false},
                                           FoldCase{"ＡＰ－ｏｆｆｉｃｅ", "ａｐ", true},    // full-width
                                           FoldCase{"ｏｆｆｉｃｅ", "ＯＦＦＩＣＥ", true},  // full-width both ways
                                           FoldCase{"Ａ", "a", false},                      // full-width is not ASCII
                                           FoldCase{"Café-ÉTAGE", "étage", true},           // Latin-1
                                           FoldCase{"ŁÓDŹ-GUEST", "łódź", true},            // Latin Extended-A
                                           FoldCase{"ΣΠΙΤΙ", "σπίτι", false},               // accents stay apart
                                           FoldCase{"ΚΑΦΕΝΕΙΟ", "καφενειο", true},          // Greek
                                           FoldCase{"ΟΔΟΣ", "οδος", true},                  // final sigma
                                           FoldCase{"ДОМ-WiFi", "дом-wifi", true},          // Cyrillic
                                           FoldCase{"ЁЛКА", "ёлка", true},                  // Cyrillic beyond А..Я
                                           FoldCase{"µ-lab", "μ-LAB", true},                // micro sign is mu
                                           FoldCase{"Ｗｉ\xff-Ｆｉ", "\xff", true},  // malformed bytes still compare
                                           FoldCase{"ﾃｽﾄ", "テスト", false}));       // no width folding of kana

// The filter folds its text once and searches every SSID with one buffer: a
// short text after a long one must not see what the long one left behind.
TEST(CaseFold, OneNeedleSearchesTextAfterText) {
    const FoldedNeedle needle("GUEST");
    EXPECT_TRUE(needle.foundIn("Hotel-Guest-5G"));
    EXPECT_FALSE(needle.foundIn("Gu"));
    EXPECT_FALSE(needle.foundIn(""));
    EXPECT_TRUE(needle.foundIn("ＧＵＥＳＴ-guest"));
    EXPECT_FALSE(needle.foundIn("ＧＵＥＳＴ"));  // full-width is not ASCII
    EXPECT_TRUE(FoldedNeedle("").foundIn("anything"));
}

TEST(CaseFold, LeavesUncasedCharactersAlone) {
    for (char32_t cp : {U'1', U'-', U'ß', U'×', U'ı', U'あ', U'漢', U'ａ', U'ω'}) EXPECT_EQ(foldCase(cp), cp);
    EXPECT_EQ(foldCase(U'Ÿ'), U'ÿ');
    EXPECT_EQ(foldCase(U'Ώ'), U'ώ');
    EXPECT_EQ(foldCase(U'Ӂ'), U'ӂ');
}

}  // namespace
}  // namespace nimbrela
