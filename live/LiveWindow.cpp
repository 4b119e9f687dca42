#include "live/LiveWindow.h"

#include "ui/WindowBehaviour.h"
#include "wlan/UiText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "live/RealtimeGraphs.h"
#include "live/RoamCsvFile.h"
#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/ShortenedLabel.h"
#include "ui/Surface.h"

namespace nimbrela {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Labels break lines at LF; the texts are built with CR LF.
QString labelText(const std::string& s) { return qs(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Initial client area and control rectangles, in twips.
constexpr int kClientWidth = 10200;
constexpr int kClientHeight = 6600;

}  // namespace

LiveWindow::LiveWindow(WlanClient& client, Dialogs& dialogs, const Clock& clock, const LogFolder& logs, QWidget* parent)
    : QWidget(parent, Qt::Window), client_(client), dialogs_(dialogs), clock_(clock), logs_(logs), session_(clock) {
    setWindowTitle(QString::fromUtf8(uiText("live", "リアルタイム接続情報")));
    setFont(windowFont(9.0));

    lblRtInfo = new QLabel(this);
    lblRtInfo->setFont(reportFont(9.75));
    lblRtInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblRtInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRtInfo->setAutoFillBackground(true);
    QPalette infoPalette = lblRtInfo->palette();
    infoPalette.setColor(QPalette::Window, QColor(248, 248, 248));
    lblRtInfo->setPalette(infoPalette);
    placeTwips(lblRtInfo, {60, 120, 6000, 1395});

    lblInterval = new QLabel(QString::fromUtf8(uiText("live", "更新間隔:")), this);
    placeTwips(lblInterval, {6180, 150, 735, 255});
    cboInterval = new QComboBox(this);
    placeTwips(cboInterval, {6960, 120, 1335, 300});
    lblRateMax = new QLabel(QString::fromUtf8(uiText("live", "速度上限:")), this);
    placeTwips(lblRateMax, {6180, 480, 735, 255});
    cboRateMax = new QComboBox(this);
    placeTwips(cboRateMax, {6960, 450, 1335, 300});

    picRt = new Surface(this);
    placeTwips(picRt, {60, 1560, 5340, 4935});

    cmdRoamTest = new QPushButton(QString::fromUtf8(uiText("live", kRoamTestStartCaption)), this);
    placeTwips(cmdRoamTest, {5460, 840, 1815, 345});
    cmdRoamCsv = new QPushButton(QString::fromUtf8(uiText("live", "CSV保存")), this);
    placeTwips(cmdRoamCsv, {7320, 840, 1005, 345});
    lblRoamStat = new QLabel(this);
    lblRoamStat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Opaque like the other labels, so it covers the status box it overlaps.
    lblRoamStat->setAutoFillBackground(true);
    placeTwips(lblRoamStat, {5460, 1020, 3315, 1035});
    lblRoamHdr = new QLabel(QString::fromUtf8(uiText("live", "ローミング履歴 (時刻/間隔/RSSI前後/瞬断)")), this);
    lblRoamHdr->setFont(windowFont(9.0, true));
    placeTwips(lblRoamHdr, {5460, 1800, 2625, 495});
    lstRoam = new QListWidget(this);
    lstRoam->setFont(reportFont(9.0));
    // Each line keeps its own width, so the list scrolls sideways to the end of the longest.
    lstRoam->setUniformItemSizes(false);
    lstRoam->setTextElideMode(Qt::ElideNone);
    placeTwips(lstRoam, {5460, 2280, 2865, 4200});

    // The test button overlaps the top of the statistics label: the buttons stay
    // on top, and the statistics text starts below the button so that its
    // first line (test state and elapsed time) stays readable.
    cmdRoamTest->raise();
    cmdRoamCsv->raise();
    const int overlap = cmdRoamTest->geometry().bottom() + 1 - lblRoamStat->geometry().top();
    if (overlap > 0) lblRoamStat->setContentsMargins(0, overlap, 0, 0);

    resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    connect(cmdRoamTest, &QPushButton::clicked, this, [this] { onRoamTestClicked(); });
    connect(cmdRoamCsv, &QPushButton::clicked, this, [this] { onRoamCsvClicked(); });
    connect(&tmrRt, &QTimer::timeout, this, [this] { onPollTimeout(); });

    fillChoices();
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
    drawRealtimeGraphs(picRt->canvas(), session_);
    picRt->update();
}

void LiveWindow::showRoamState() {
    showShortened(*lblRoamStat, labelText(session_.roamStatText()));
    if (session_.roamLinesRevision() == shownLinesRevision_) return;
    shownLinesRevision_ = session_.roamLinesRevision();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(session_.roamLines().size()));
    for (const std::string& line : session_.roamLines()) lines << qs(line);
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

void LiveWindow::layoutControls() {
    constexpr int M = 60, G = 120, P = 4500;
    const int clientWidth = pixelsToTwips(width());
    const int clientHeight = pixelsToTwips(height());
    if (clientWidth < 3000 || clientHeight < 2000) return;

    const auto move = [](QWidget* w, int left, int top, int width, int height) {
        placeTwips(w, {left, top, width, height});
    };
    TwipsRect interval = twipsOf(cboInterval);
    interval.left = clientWidth - interval.width - M;
    placeTwips(cboInterval, interval);
    TwipsRect intervalLabel = twipsOf(lblInterval);
    intervalLabel.left = interval.left - intervalLabel.width - 60;
    placeTwips(lblInterval, intervalLabel);

    TwipsRect rate = twipsOf(cboRateMax);
    rate.left = interval.left;
    placeTwips(cboRateMax, rate);
    TwipsRect rateLabel = twipsOf(lblRateMax);
    rateLabel.left = rate.left - rateLabel.width - 60;
    placeTwips(lblRateMax, rateLabel);

    int gw = clientWidth - M - P - G - M;
    if (gw < 1500) gw = 1500;

    // The status box ends before the right column, whose button and
    // statistics would otherwise cover the ends of its lines.
    TwipsRect info = twipsOf(lblRtInfo);
    info.width = std::min(intervalLabel.left - M - 60, gw + G - 60);
    if (info.width > 0) placeTwips(lblRtInfo, info);
    reshowShortened(*lblRtInfo);
    const TwipsRect pic = twipsOf(picRt);
    const int picHeight = clientHeight - pic.top - M;
    if (picHeight > 0) move(picRt, M, pic.top, gw, picHeight);

    const int rx = M + gw + G;
    const TwipsRect stat = twipsOf(lblRoamStat);
    move(lblRoamStat, rx, stat.top, P, stat.height);
    reshowShortened(*lblRoamStat);
    TwipsRect test = twipsOf(cmdRoamTest);
    test.left = rx;
    placeTwips(cmdRoamTest, test);
    TwipsRect csv = twipsOf(cmdRoamCsv);
    csv.left = rx + P - csv.width;
    if (test.left + test.width + 60 > csv.left) csv.left = test.left + test.width + 60;
    placeTwips(cmdRoamCsv, csv);

    const TwipsRect hdr = twipsOf(lblRoamHdr);
    move(lblRoamHdr, rx, hdr.top, P, hdr.height);
    const TwipsRect list = twipsOf(lstRoam);
    const int listHeight = clientHeight - list.top - M;
    if (listHeight > 0) move(lstRoam, rx, list.top, P, listHeight);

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
