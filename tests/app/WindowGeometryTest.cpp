// Every window of the program, opened as a person would on the demo
// environment in Japanese and in English, laid out at its designed size and
// at the size it opens at, at 6 to 16 pt: no text leaves its cell or the
// window, and no two texts lie over each other. The screen is 1366 x 768 (see
// CMakeLists.txt).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cstdlib>
#include <functional>

#include "live/LiveWindow.h"
#include "monitor/ChannelViewWindow.h"
#include "monitor/MonitorWindow.h"
#include "support/DemoProgram.h"
#include "support/TextLayout.h"
#include "ui/Fonts.h"
#include "ui/ShortenedLabel.h"
#include "base/TextCatalogue.h"
#include "views/AdapterWindow.h"
#include "views/DetailWindows.h"
#include "views/GroupWindow.h"
#include "views/IeDetailWindow.h"
#include "views/ReportWindow.h"

namespace nimbrela {
namespace {

// The whole program on the demo building, scanned twice.
class Program : public DemoProgram {
public:
    Program() {
        form->onStartClicked();
        form->onScanTimeout();
        form->onScanTimeout();
    }
};

// Opens one window in the program and gives it.
using Opener = std::function<QWidget*(Program&)>;

struct WindowCase {
    const char* name;
    Opener open;
    QSize design;  // the client size the window was designed at
    std::vector<int> points{6, 9, 16};
    std::vector<UiLanguage> languages{UiLanguage::Japanese, UiLanguage::English};
};

const std::vector<int> kEveryFontSize{6, 9, 14, 16};

// Every AP a target; the first drops out once, so its row, its graph and the
// event log show it (the next scan brings it back, with one more event).
QWidget* openMonitor(Program& p) {
    p.form->onSelectAllClicked();
    p.form->onScanTimeout();
    auto* monitor = dynamic_cast<MonitorWindow*>(&p.windows.monitorWindow());
    std::vector<MonitorTargetSample> samples;
    for (int k = 0; k < monitor->monitorSlots().targetCount(); ++k) {
        const MonitorSlot& s = monitor->monitorSlots().slot(k);
        samples.push_back({s.bssid, s.ssid, s.ch, s.rssi, k != 0, s.width, s.band});
    }
    monitor->refreshTargets(samples);
    return monitor;
}

// The monitor in its second and third graph modes: the overlay with its legend, the channel chart.
QWidget* openMonitorOverlay(Program& p) {
    auto* monitor = dynamic_cast<MonitorWindow*>(openMonitor(p));
    monitor->controls().graphModeChoice->setCurrentIndex(kOverlay);
    return monitor;
}

QWidget* openMonitorChart(Program& p) {
    auto* monitor = dynamic_cast<MonitorWindow*>(openMonitor(p));
    monitor->controls().graphModeChoice->setCurrentIndex(kChannelOccupancy);
    return monitor;
}

QWidget* openGroup(Program& p) {
    p.form->controls().groupingBox->setChecked(true);
    for (int i = 0; i < static_cast<int>(p.form->table().apList().size()); ++i) {
        const std::vector<GroupMember> members = p.form->table().groupMembers(i);
        if (members.size() < 2) continue;
        p.windows.groupWindow().showGroup(p.form->table().entry(i).bssid.text(), members);
        break;
    }
    return p.details->existingGroupWindow();
}

QWidget* openReport(Program& p) {
    p.form->onReportClicked();
    return p.details->existingReportWindow();
}

QWidget* openLive(Program& p) {
    p.form->controls().liveViewButton->click();
    return dynamic_cast<QWidget*>(&p.windows.liveWindow());
}

QWidget* openAdapter(Program& p) {
    p.form->controls().adapterInfoButton->click();
    return p.details->existingAdapterWindow();
}

QWidget* openIeDetail(Program& p) {
    const ApEntry& e = p.form->table().entry(0);
    p.windows.ieDetailWindow().showIeDetail(e.ssid, e.bssid.text(), e.channel, e.band, e.phy, e.ieCap, e.rsnSuites,
                                            e.elementCheck);
    return p.details->existingIeDetailWindow();
}

QWidget* openChannelView(Program& p) {
    p.form->controls().channelViewButton->click();
    return dynamic_cast<QWidget*>(&p.windows.channelViewWindow());
}

QWidget* openSurvey(Program& p) {
    p.form->controls().surveyButton->click();
    return dynamic_cast<QWidget*>(&p.windows.surveyWindow());
}

const WindowCase kWindows[] = {
    {"scan", [](Program& p) -> QWidget* { return p.form.get(); }, {1024, 560}, kEveryFontSize},
    {"monitor", openMonitor, {560, 480}, kEveryFontSize},
    {"monitor_overlay", openMonitorOverlay, {560, 480}, kEveryFontSize},
    {"monitor_chart", openMonitorChart, {560, 480}, kEveryFontSize},
    {"group", openGroup, {600, 280}},
    {"report", openReport, {560, 400}, kEveryFontSize},
    {"live", openLive, {680, 440}, kEveryFontSize},
    {"adapter", openAdapter, {600, 360}},
    {"ie_detail", openIeDetail, {480, 340}},
    {"survey", openSurvey, {1120, 720}},
    {"channel_view", openChannelView, {720, 360}, kEveryFontSize},
};

enum class Size { Design, Default };

struct GeometryCase {
    const WindowCase* window;
    Size size;
    int points;
    UiLanguage language;
};

std::string caseName(const GeometryCase& c) {
    return std::string(c.window->name) + (c.size == Size::Design ? "_design_" : "_default_") +
           std::to_string(c.points) + "pt" + (c.language == UiLanguage::Japanese ? "_ja" : "_en");
}
std::string testName(const ::testing::TestParamInfo<GeometryCase>& info) { return caseName(info.param); }
// Test listings name the case, not its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << caseName(c); }

std::vector<GeometryCase> allCases() {
    std::vector<GeometryCase> out;
    for (const WindowCase& w : kWindows)
        for (Size s : {Size::Design, Size::Default})
            for (int points : w.points)
                for (UiLanguage language : w.languages) out.push_back({&w, s, points, language});
    return out;
}

// The scan window's list follows its font buttons; every other window the
// font it is given.
void applyFontSize(Program& p, QWidget* window, int points) {
    if (window == p.form.get()) {
        while (p.form->fontSize() < points) p.form->onFontClicked(1);
        while (p.form->fontSize() > points) p.form->onFontClicked(0);
        return;
    }
    window->setFont(windowFont(points));
}

// A window opens inside the screen's available area and, where the screen
// leaves room below them, not over the scan window's controls.
void expectOpenedInsideTheScreenBesideTheControls(Program& p, const QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    if (&window == p.form.get()) return;
    const QRect scan = p.form->frameGeometry();
    const int controlsBottom = p.form->controls().listPanels[0]->mapToGlobal(QPoint(0, 0)).y();
    const QRect controls(scan.left(), scan.top(), scan.width(), controlsBottom - scan.top());
    if (frame.height() <= available.bottom() + 1 - controlsBottom) EXPECT_FALSE(frame.intersects(controls));
}

// The interface language chosen before the program's windows are made,
// Japanese again after they are gone.
struct LanguageChosen {
    explicit LanguageChosen(UiLanguage language) : installed(installUiLanguage(language)) {}
    ~LanguageChosen() { installUiLanguage(UiLanguage::Japanese); }
    bool installed;
};

class WindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WindowGeometry, TextsStayInTheirCellsAndApart) {
    const GeometryCase& c = GetParam();
    const LanguageChosen language(c.language);
    ASSERT_TRUE(language.installed);
    Program program;
    QWidget* window = c.window->open(program);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    applyFontSize(program, window, c.points);
    if (c.size == Size::Design) {
        int extra = 0;
        if (auto* main = qobject_cast<QMainWindow*>(window)) extra = main->menuBar()->sizeHint().height();
        window->resize(c.window->design + QSize(0, extra));
    }
    QApplication::processEvents();
    // The lists as a running scan leaves them: repainted where rows changed.
    program.form->onScanTimeout();
    QApplication::processEvents();

