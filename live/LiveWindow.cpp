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

    lblRtInfo = new QLabel(this);
    lblRtInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblRtInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRtInfo->setAutoFillBackground(true);
    QPalette infoPalette = lblRtInfo->palette();
    infoPalette.setColor(QPalette::Window, QColor(248, 248, 248));
    lblRtInfo->setPalette(infoPalette);

    lblInterval = new QLabel(QString::fromUtf8(uiText("live", "更新間隔:")), this);
    cboInterval = new QComboBox(this);
    lblRateMax = new QLabel(QString::fromUtf8(uiText("live", "速度上限:")), this);
    cboRateMax = new QComboBox(this);
    picRt = new Surface(this);

    cmdRoamTest = new QPushButton(QString::fromUtf8(uiText("live", kRoamTestStartCaption)), this);
    cmdRoamCsv = new QPushButton(QString::fromUtf8(uiText("live", "CSV保存")), this);
    lblRoamStat = new QLabel(this);
    lblRoamStat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRoamHdr = new QLabel(QString::fromUtf8(uiText("live", "ローミング履歴 (時刻/間隔/RSSI前後/瞬断)")), this);
    // A column too narrow for the title on one line gives it more lines.
    lblRoamHdr->setWordWrap(true);
    lstRoam = new QListWidget(this);
    // Each line keeps its own width, so the list scrolls sideways to the end of the longest.
    lstRoam->setUniformItemSizes(false);
    lstRoam->setTextElideMode(Qt::ElideNone);

    connect(cmdRoamTest, &QPushButton::clicked, this, [this] { onRoamTestClicked(); });
    connect(cmdRoamCsv, &QPushButton::clicked, this, [this] { onRoamCsvClicked(); });
    connect(&tmrRt, &QTimer::timeout, this, [this] { onPollTimeout(); });

    fillChoices();
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::fillChoices() {
    for (const IntervalChoice& c : intervalChoices()) cboInterval->addItem(QString::fromUtf8(uiText("live", c.label)));
    for (const RateScaleChoice& c : rateScaleChoices()) cboRateMax->addItem(QString::fromUtf8(uiText("live", c.label)));
    // A choice made in code runs the same slot as the user's.
    connect(cboInterval, &QComboBox::currentIndexChanged, this, [this] { onIntervalChanged(); });
    connect(cboRateMax, &QComboBox::currentIndexChanged, this, [this] { onRateScaleChanged(); });
    cboInterval->setCurrentIndex(kDefaultIntervalIndex);
    cboRateMax->setCurrentIndex(0);
    session_.setRateScale(0);
    lblRoamStat->setText(QString::fromUtf8(uiText("live", kRoamStatIdle)));
}

void LiveWindow::showLiveView() {
    session_.showRealtime();
    cmdRoamTest->setText(QString::fromUtf8(session_.roamTestCaption()));
    showRoamState();
    showInFront(*this);
    tmrRt.start(session_.timerPeriodMs());
    updateRealtime();
}

void LiveWindow::unloadForExit() {
    unloading_ = true;
    tmrRt.stop();
}

void LiveWindow::onIntervalChanged() {
    session_.applyInterval(cboInterval->currentIndex());
    tmrRt.setInterval(session_.timerPeriodMs());
}

void LiveWindow::onRateScaleChanged() {
    session_.setRateScale(cboRateMax->currentIndex());
    drawGraphs();
}

void LiveWindow::onPollTimeout() { updateRealtime(); }

void LiveWindow::updateRealtime() {
    const bool sampled = session_.poll(client_);
    showShortened(*lblRtInfo, labelText(session_.statusText()));
    showRoamState();
    if (sampled) drawGraphs();
}

void LiveWindow::drawGraphs() {
    Canvas& canvas = picRt->canvas();
    canvas.setFont(picRt->font());
    drawRealtimeGraphs(canvas, session_);
    picRt->update();
}

void LiveWindow::showRoamState() {
    showShortened(*lblRoamStat, labelText(session_.roamStatText()));
    if (session_.roamLinesRevision() == shownLinesRevision_) return;
    shownLinesRevision_ = session_.roamLinesRevision();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(session_.roamLines().size()));
    for (const std::string& line : session_.roamLines()) lines << toQString(line);
    lstRoam->setUpdatesEnabled(false);
    lstRoam->clear();
    lstRoam->addItems(lines);
    lstRoam->setUpdatesEnabled(true);
    // The latest line stays in view.
    if (lstRoam->count() > 0) lstRoam->scrollToItem(lstRoam->item(lstRoam->count() - 1));
}

