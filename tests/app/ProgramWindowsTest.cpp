// The whole program on Qt's offscreen platform, as a person would use it:
// the scan window with the real window hub and detail windows on the demo
// environment. Every button that opens another window is pressed, rows are
// clicked with both buttons, and closing the scan window must store the
// settings and take every other window with it. Every window must find
// Japanese glyphs in its fonts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/ProgramWindows.h"
#include "live/LiveWindow.h"
#include "monitor/ChannelViewWindow.h"
#include "monitor/MonitorWindow.h"
#include "scan/ScanWindow.h"
#include "scan/MemorySettings.h"
#include "support/DemoProgram.h"
#include "support/FakeDialogs.h"
#include "support/UntranslatedText.h"
#include "base/TextCatalogue.h"
#include "views/ClientsWindow.h"
#include "views/DetailWindows.h"
#include "views/GroupWindow.h"
#include "views/ReportWindow.h"
#include "views/AdapterWindow.h"
#include "views/IeDetailWindow.h"
#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {
namespace {

class ProgramWindowsTest : public ::testing::Test, protected DemoProgram {
protected:
    ProgramWindowsTest() : DemoProgram(QSize(1400, 800)) {}
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A press on a list row of panel 0 (the 2.4 GHz list), as the mouse would.
    void clickRow(int row, Qt::MouseButton button) {
        const ListMetrics& m = form->metrics();
        const int y = m.headerHeight + m.titleHeight + row * m.rowHeight + m.rowHeight / 2;
        QTest::mousePress(form->controls().listPanels[0], button, {}, QPoint(20, y));
    }
    QWidget* monitorWidget() { return dynamic_cast<QWidget*>(&windows.monitorWindow()); }
    QWidget* liveWidget() { return dynamic_cast<QWidget*>(&windows.liveWindow()); }
    ChannelViewWindow* channelView() { return dynamic_cast<ChannelViewWindow*>(&windows.channelViewWindow()); }
    // The clients window, opened from the scan window's menu as the user opens it.
    ClientsWindow* openClientsFromMenu() {
        for (QAction* menu : form->menuBar()->actions()) {
            if (!menu->menu()) continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == QString::fromUtf8(uiText("scan", "クライアント(&L)"))) item->trigger();
            }
        }
        return dynamic_cast<ClientsWindow*>(&windows.clientsWindow());
    }
};

TEST_F(ProgramWindowsTest, EveryWindowOpensWithContentAndGoesWithTheScanWindow) {
    // Start scanning; two timer ticks fill the list from the demo building.
    QTest::mouseClick(form->controls().startButton, Qt::LeftButton);
    form->onScanTimeout();
    form->onScanTimeout();
    ASSERT_GT(form->table().apList().size(), 5u);
    EXPECT_EQ(form->controls().startButton->text(), QStringLiteral("停止"));

    // Left click: the first 2.4 GHz AP becomes a monitor target.
    clickRow(0, Qt::LeftButton);
    ASSERT_EQ(form->targets().bssids().size(), 1u);
    QTest::mouseClick(form->controls().monitorButton, Qt::LeftButton);
    form->onScanTimeout();
    QWidget* monitor = monitorWidget();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_EQ(static_cast<MonitorWindow*>(monitor)->monitorSlots().targetCount(), 1);

    // The channel view shows the demo's APs of the chosen band, its 320 MHz Wi-Fi 7 link on 6 GHz too.
    QTest::mouseClick(form->controls().channelViewButton, Qt::LeftButton);
    ChannelViewWindow* chart = channelView();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->shownAps().size(), form->table().visibleEntries().size());
    chart->controls().bandChoice->setCurrentIndex(2);
    EXPECT_FALSE(chart->chartRows().empty());
    EXPECT_TRUE(std::any_of(chart->shownAps().begin(), chart->shownAps().end(),
                            [](const BandAp& ap) { return ap.band == Band::Ghz6 && ap.width == 320; }));

    QTest::mouseClick(form->controls().reportButton, Qt::LeftButton);
    ASSERT_NE(details->existingReportWindow(), nullptr);
    EXPECT_TRUE(details->existingReportWindow()->isVisible());
    EXPECT_TRUE(
        details->existingReportWindow()->controls().reportBox->toPlainText().contains(QStringLiteral("診断レポート")));

    QTest::mouseClick(form->controls().adapterInfoButton, Qt::LeftButton);
    ASSERT_NE(details->existingAdapterWindow(), nullptr);
    EXPECT_TRUE(details->existingAdapterWindow()->isVisible());
    EXPECT_TRUE(details->existingAdapterWindow()->controls().adapterBox->toPlainText().contains(
        QString::fromUtf16(DemoService::adapterDescription())));

    QTest::mouseClick(form->controls().liveViewButton, Qt::LeftButton);
    QWidget* realtime = liveWidget();
    ASSERT_NE(realtime, nullptr);
    EXPECT_TRUE(realtime->isVisible());
    EXPECT_FALSE(static_cast<LiveWindow*>(realtime)->controls().statusBox->text().isEmpty());

    // The demo source hears no frames: the clients window says so.
    ClientsWindow* clients = openClientsFromMenu();
    ASSERT_NE(clients, nullptr);
    EXPECT_TRUE(clients->isVisible());
    EXPECT_TRUE(clients->controls().noteLabel->text().contains(QStringLiteral("capture:FILE")));
    EXPECT_EQ(clients->controls().tree->topLevelItemCount(), 0);

    // Right click without grouping: the IE detail of the row.
    const std::string firstBssid = form->targets().bssids().front();
    clickRow(0, Qt::RightButton);
    ASSERT_NE(details->existingIeDetailWindow(), nullptr);
    EXPECT_TRUE(details->existingIeDetailWindow()->isVisible());
    EXPECT_TRUE(details->existingIeDetailWindow()->controls().detailBox->toPlainText().contains(
        QString::fromStdString(firstBssid)));

    // Right click with grouping: the breakdown of the row's group.
    form->controls().groupingBox->setChecked(true);
    clickRow(0, Qt::RightButton);
    ASSERT_NE(details->existingGroupWindow(), nullptr);
    EXPECT_TRUE(details->existingGroupWindow()->isVisible());
    EXPECT_FALSE(details->existingGroupWindow()->members().empty());

    // Every window writes Japanese (kanji, kana and half-width kana) in a face
    // of its own that has the glyphs, so nothing depends on a fallback face
    // or shows as empty boxes.
    LiveWindow* live = static_cast<LiveWindow*>(realtime);
    const std::vector<QWidget*> texts = {form->controls().startButton,
                                         form->controls().listPanels[0],
                                         form->controls().statusLabel,
                                         static_cast<MonitorWindow*>(monitor)->controls().graphModeChoice,
                                         chart->controls().bandLabel,
                                         details->existingGroupWindow(),
                                         details->existingReportWindow()->controls().reportBox,
                                         details->existingAdapterWindow()->controls().adapterBox,
                                         details->existingIeDetailWindow()->controls().detailBox,
                                         live->controls().statusBox,
                                         live->controls().roamHistory};
    for (QWidget* w : texts) {
        const QRawFont raw = QRawFont::fromFont(w->font());
        for (char16_t ch : {u'診', u'ア', u'ｱ', u'ﾀ'})
            EXPECT_TRUE(raw.supportsCharacter(QChar(ch))) << raw.familyName().toStdString();
    }

    // Closing the scan window stores its settings and closes every other window.
    form->close();
    EXPECT_EQ(store.stored("Filter", "Group"), "1");
    EXPECT_NE(store.stored("Monitor", "List"), "<none>");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
    EXPECT_EQ(details->existingGroupWindow(), nullptr);
    EXPECT_EQ(details->existingIeDetailWindow(), nullptr);
}