    if (c.size == Size::Default) expectOpenedInsideTheScreenBesideTheControls(program, *window);

    // Drawings are made at the screen's pixel density, so they are sharp.
    for (const Surface* s : window->findChildren<Surface*>())
        if (s->isVisibleTo(window)) EXPECT_EQ(s->shownCanvas().pixelRatio(), window->devicePixelRatioF());

    const std::vector<PlacedText> texts = windowTexts(*window);
    EXPECT_FALSE(texts.empty());
    // For a look by eye (e.g. under xvfb-run on the xcb platform): every case as a picture.
    if (const char* folder = std::getenv("NIMBRELA_WINDOW_PICTURES"))
        window->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromStdString(caseName(c)) +
                            QStringLiteral(".png"));

    const std::vector<std::string> faults = textLayoutFaults(*window, texts);
    std::string first;  // the first few are enough to see what is wrong
    for (size_t i = 0; i < faults.size() && i < 12; ++i) first += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults at " << window->width() << "x" << window->height()
                                << ", the first:\n"
                                << first;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowGeometry, ::testing::ValuesIn(allCases()), testName);

// The live window in a font above its design font opens larger in
// proportion, so its status lines are whole on a laptop screen; at the design
// font it opens as designed. The font may come before or after it opens.
TEST(LiveWindowSize, OpensLargerInALargerFontWithItsStatusLinesWhole) {
    struct Case {
        int points;
        bool fontFirst;
        UiLanguage language;
    };
    const std::vector<Case> cases = {
        {9, true, UiLanguage::Japanese}, {14, true, UiLanguage::Japanese}, {14, false, UiLanguage::Japanese},
        {14, true, UiLanguage::English}, {16, false, UiLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt, font " + (c.fontFirst ? "first" : "after opening") +
                     (c.language == UiLanguage::Japanese ? ", ja" : ", en"));
        const LanguageChosen language(c.language);
        ASSERT_TRUE(language.installed);
        Program program;
        auto& live = dynamic_cast<LiveWindow&>(program.windows.liveWindow());
        if (c.fontFirst) live.setFont(windowFont(c.points));
        program.form->controls().liveViewButton->click();
        if (!c.fontFirst) live.setFont(windowFont(c.points));
        QApplication::processEvents();

        if (c.points == 9) EXPECT_EQ(live.size(), QSize(680, 440));
        EXPECT_TRUE(live.screen()->availableGeometry().contains(live.frameGeometry()));
        if (c.points == 16) continue;  // the laptop's height holds it back: lines may be shortened
        EXPECT_EQ(live.controls().statusBox->text().toStdString(), wholeText(*live.controls().statusBox).toStdString())
            << live.width() << "x" << live.height();
    }
}

}  // namespace
}  // namespace nimbrela
