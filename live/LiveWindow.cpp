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
    setFont(windowFont(kDesignPoints));

    statusBox = new QLabel(this);
    statusBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    statusBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusBox->setAutoFillBackground(true);
    QPalette infoPalette = statusBox->palette();
    infoPalette.setColor(QPalette::Window, QColor(248, 248, 248));
    statusBox->setPalette(infoPalette);

    intervalLabel = new QLabel(QString::fromUtf8(uiText("live", "更新間隔:")), this);
    intervalChoice = new QComboBox(this);
    rateScaleLabel = new QLabel(QString::fromUtf8(uiText("live", "速度上限:")), this);
    rateScaleChoice = new QComboBox(this);
    graphArea = new Surface(this);

    roamTestButton = new QPushButton(QString::fromUtf8(uiText("live", kRoamTestStartCaption)), this);
    roamCsvButton = new QPushButton(QString::fromUtf8(uiText("live", "CSV保存")), this);
    roamStats = new QLabel(this);
    roamStats->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    roamHistoryTitle = new QLabel(QString::fromUtf8(uiText("live", "ローミング履歴 (時刻/間隔/RSSI前後/瞬断)")), this);
    // A column too narrow for the title on one line gives it more lines.
    roamHistoryTitle->setWordWrap(true);
    roamHistory = new QListWidget(this);
    // Each line keeps its own width, so the list scrolls sideways to the end of the longest.
    roamHistory->setUniformItemSizes(false);
    roamHistory->setTextElideMode(Qt::ElideNone);

    connect(roamTestButton, &QPushButton::clicked, this, [this] { onRoamTestClicked(); });
    connect(roamCsvButton, &QPushButton::clicked, this, [this] { onRoamCsvClicked(); });
    connect(&pollTimer, &QTimer::timeout, this, [this] { onPollTimeout(); });

    fillChoices();
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::fillChoices() {
    for (const IntervalChoice& c : intervalChoices()) intervalChoice->addItem(QString::fromUtf8(uiText("live", c.label)));
    for (const RateScaleChoice& c : rateScaleChoices()) rateScaleChoice->addItem(QString::fromUtf8(uiText("live", c.label)));
    // A choice made in code runs the same slot as the user's.
    connect(intervalChoice, &QComboBox::currentIndexChanged, this, [this] { onIntervalChanged(); });
    connect(rateScaleChoice, &QComboBox::currentIndexChanged, this, [this] { onRateScaleChanged(); });
    intervalChoice->setCurrentIndex(kDefaultIntervalIndex);
    rateScaleChoice->setCurrentIndex(0);
    session_.setRateScale(0);
    roamStats->setText(QString::fromUtf8(uiText("live", kRoamStatIdle)));
}

void LiveWindow::showLiveView() {
    session_.showRealtime();
    roamTestButton->setText(QString::fromUtf8(session_.roamTestCaption()));
    showRoamState();
    showInFront(*this);
    pollTimer.start(session_.timerPeriodMs());
    updateRealtime();
}

void LiveWindow::unloadForExit() {
    unloading_ = true;
    pollTimer.stop();
}

void LiveWindow::onIntervalChanged() {
    session_.applyInterval(intervalChoice->currentIndex());
    pollTimer.setInterval(session_.timerPeriodMs());
}

void LiveWindow::onRateScaleChanged() {
    session_.setRateScale(rateScaleChoice->currentIndex());
    drawGraphs();
}

void LiveWindow::onPollTimeout() { updateRealtime(); }

void LiveWindow::updateRealtime() {
    const bool sampled = session_.poll(client_);
    showShortened(*statusBox, labelText(session_.statusText()));
    showRoamState();
    if (sampled) drawGraphs();
}

void LiveWindow::drawGraphs() {
    Canvas& canvas = graphArea->canvas();
    canvas.setFont(graphArea->font());
    drawRealtimeGraphs(canvas, session_);
    graphArea->update();
}

void LiveWindow::showRoamState() {
    showShortened(*roamStats, labelText(session_.roamStatText()));
    if (session_.roamLinesRevision() == shownLinesRevision_) return;
    shownLinesRevision_ = session_.roamLinesRevision();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(session_.roamLines().size()));
    for (const std::string& line : session_.roamLines()) lines << toQString(line);
    roamHistory->setUpdatesEnabled(false);
    roamHistory->clear();
    roamHistory->addItems(lines);
    roamHistory->setUpdatesEnabled(true);
    // The latest line stays in view.
    if (roamHistory->count() > 0) roamHistory->scrollToItem(roamHistory->item(roamHistory->count() - 1));
}