// English chosen before the first window is made, Japanese again after the last is gone.
struct EnglishChosen {
    EnglishChosen() : installed(installUiLanguage(UiLanguage::English)) {}
    ~EnglishChosen() { installUiLanguage(UiLanguage::Japanese); }
    bool installed;
};

// The same windows made with English chosen before the first of them.
class EnglishProgramWindowsTest : private EnglishChosen, public ProgramWindowsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(installed);
        ProgramWindowsTest::SetUp();
    }
};

// Every window, opened with content, shows no Japanese text but data.
TEST_F(EnglishProgramWindowsTest, NoWindowKeepsAJapaneseText) {
    QTest::mouseClick(form->controls().startButton, Qt::LeftButton);
    form->onScanTimeout();
    form->onScanTimeout();
    clickRow(0, Qt::LeftButton);
    clickRow(0, Qt::RightButton);
    form->controls().groupingBox->setChecked(true);
    clickRow(0, Qt::RightButton);
    for (QAbstractButton* b :
         {form->controls().monitorButton, form->controls().reportButton, form->controls().adapterInfoButton,
          form->controls().liveViewButton, form->controls().surveyButton, form->controls().channelViewButton})
        QTest::mouseClick(b, Qt::LeftButton);
    openClientsFromMenu();
    form->onScanTimeout();

    int windowsSeen = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        ++windowsSeen;
        for (const QString& text : testing::shownTexts(top)) {
            const QString left = testing::untranslated(text);
            EXPECT_TRUE(left.isEmpty()) << top->metaObject()->className() << ": " << left.toStdString();
        }
    }
    EXPECT_GE(windowsSeen, 10);  // scan, monitor, report, adapter, live, IE detail, group, survey, channels, clients
}

// The hub hands the detail windows out and takes them down with the program.
TEST(ProgramWindows, ReachesTheDetailWindows) {
    FakeClipboard clip;
    const FakeClock clock{};
    DetailWindows details(
        clip, clock, [] { return AdapterInfo{}; }, nullptr);
    ProgramWindows hub;
    hub.setDetailWindows(&details);
    hub.reportWindow().showReport({ApEntry{}});
    ASSERT_NE(details.existingReportWindow(), nullptr);
    EXPECT_TRUE(details.existingReportWindow()->isVisible());
    hub.adapterWindow().showAdapter();
    ASSERT_NE(details.existingAdapterWindow(), nullptr);
    hub.closeAll();
    EXPECT_EQ(details.existingReportWindow(), nullptr);
    EXPECT_EQ(details.existingAdapterWindow(), nullptr);
}

}  // namespace
}  // namespace nimbrela
