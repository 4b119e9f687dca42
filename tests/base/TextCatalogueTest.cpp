// The text catalogue made from a .ts file: every case of the format read as
// lrelease reads it (EnglishTranslationFile.* hold Qt's translator to the same
// table), lookups that find every text of the program's catalogue, and uiText
// answering from it once English is installed.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/TextCatalogue.h"
#include "support/TrickyTexts.h"

namespace nimbrela {

std::span<const CatalogueEntry> trickyCatalogue();

namespace {

std::string shown(const char* text) { return text ? text : "(untranslated)"; }

TEST(TextCatalogue, ReadsEveryCaseOfTheFileAsLreleaseDoes) {
    size_t translated = 0;
    for (const testing::TrickyText& t : testing::kTrickyTexts) {
        EXPECT_EQ(shown(findInCatalogue(trickyCatalogue(), t.context, t.source)), shown(t.translation))
            << t.context << " / " << t.source;
        if (t.translation) ++translated;
    }
    EXPECT_EQ(trickyCatalogue().size(), translated);
}

// The lookup is a binary search: the table must be sorted as strcmp sorts and
// hold each text once, and then every text of it is found again.
TEST(TextCatalogue, FindsEveryTextOfItsTable) {
    for (const auto catalogue : {englishCatalogue(), trickyCatalogue()}) {
        ASSERT_FALSE(catalogue.empty());
        std::set<std::pair<std::string, std::string>> keys;
        for (const CatalogueEntry& entry : catalogue) {
            EXPECT_TRUE(keys.emplace(entry.context, entry.source).second) << entry.source;
            EXPECT_EQ(findInCatalogue(catalogue, entry.context, entry.source), entry.translation) << entry.source;
        }
        for (size_t i = 1; i < catalogue.size(); ++i) {
            const int byContext = std::strcmp(catalogue[i - 1].context, catalogue[i].context);
            EXPECT_TRUE(byContext < 0 ||
                        (byContext == 0 && std::strcmp(catalogue[i - 1].source, catalogue[i].source) < 0))
                << catalogue[i].source;
        }
        EXPECT_EQ(findInCatalogue(catalogue, "", ""), nullptr);
        EXPECT_EQ(findInCatalogue(catalogue, "\x7f", "no such text"), nullptr);
    }
}

TEST(TextCatalogue, InstalledEnglishAnswersThroughUiText) {
    const CatalogueEntry& entry = englishCatalogue().front();
    ASSERT_TRUE(installUiLanguage(UiLanguage::English));
    EXPECT_STREQ(uiText(entry.context, entry.source), entry.translation);
    EXPECT_STREQ(uiText("app", "訳のない文"), "訳のない文");
    ASSERT_TRUE(installUiLanguage(UiLanguage::Japanese));
    EXPECT_STREQ(uiText(entry.context, entry.source), entry.source);
}

}  // namespace
}  // namespace nimbrela
