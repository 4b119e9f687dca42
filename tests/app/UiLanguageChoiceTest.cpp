// Which language the program speaks, and the numbers put into its texts.

#include <gtest/gtest.h>

#include <fstream>

#include "app/UiLanguageChoice.h"
#include "support/ProgramRun.h"
#include "base/UiText.h"

namespace nimbrela {
namespace {

// Each case runs chooseUiLanguage on an argument list, and the cases show the order it follows. A
// --lang option wins, whether written as "--lang en" or "--lang=en". Without one, the Language key
// of Nimbrela.ini in the --data-dir directory decides, and Japanese is the fallback. So "--lang
// ja" overrides the file's en, and an unknown code such as fr gives Japanese rather than the
// file's choice.
TEST(UiLanguageChoice, CommandLineBeforeSettingBeforeJapanese) {
    // withEnglish gets an ini naming English; empty holds no ini, so nothing is found there.
    testing::ScratchDir withEnglish, empty;
    {
        // The stream is closed at the end of this inner block, so the file is flushed and complete
        // before chooseUiLanguage reads it.
        std::ofstream ini(withEnglish.path() / "Nimbrela.ini");
        ini << "[Settings]\nLanguage=en\n";
    }
    const std::string english = withEnglish.path().string(), none = empty.path().string();
    const struct {
        std::vector<std::string> args;
        UiLanguage expected;
    } cases[] = {
        {{"scan", "--lang", "en", "--data-dir", none}, UiLanguage::English},
        {{"scan", "--lang=en", "--data-dir", none}, UiLanguage::English},
        {{"--data-dir", english}, UiLanguage::English},
        {{"--data-dir=" + english}, UiLanguage::English},
        {{"--data-dir", english, "--lang", "ja"}, UiLanguage::Japanese},
        {{"--data-dir", none}, UiLanguage::Japanese},
        {{"--data-dir", english, "--lang", "fr"}, UiLanguage::Japanese},  // the parser says what is wrong
    };
    for (const auto& c : cases) {
        std::string line;
        // The arguments joined by spaces label a failing case in the test output.
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(chooseUiLanguage(c.args, "/usr/bin/nimbrela"), c.expected) << line;
    }
}

// withArgs puts the Nth argument (counting from 1) where %N stands, as often as it appears. A %
// not followed by the number of a given argument stays as written, and text put in from an
// argument is not scanned again.
TEST(UiText, ArgumentsGoWhereThePatternPutsThem) {
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"全選択: %1件を追加 (計%2件)", {"3", "5"}, "全選択: 3件を追加 (計5件)"},
        {"%2 of %1", {"a", "b"}, "b of a"},
        {"合格 %1%", {"97.5"}, "合格 97.5%"},
        {"%1 %1", {"x"}, "x x"},
        {"100% %3", {"a"}, "100% %3"},  // no such argument: left as written
        {"%1", {"%2"}, "%2"},           // an argument is not read again
    };
    for (const auto& c : cases) {
        std::string out;
        // withArgs is given a braced list, so one-argument cases pass exactly one and every other
        // case passes the first two.
        switch (c.args.size()) {
        case 1: out = withArgs(c.pattern, {c.args[0]}); break;
        default: out = withArgs(c.pattern, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
}

// uiText gives back the source text unchanged here. uiLanguageFromCode knows the lower-case codes
// "en" and "ja" and gives nullopt for "EN".
TEST(UiText, WithoutATranslatorEveryTextIsAsWritten) {
    const char* text = "開始";
    EXPECT_EQ(uiText("scan", text), text);
    EXPECT_EQ(uiLanguageFromCode("en"), UiLanguage::English);
    EXPECT_EQ(uiLanguageFromCode("ja"), UiLanguage::Japanese);
    EXPECT_EQ(uiLanguageFromCode("EN"), std::nullopt);
}

}  // namespace
}  // namespace nimbrela