void LiveWindow::onRoamTestClicked() {
    session_.toggleRoamTest();
    roamTestButton->setText(QString::fromUtf8(session_.roamTestCaption()));
    showRoamState();
}

void LiveWindow::onRoamCsvClicked() {
    if (session_.csvText().empty()) {
        dialogs_.message(
            uiText("live", "保存するローミング試験データがありません。\r\n「ローミング試験 開始」で計測してください。"),
            "", MessageButtons::Ok, MessageIcon::Information);
        return;
    }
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
    if (event->type() != QEvent::FontChange || !statusBox) return;
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
    layoutControls();
}

void LiveWindow::followWindowFont() {
    // The status box and the history in the fixed-pitch face, the status a
    // little larger than the window font as designed (9.75 pt to 9 pt).
    const double points = font().pointSizeF();
    statusBox->setFont(reportFont(points * 9.75 / kDesignPoints));
    roamHistory->setFont(reportFont(points));
    QFont bold = font();
    bold.setBold(true);
    roamHistoryTitle->setFont(bold);
}

LiveTextNeeds LiveWindow::textNeeds() const {
    LiveTextNeeds needs;
    needs.intervalLabelWidth = captionWidth(*intervalLabel);
    needs.rateLabelWidth = captionWidth(*rateScaleLabel);
    needs.choiceWidth = std::max(captionWidth(*intervalChoice), captionWidth(*rateScaleChoice));
    needs.choiceHeight = std::max({captionHeight(*intervalChoice), captionHeight(*rateScaleChoice), captionHeight(*intervalLabel),
                                   captionHeight(*rateScaleLabel)});
    // The test button for the longer of its two captions.
    const QFontMetrics button = roamTestButton->fontMetrics();
    int longer = 0;
    for (const char* caption : {kRoamTestStartCaption, kRoamTestStopCaption})
        longer = std::max(longer, button.horizontalAdvance(QString::fromUtf8(uiText("live", caption))));
    needs.testButtonWidth = captionWidth(*roamTestButton) + longer - button.horizontalAdvance(roamTestButton->text());
    needs.csvButtonWidth = captionWidth(*roamCsvButton);
    needs.buttonHeight = std::max(captionHeight(*roamTestButton), captionHeight(*roamCsvButton));
    needs.statusHeight = captionHeight(*statusBox, kStatusTextMostLines);
    needs.statsHeight = captionHeight(*roamStats, kRoamStatMostLines);
    const int titleChrome = roamHistoryTitle->width() - roamHistoryTitle->contentsRect().width() + 2 * roamHistoryTitle->margin();
    needs.historyTitleWidth = roamHistoryTitle->fontMetrics().horizontalAdvance(roamHistoryTitle->text()) + titleChrome + 2;
    needs.historyTitleHeight = [this](int width) { return roamHistoryTitle->heightForWidth(width); };
    return needs;
}

void LiveWindow::layoutControls() {
    const std::optional<LivePlaces> places = liveLayout(width(), height(), textNeeds());
    if (!places) return;
    const LivePlaces& p = *places;
    statusBox->setGeometry(toQRect(p.status));
    reshowShortened(*statusBox);
    graphArea->setGeometry(toQRect(p.graphs));
    intervalLabel->setGeometry(toQRect(p.intervalLabel));
    intervalChoice->setGeometry(toQRect(p.intervalChoice));
    rateScaleLabel->setGeometry(toQRect(p.rateLabel));
    rateScaleChoice->setGeometry(toQRect(p.rateChoice));
    roamTestButton->setGeometry(toQRect(p.testButton));
    roamCsvButton->setGeometry(toQRect(p.csvButton));
    roamStats->setGeometry(toQRect(p.stats));
    reshowShortened(*roamStats);
    roamHistoryTitle->setGeometry(toQRect(p.historyTitle));
    roamHistory->setGeometry(toQRect(p.history));
    drawGraphs();
}

void LiveWindow::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        pollTimer.stop();
        event->accept();
        return;
    }
    // The close box only hides: the window and its state stay for the next showLiveView.
    event->ignore();
    pollTimer.stop();
    hide();
}

}  // namespace nimbrela
