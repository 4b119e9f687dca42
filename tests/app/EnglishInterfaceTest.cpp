// The English interface of the built program: its text outputs on the demo
// environment, with English chosen on the command line or in the settings,
// keep no Japanese text but data; and the translation file keeps every number
// argument and line of its sources. The windows are walked in
// ProgramWindowsTest; the Japanese texts are pinned by the other tests, which
// run without a translator.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <fstream>

#include "support/ProgramRun.h"
#include "support/UntranslatedText.h"

namespace nimbrela {
namespace {

// --lang wins over the setting.
TEST(EnglishInterface, TextOutputsOfTheDemoAreEnglish) {
    testing::ScratchDir scratch;
    {
        std::ofstream ini(scratch.path() / "Nimbrela.ini");
        ini << "[Settings]\nLanguage=en\n";
    }
    const std::string program = testing::builtProgram("app/nimbrela");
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
    for (const auto& run : runs) {
        const testing::ProgramRun r = testing::runProgram(program + " " + run.arguments + setting, scratch);
        ASSERT_FALSE(r.out.empty() && r.err.empty()) << run.arguments;
        const QString left = testing::untranslated(QString::fromStdString(r.out + r.err));
        EXPECT_EQ(left.isEmpty(), run.english) << run.arguments << ":\n" << left.toStdString();
        // The help in English fits a terminal as the Japanese does.
        if (std::string_view(run.arguments).find("--help") != std::string_view::npos) {
            for (const QString& line : QString::fromStdString(r.out).split(QLatin1Char('\n')))
                EXPECT_LE(line.size(), 80) << line.toStdString();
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

}  // namespace
}  // namespace nimbrela
