/*
 * Wraps a LiveSession in a Qt window. The poll timer's timeout polls the client through the
 * session, then copies the session's status text, statistics and history lines into the labels and
 * the list, and redraws the graphs only when that poll took a sample. The drop-down lists set the
 * session's interval and rate scale, and the buttons toggle the roaming test and save its CSV
 * through the dialogs. Places come from liveLayout with text needs measured in the current fonts,
 * at every resize and font change. A close only hides the window and stops the timer until
 * unloadForExit has been called.
 */
#include "live/LiveWindow.h"

#include "ui/QtText.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "live/RealtimeGraphs.h"
#include "live/RoamCsvFile.h"
#include "common/Dialogs.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/ShortenedLabel.h"
#include "ui/Surface.h"

namespace nimbrela {

namespace {

// Labels break lines at LF; the texts are built with CR LF.
QString labelText(const std::string& s) { return toQString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QRect toQRect(const PixelRect& b) { return QRect(b.x, b.y, b.width, b.height); }

// The font the window's places were designed in.
constexpr double kDesignPoints = 9.0;

}  // namespace

LiveWindow::LiveWindow(WlanClient& client, Dialogs& dialogs, const Clock& clock, const LogFolder& logs, QWidget* parent)
    : QWidget(parent, Qt::Window), client_(client), dialogs_(dialogs), clock_(clock), logs_(logs), session_(clock) {
    setWindowTitle(QString::fromUtf8(uiText("live", "リアルタイム接続情報")));
    // The font change this causes reaches changeEvent while statusBox is still null, so it returns
    // early there.
    setFont(windowFont(kDesignPoints));

    controls_.statusBox = new QLabel(this);
    controls_.statusBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    controls_.statusBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without the auto fill, the palette's window colour would not be painted behind the text.
    controls_.statusBox->setAutoFillBackground(true);
    QPalette infoPalette = controls_.statusBox->palette();
    infoPalette.setColor(QPalette::Window, QColor(248, 248, 248));
    controls_.statusBox->setPalette(infoPalette);

    controls_.intervalLabel = new QLabel(QString::fromUtf8(uiText("live", "更新間隔:")), this);
    controls_.intervalChoice = new QComboBox(this);
    controls_.rateScaleLabel = new QLabel(QString::fromUtf8(uiText("live", "速度上限:")), this);
    controls_.rateScaleChoice = new QComboBox(this);
    controls_.graphArea = new Surface(this);

    controls_.roamTestButton = new QPushButton(QString::fromUtf8(uiText("live", kRoamTestStartCaption)), this);
    controls_.roamCsvButton = new QPushButton(QString::fromUtf8(uiText("live", "CSV保存")), this);
    controls_.roamStats = new QLabel(this);
    controls_.roamStats->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.roamHistoryTitle =
        new QLabel(QString::fromUtf8(uiText("live", "ローミング履歴 (時刻/間隔/RSSI前後/瞬断)")), this);
    // A column too narrow for the title on one line gives it more lines.
    controls_.roamHistoryTitle->setWordWrap(true);
    controls_.roamHistory = new QListWidget(this);
    // Each line keeps its own width, so the list scrolls sideways to the end of the longest.
    controls_.roamHistory->setUniformItemSizes(false);
    controls_.roamHistory->setTextElideMode(Qt::ElideNone);

    connect(controls_.roamTestButton, &QPushButton::clicked, this, [this] { onRoamTestClicked(); });
    connect(controls_.roamCsvButton, &QPushButton::clicked, this, [this] { onRoamCsvClicked(); });
    connect(&controls_.pollTimer, &QTimer::timeout, this, [this] { onPollTimeout(); });

    // fillChoices runs before followWindowFont, and followWindowFont needs every control created
    // since it sets their fonts.
    fillChoices();
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
}

LiveWindow::~LiveWindow() = default;

// The items are added before the slots are connected, so the first addItem's change of index runs
// no slot.
void LiveWindow::fillChoices() {
    for (const IntervalChoice& c : intervalChoices())
        controls_.intervalChoice->addItem(QString::fromUtf8(uiText("live", c.label)));
    for (const RateScaleChoice& c : rateScaleChoices())
        controls_.rateScaleChoice->addItem(QString::fromUtf8(uiText("live", c.label)));
    // A choice made in code runs the same slot as the user's.
    connect(controls_.intervalChoice, &QComboBox::currentIndexChanged, this, [this] { onIntervalChanged(); });
    connect(controls_.rateScaleChoice, &QComboBox::currentIndexChanged, this, [this] { onRateScaleChanged(); });
    // This moves the index from 0 to 2 and so runs onIntervalChanged. The rate list is already at
    // 0 and emits nothing, hence the direct setRateScale call.
    controls_.intervalChoice->setCurrentIndex(kDefaultIntervalIndex);
    controls_.rateScaleChoice->setCurrentIndex(0);
    session_.setRateScale(0);
    controls_.roamStats->setText(QString::fromUtf8(uiText("live", kRoamStatsIdle)));
}

void LiveWindow::showLiveView() {
    // Resetting bumps the line revision, so showRoamState rebuilds the list empty. The caption is
    // refreshed because the reset turns the test off.
    session_.showRealtime();
    controls_.roamTestButton->setText(QString::fromUtf8(session_.roamTestCaption()));
    showRoamState();
    showInFront(*this);
    controls_.pollTimer.start(session_.timerPeriodMs());
    // Polls at once rather than leaving the status empty for a whole period.
    updateRealtime();
}

void LiveWindow::unloadForExit() {
    unloading_ = true;
    controls_.pollTimer.stop();
}

void LiveWindow::onIntervalChanged() {
    session_.applyInterval(controls_.intervalChoice->currentIndex());
    // showLiveView also reads timerPeriodMs, so the choice holds for later openings.
    controls_.pollTimer.setInterval(session_.timerPeriodMs());
}

void LiveWindow::onRateScaleChanged() {
    session_.setRateScale(controls_.rateScaleChoice->currentIndex());
    // The scale changes how the existing history is drawn, so the graphs are redrawn without
    // waiting for a sample.
    drawGraphs();
}

void LiveWindow::onPollTimeout() { updateRealtime(); }

void LiveWindow::updateRealtime() {
    const bool sampled = session_.poll(client_);
    showShortened(*controls_.statusBox, labelText(session_.statusText()));
    showRoamState();
    if (sampled) drawGraphs();
}

void LiveWindow::drawGraphs() {
    Canvas& canvas = controls_.graphArea->canvas();
    canvas.setFont(controls_.graphArea->font());
    drawRealtimeGraphs(canvas, session_);
    controls_.graphArea->update();
}

// The statistics label is refreshed at every call, but the list only when the revision moved.
// shownLinesRevision_ starts at all ones, so the first call always rebuilds the list.
void LiveWindow::showRoamState() {
    showShortened(*controls_.roamStats, labelText(session_.roamStatsText()));
    if (session_.roamLinesRevision() == shownLinesRevision_) return;
    shownLinesRevision_ = session_.roamLinesRevision();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(session_.roamLines().size()));
    for (const std::string& line : session_.roamLines()) lines << toQString(line);
    // The whole list is replaced, and updates stay off while it is cleared and refilled.
    controls_.roamHistory->setUpdatesEnabled(false);
    controls_.roamHistory->clear();
    controls_.roamHistory->addItems(lines);
    controls_.roamHistory->setUpdatesEnabled(true);
    // The latest line stays in view.
    if (controls_.roamHistory->count() > 0)
        controls_.roamHistory->scrollToItem(controls_.roamHistory->item(controls_.roamHistory->count() - 1));
}

void LiveWindow::onRoamTestClicked() {
    session_.toggleRoamTest();
    // The caption is read after the toggle, so it names the next action.
    controls_.roamTestButton->setText(QString::fromUtf8(session_.roamTestCaption()));
    showRoamState();
}

void LiveWindow::onRoamCsvClicked() {
    // An empty CSV text means no test ran since the window was opened.
    if (session_.csvText().empty()) {
        dialogs_.message(
            uiText("live", "保存するローミング試験データがありません。\r\n「ローミング試験 開始」で計測してください。"),
            "", MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // The wall-clock time is read at the click; the result carries the path on success and an
    // error text otherwise.
    const RoamCsvSaveResult saved = saveRoamCsv(logs_, session_.csvText(), clock_.wallTime());
    if (saved.ok) {
        dialogs_.message(uiText("live", "CSVを保存しました:\r\n") + saved.path, "", MessageButtons::Ok,
                         MessageIcon::Information);
    } else {
        dialogs_.message(uiText("live", "CSV保存に失敗しました: ") + saved.error, "", MessageButtons::Ok,
                         MessageIcon::Warning);
    }
}

void LiveWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void LiveWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window's own font is set before its controls exist.
    if (event->type() != QEvent::FontChange || !controls_.statusBox) return;
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
    layoutControls();
}

void LiveWindow::followWindowFont() {
    // The status box and the history in the fixed-pitch face, the status a
    // little larger than the window font as designed (9.75 pt to 9 pt).
    const double points = font().pointSizeF();
    // For example, a 12 pt window font gives the status box 13 pt (12 × 9.75 / 9).
    controls_.statusBox->setFont(reportFont(points * 9.75 / kDesignPoints));
    controls_.roamHistory->setFont(reportFont(points));
    QFont bold = font();
    bold.setBold(true);
    controls_.roamHistoryTitle->setFont(bold);
}

LiveTextNeeds LiveWindow::textNeeds() const {
    LiveTextNeeds needs;
    needs.intervalLabelWidth = captionWidth(*controls_.intervalLabel);
    needs.rateLabelWidth = captionWidth(*controls_.rateScaleLabel);
    needs.choiceWidth = std::max(captionWidth(*controls_.intervalChoice), captionWidth(*controls_.rateScaleChoice));
    needs.choiceHeight = std::max({captionHeight(*controls_.intervalChoice), captionHeight(*controls_.rateScaleChoice),
                                   captionHeight(*controls_.intervalLabel), captionHeight(*controls_.rateScaleLabel)});
    // The test button for the longer of its two captions.
    const QFontMetrics button = controls_.roamTestButton->fontMetrics();
    int longer = 0;
    for (const char* caption : {kRoamTestStartCaption, kRoamTestStopCaption})
        longer = std::max(longer, button.horizontalAdvance(QString::fromUtf8(uiText("live", caption))));
    needs.testButtonWidth =
        captionWidth(*controls_.roamTestButton) + longer - button.horizontalAdvance(controls_.roamTestButton->text());
    needs.csvButtonWidth = captionWidth(*controls_.roamCsvButton);
    needs.buttonHeight = std::max(captionHeight(*controls_.roamTestButton), captionHeight(*controls_.roamCsvButton));
    needs.statusHeight = captionHeight(*controls_.statusBox, kStatusTextMostLines);
    needs.statsHeight = captionHeight(*controls_.roamStats, kRoamStatsMostLines);
    // The space the label takes around its text: frame and contents margins, plus its margin on
    // both sides.
    const int titleChrome = controls_.roamHistoryTitle->width() - controls_.roamHistoryTitle->contentsRect().width() +
                            2 * controls_.roamHistoryTitle->margin();
    needs.historyTitleWidth =
        controls_.roamHistoryTitle->fontMetrics().horizontalAdvance(controls_.roamHistoryTitle->text()) + titleChrome +
        2;
    // The function captures this; liveLayout calls it within layoutControls to learn the wrapped
    // title's height for a tried column width.
    needs.historyTitleHeight = [this](int width) { return controls_.roamHistoryTitle->heightForWidth(width); };
    return needs;
}

void LiveWindow::layoutControls() {
    const std::optional<LivePlaces> places = liveLayout(width(), height(), textNeeds());
    // Below the least client size, liveLayout gives nullopt and every control keeps its place.
    if (!places) return;
    const LivePlaces& p = *places;
    controls_.statusBox->setGeometry(toQRect(p.status));
    // Each label filled through showShortened is shown again once it has its new size.
    reshowShortened(*controls_.statusBox);
    controls_.graphArea->setGeometry(toQRect(p.graphs));
    controls_.intervalLabel->setGeometry(toQRect(p.intervalLabel));
    controls_.intervalChoice->setGeometry(toQRect(p.intervalChoice));
    controls_.rateScaleLabel->setGeometry(toQRect(p.rateLabel));
    controls_.rateScaleChoice->setGeometry(toQRect(p.rateChoice));
    controls_.roamTestButton->setGeometry(toQRect(p.testButton));
    controls_.roamCsvButton->setGeometry(toQRect(p.csvButton));
    controls_.roamStats->setGeometry(toQRect(p.stats));
    reshowShortened(*controls_.roamStats);
    controls_.roamHistoryTitle->setGeometry(toQRect(p.historyTitle));
    controls_.roamHistory->setGeometry(toQRect(p.history));
    // The graphs are redrawn for the graph area's new place and size.
    drawGraphs();
}

void LiveWindow::closeEvent(QCloseEvent* event) {
    // After unloadForExit, the close is accepted.
    if (unloading_) {
        controls_.pollTimer.stop();
        event->accept();
        return;
    }
    // The close box only hides: the window and its state stay for the next showLiveView.
    event->ignore();
    controls_.pollTimer.stop();
    hide();
}

}  // namespace nimbrela
