// The English interface: with English chosen, no window and no text output of
// the demo environment keeps a Japanese text, except data (SSIDs, the demo
// adapter's name), the diagnosis marks the legend explains and the language
// menu's own names. The translation file keeps every number argument and line
// of its sources. The Japanese texts themselves are pinned by the other tests,
// which run without a translator.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

#include "app/ProgramWindows.h"
#include "scan/MemorySettings.h"
#include "scan/ScanWindow.h"
#include "support/FakeDialogs.h"
#include "support/ProgramRun.h"
#include "ui/Translation.h"
#include "views/DetailWindows.h"
#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoApTable.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {
namespace {

bool isJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Texts that are data or names, not interface, in either language.
QStringList dataTexts() {
    QStringList data = {QStringLiteral("言語 / Language"), QStringLiteral("日本語"), QStringLiteral("(ステルス)"),
                        QString::fromUtf16(DemoService::adapterDescription())};
    const auto add = [&data](std::string_view s) {
        if (!s.empty()) data << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    for (const demo::ApSpec& ap : demo::apTable()) {
        add(ap.ssidText.empty() ? ap.ssid : ap.ssidText);
        add(ap.meshId);
        for (const demo::Profile& p : ap.profiles) add(p.ssid);
    }
    // Longest first, so that an SSID inside a longer one goes whole.
    std::sort(data.begin(), data.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const char16_t* mark : {u"弱", u"混", u"率", u"負", u"規", u"鍵", u"帯", u"競"})
        data << QString::fromUtf16(mark);
    return data;
}

// The Japanese left in `text` once the data is taken out; empty when none.
QString untranslated(QString text) {
    static const QStringList data = dataTexts();
    for (const QString& d : data) text.remove(d);
    for (const QChar c : text)
        if (isJapanese(c)) return text;
    return {};
}

// Every text a widget shows: titles, labels, buttons, items, tooltips, menus.
QStringList shownTexts(QWidget* top) {
    QStringList texts = {top->windowTitle()};
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) texts << edit->toPlainText();
        if (auto* menu = qobject_cast<QMenu*>(w)) texts << menu->title();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    for (QAction* action : top->findChildren<QAction*>()) texts << action->text() << action->toolTip();
    return texts;
}

class EnglishInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(installUiLanguage(UiLanguage::English)); }
    void TearDown() override { installUiLanguage(UiLanguage::Japanese); }
};

TEST_F(EnglishInterfaceTest, NoWindowKeepsAJapaneseText) {
    QTemporaryDir dir;
    DemoService service{7};
    WlanClient client{service};
    MemorySettings store;
    const LogFolder logs{dir.filePath("LOG").toStdString()};
    const SystemClock clock{};
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeFileChooser files;
    DetailWindows details(
        clipboard, clock, [&client] { return queryAdapterInfo(client); },
        [&client] { return queryConnection(client); });
    ProgramWindows windows;
    windows.setDetailWindows(&details);
    WindowServices services{&client, &dialogs, &store, &logs, &clock};
    services.files = &files;
    windows.setServices(services);
    {
        ScanWindow form(ScanWindowServices{client, store, logs, windows, dialogs, launcher, clock, ""});
        windows.setScanWindow(&form);
        form.show();
        form.startUp();
        // Every window open, with content: scanning, a monitor target, the
        // detail windows, the live window and the survey.
        QTest::mouseClick(form.cmdStart, Qt::LeftButton);
        form.onScanTimeout();
        form.onScanTimeout();
        const ListMetrics& m = form.metrics();
        const QPoint firstRow(20, m.headerHeight + m.titleHeight + m.rowHeight / 2);
        QTest::mousePress(form.picCol[0], Qt::LeftButton, {}, firstRow);
        QTest::mousePress(form.picCol[0], Qt::RightButton, {}, firstRow);
        form.chkGroup->setChecked(true);
        QTest::mousePress(form.picCol[0], Qt::RightButton, {}, firstRow);
        for (QAbstractButton* b : {form.cmdMonitor, form.cmdDiag, form.cmdAdapter, form.cmdRealtime, form.cmdSurvey})
            QTest::mouseClick(b, Qt::LeftButton);
        form.onScanTimeout();

        int windowsSeen = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            ++windowsSeen;
            for (const QString& text : shownTexts(top)) {
                const QString left = untranslated(text);
                EXPECT_TRUE(left.isEmpty()) << top->metaObject()->className() << ": " << left.toStdString();
            }
        }
        EXPECT_GE(windowsSeen, 8);  // scan, monitor, report, adapter, live, IE detail, group, survey
        windows.closeAll();
    }
}

// The built program, as a user runs it with English chosen on its command
// line or in its settings; --lang wins over the setting.
TEST_F(EnglishInterfaceTest, TextOutputsOfTheDemoAreEnglish) {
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
        const QString left = untranslated(QString::fromStdString(r.out + r.err));
        if (run.english) EXPECT_TRUE(left.isEmpty()) << run.arguments << ":\n" << left.toStdString();
        else EXPECT_FALSE(left.isEmpty()) << run.arguments;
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
