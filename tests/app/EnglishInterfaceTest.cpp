// The English interface of the built programs, with windows and without: their
// text outputs on the demo environment, with English chosen on the command line
// or in the settings, keep no Japanese text but data; the translation file keeps
// every number argument and line of its sources; and the catalogue the build
// makes of it holds what Qt's lrelease makes of it. The windows are walked in
// ProgramWindowsTest; the Japanese texts are pinned by the other tests, which
// run without a translator.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <fstream>

#include "base/TextCatalogue.h"
#include "support/ProgramRun.h"
#include "support/TrickyTexts.h"
#include "support/UntranslatedText.h"

namespace nimbrela {

std::span<const CatalogueEntry> trickyCatalogue();

namespace {

// --lang wins over the setting.
TEST(EnglishInterface, TextOutputsOfTheDemoAreEnglish) {
    testing::ScratchDir scratch;
    {
        std::ofstream ini(scratch.path() / "Nimbrela.ini");
        ini << "[Settings]\nLanguage=en\n";
    }
    const std::string setting = " --data-dir " + scratch.path().string();
    const struct {
        const char* arguments;
        bool english;
    } runs[] = {
        {"report --source demo --lang en", true},
        {"adapter --source demo --lang en", true},
        {"link --source demo --lang en", true},
        {"scan --source demo --lang en", true},
        {"scan --source demo --count 2 --interval 0", true},  // from the setting
        {"--help --lang en", true},
        {"scan --help --lang en", true},
        {"scan --count many --lang en", true},
        {"adapter --source demo --lang ja", false},
    };
    for (const char* name : {"app/nimbrela", "app/nimbrela-headless"}) {
        const std::string program = testing::builtProgram(name);
        for (const auto& run : runs) {
            const testing::ProgramRun r = testing::runProgram(program + " " + run.arguments + setting, scratch);
            ASSERT_FALSE(r.out.empty() && r.err.empty()) << name << " " << run.arguments;
            const QString left = testing::untranslated(QString::fromStdString(r.out + r.err));
            EXPECT_EQ(left.isEmpty(), run.english) << name << " " << run.arguments << ":\n" << left.toStdString();
            // The help in English fits a terminal as the Japanese does.
            if (std::string_view(run.arguments).find("--help") != std::string_view::npos) {
                for (const QString& line : QString::fromStdString(r.out).split(QLatin1Char('\n')))
                    EXPECT_LE(line.size(), 80) << line.toStdString();
            }
        }
    }
}

// A translation that loses a %1 or a line of its source would show a wrong
// number or run two lines together.
TEST(EnglishTranslationFile, KeepsEveryArgumentAndLineOfItsSources) {
    QFile file(QStringLiteral(NIMBRELA_SOURCE_DIR "/translations/nimbrela_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(ts.contains(QStringLiteral("type=\"unfinished\""))) << "a text waits for its English";
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>\\s*<translation>(.*?)</translation>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    const auto arguments = [](const QString& s) {
        QStringList found;
        for (const auto& m : argument.globalMatch(s)) found << m.captured();
        found.sort();
        return found;
    };
    int messages = 0;
    for (const auto& m : message.globalMatch(ts)) {
        ++messages;
        const QString source = m.captured(1), english = m.captured(2);
        EXPECT_EQ(arguments(source), arguments(english)) << source.toStdString();
        EXPECT_EQ(source.count(QLatin1Char('\n')), english.count(QLatin1Char('\n'))) << source.toStdString();
        EXPECT_FALSE(english.trimmed().isEmpty()) << source.toStdString();
    }
    EXPECT_GT(messages, 0);
}

// What lrelease makes of a .ts file, loaded as the windows once loaded it:
// the number of texts it released and Qt's translator on it.
struct Released {
    int translated = -1;
    QTranslator translator;
};

void release(const char* tsFile, Released& released) {
    testing::ScratchDir scratch;
    const std::string qm = (scratch.path() / "released.qm").string();
    const testing::ProgramRun r =
        testing::runProgram(std::string(NIMBRELA_LRELEASE) + " -nounfinished " + tsFile + " -qm " + qm, scratch);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    static const QRegularExpression generated(QStringLiteral("Generated (\\d+) translation"));
    const QRegularExpressionMatch m = generated.match(QString::fromStdString(r.out + r.err));
    ASSERT_TRUE(m.hasMatch()) << r.out << r.err;
    released.translated = m.captured(1).toInt();
    ASSERT_TRUE(released.translator.load(QString::fromStdString(qm)));
}

QString released(const QTranslator& translator, const char* context, const char* text) {
    return translator.translate(context, text);
}

// Every text lrelease keeps is in the catalogue with the same translation.
TEST(EnglishTranslationFile, CatalogueHoldsWhatLreleaseReleases) {
    Released qt;
    ASSERT_NO_FATAL_FAILURE(release(NIMBRELA_SOURCE_DIR "/translations/nimbrela_en.ts", qt));
    // None is lost: the file has no empty translation (KeepsEveryArgumentAndLineOfItsSources).
    EXPECT_EQ(static_cast<size_t>(qt.translated), englishCatalogue().size());
    for (const CatalogueEntry& entry : englishCatalogue()) {
        EXPECT_EQ(released(qt.translator, entry.context, entry.source), QString::fromUtf8(entry.translation))
            << entry.context << " / " << entry.source;
    }
}

// The hard cases of the format: entities, control characters, unfinished,
// empty, vanished and obsolete translations, plural forms, repeated texts and
// contexts. The catalogue made of the same file answers as support/TrickyTexts.h
// says (TextCatalogue.ReadsEveryCaseOfTheFileAsLreleaseDoes).
TEST(EnglishTranslationFile, LreleaseReadsTheHardCasesAsTheCatalogueDoes) {
    Released qt;
    ASSERT_NO_FATAL_FAILURE(release(NIMBRELA_SOURCE_DIR "/tests/support/TrickyTexts.ts", qt));
    // lrelease counts the empty translation of 空の訳 too, which translates to nothing.
    EXPECT_EQ(static_cast<size_t>(qt.translated), trickyCatalogue().size() + 1);
    for (const testing::TrickyText& t : testing::kTrickyTexts) {
        EXPECT_EQ(released(qt.translator, t.context, t.source), QString::fromUtf8(t.translation ? t.translation : ""))
            << t.context << " / " << t.source;
    }
}

}  // namespace
}  // namespace nimbrela