void LiveWindow::onRoamTestClicked() {
    session_.toggleRoamTest();
    cmdRoamTest->setText(QString::fromUtf8(session_.roamTestCaption()));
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
    if (event->type() != QEvent::FontChange || !lblRtInfo) return;
    followWindowFont();
    sizeForWindowFont(*this, {kLiveClientWidth, kLiveClientHeight}, kDesignPoints);
    layoutControls();
}

void LiveWindow::followWindowFont() {
    // The status box and the history in the fixed-pitch face, the status a
    // little larger than the window font as designed (9.75 pt to 9 pt).
    const double points = font().pointSizeF();
    lblRtInfo->setFont(reportFont(points * 9.75 / kDesignPoints));
    lstRoam->setFont(reportFont(points));
    QFont bold = font();
    bold.setBold(true);
    lblRoamHdr->setFont(bold);
}

LiveTextNeeds LiveWindow::textNeeds() const {
    LiveTextNeeds needs;
    needs.intervalLabelWidth = captionWidth(*lblInterval);
    needs.rateLabelWidth = captionWidth(*lblRateMax);
    needs.choiceWidth = std::max(captionWidth(*cboInterval), captionWidth(*cboRateMax));
    needs.choiceHeight = std::max({captionHeight(*cboInterval), captionHeight(*cboRateMax), captionHeight(*lblInterval),
                                   captionHeight(*lblRateMax)});
    // The test button for the longer of its two captions.
    const QFontMetrics button = cmdRoamTest->fontMetrics();
    int longer = 0;
    for (const char* caption : {kRoamTestStartCaption, kRoamTestStopCaption})
        longer = std::max(longer, button.horizontalAdvance(QString::fromUtf8(uiText("live", caption))));
    needs.testButtonWidth = captionWidth(*cmdRoamTest) + longer - button.horizontalAdvance(cmdRoamTest->text());
    needs.csvButtonWidth = captionWidth(*cmdRoamCsv);
    needs.buttonHeight = std::max(captionHeight(*cmdRoamTest), captionHeight(*cmdRoamCsv));
    needs.statusHeight = captionHeight(*lblRtInfo, kStatusTextMostLines);
    needs.statsHeight = captionHeight(*lblRoamStat, kRoamStatMostLines);
    const int titleChrome = lblRoamHdr->width() - lblRoamHdr->contentsRect().width() + 2 * lblRoamHdr->margin();
    needs.historyTitleWidth = lblRoamHdr->fontMetrics().horizontalAdvance(lblRoamHdr->text()) + titleChrome + 2;
    needs.historyTitleHeight = [this](int width) { return lblRoamHdr->heightForWidth(width); };
    return needs;
}

void LiveWindow::layoutControls() {
    const std::optional<LivePlaces> places = liveLayout(width(), height(), textNeeds());
    if (!places) return;
    const LivePlaces& p = *places;
    lblRtInfo->setGeometry(toQRect(p.status));
    reshowShortened(*lblRtInfo);
    picRt->setGeometry(toQRect(p.graphs));
    lblInterval->setGeometry(toQRect(p.intervalLabel));
    cboInterval->setGeometry(toQRect(p.intervalChoice));
    lblRateMax->setGeometry(toQRect(p.rateLabel));
    cboRateMax->setGeometry(toQRect(p.rateChoice));
    cmdRoamTest->setGeometry(toQRect(p.testButton));
    cmdRoamCsv->setGeometry(toQRect(p.csvButton));
    lblRoamStat->setGeometry(toQRect(p.stats));
    reshowShortened(*lblRoamStat);
    lblRoamHdr->setGeometry(toQRect(p.historyTitle));
    lstRoam->setGeometry(toQRect(p.history));
    drawGraphs();
}

void LiveWindow::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        tmrRt.stop();
        event->accept();
        return;
    }
    // The close box only hides: the window and its state stay for the next showLiveView.
    event->ignore();
    tmrRt.stop();
    hide();
}

}  // namespace nimbrela
