/*
 * Runs the two recording modes on one timer. A stop-and-go click starts a StopAndGo measurement,
 * which each tick advances until it hands back its readings. In walk mode the first click starts a
 * ContinuousWalk, and each tick checks the adapter for a fresh scan. Results leave through
 * callbacks for the window to store, and the panel stores nothing itself. Waits use the steady
 * clock, and stamps use wall time.
 */
#include "survey/window/RecordingPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

#include "base/UiText.h"
#include "survey/recording/ScanAverage.h"
#include "survey/report/NumberText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

// A tick every quarter second; the walk's progress bar rises 10 per tick, so it runs through a
// cycle every 10 ticks, 2.5 s.
constexpr int kTickMs = 250;

}  // namespace

RecordingPanel::RecordingPanel(RecordingControls& controls, WlanClient& client, const Clock& clock,
                               std::function<void(PlanPoint)> moveAdapter, QObject* parent)
    : QObject(parent), controls_(controls), client_(client), clock_(clock), moveAdapter_(std::move(moveAdapter)) {
    makeControls();
    connect(controls_.finishWalkButton, &QPushButton::clicked, this, [this] { finishWalk(); });
    connect(controls_.cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(controls_.scanTimer, &QTimer::timeout, this, [this] { tick(); });
    // Switching mode changes whether the scan count can be set.
    connect(controls_.walkMode, &QRadioButton::toggled, this, [this] { enableControls(); });
    enableControls();
}

void RecordingPanel::makeControls() {
    controls_.stopAndGoMode = new QRadioButton(toQString(uiText("survey", "止まって測定")));
    controls_.stopAndGoMode->setChecked(true);
    controls_.walkMode = new QRadioButton(toQString(uiText("survey", "歩いて測定")));
    controls_.walkMode->setToolTip(toQString(uiText("survey", "歩き始めと曲がり角ごとにクリックし、一定の速さで歩く")));
    controls_.scansLabel = new QLabel(toQString(uiText("survey", "スキャン回数:")));
    controls_.scansPerPoint = new QSpinBox;
    controls_.scansPerPoint->setRange(1, 10);
    controls_.scansPerPoint->setValue(2);
    controls_.finishWalkButton = new QPushButton(toQString(uiText("survey", "歩行終了")));
    controls_.scanProgress = new QProgressBar;
    controls_.scanProgress->setRange(0, 100);
    controls_.scanProgress->setValue(0);
    controls_.scanProgress->setTextVisible(false);
    controls_.cancelButton = new QPushButton(toQString(uiText("survey", "中止")));
    controls_.scanTimer = new QTimer(this);
    controls_.scanTimer->setInterval(kTickMs);
}

void RecordingPanel::enableControls() {
    controls_.finishWalkButton->setEnabled(walk_.started());
    controls_.cancelButton->setEnabled(recording());
    // The walk takes every new scan it hears, so the scan count only applies to stop and go.
    controls_.scansPerPoint->setEnabled(!controls_.walkMode->isChecked());
}

std::optional<PlanPoint> RecordingPanel::measuringAt() const {
    return stopAndGo_.active() ? std::optional(stopAndGo_.at()) : std::nullopt;
}

void RecordingPanel::say(const std::string& text) {
    if (onStatus) onStatus(text);
}

void RecordingPanel::redraw() {
    if (onRedraw) onRedraw();
}

void RecordingPanel::clickAt(PlanPoint at) {
    // The demo adapter is moved to each clicked place first, so the scans that follow are heard
    // from there.
    if (moveAdapter_) moveAdapter_(at);
    if (controls_.walkMode->isChecked()) {
        const bool first = !walk_.started();
        walk_.click(at, now());
        if (first) {
            // What is heard now becomes the baseline; a tick counts a scan as new only when the
            // list differs from it. Later clicks only add turns to the walk that is already
            // running.
            lastWalkScan_ = heardNow(client_);
            client_.requestScan();
            controls_.scanTimer->start();
            say(uiText("survey", "歩行中: 曲がり角ごとにクリックし、最後に「歩行終了」"));
        }
    } else {
        // Only the scan count comes from the spin box; the longest wait keeps its current setting.
        stopAndGo_.setSettings({controls_.scansPerPoint->value(), stopAndGo_.settings().longestWaitMs});
        stopAndGo_.start(client_, at, steadyMs());
        controls_.scanProgress->setValue(0);
        controls_.scanTimer->start();
        say(withArgs(uiText("survey", "測定中: (%1, %2 m)"), {decimalText(at.xM, 1), decimalText(at.yM, 1)}));
    }
    enableControls();
    redraw();
}

void RecordingPanel::tick() {
    if (stopAndGo_.active()) {
        const bool done = stopAndGo_.tick(client_, steadyMs());
        // The measurement's progress is a fraction, shown as a percent.
        controls_.scanProgress->setValue(static_cast<int>(std::lround(stopAndGo_.progress(steadyMs()) * 100)));
        if (done) {
            // The timer stops before the result is handed on, so no tick reaches a finished
            // measurement while the window stores it.
            stopTimer();
            if (onPointTaken) onPointTaken(stopAndGo_.at(), now(), stopAndGo_.result());
        }
    } else if (walk_.started()) {
        std::vector<ApEntry> heard = heardNow(client_);
        // An unchanged list means no new scan yet, so nothing is added and no further scan is
        // requested.
        if (heard != lastWalkScan_) {
            walk_.addScan(now(), heard, queryNoiseFloor(client_));
            lastWalkScan_ = std::move(heard);
            // The simulated adapter waits at the latest click; a real one is carried on.
            if (moveAdapter_) moveAdapter_(walk_.lastMark());
            client_.requestScan();
            say(withArgs(uiText("survey", "歩行中: スキャン %1 回"), {std::to_string(walk_.scanCount())}));
        }
        // A progress bar that never reaches 100: after 90 it wraps to 0.
        controls_.scanProgress->setValue((controls_.scanProgress->value() + 10) % 100);
    }
    enableControls();
}

void RecordingPanel::finishWalk() {
    if (!walk_.started()) return;
    stopTimer();
    // The timer stops first, so no tick adds to the walk while its scans come back placed along
    // the clicked marks.
    const std::vector<PlacedScan> placed = walk_.finish();
    enableControls();
    if (onWalkFinished) onWalkFinished(placed);
}

void RecordingPanel::cancel() {
    // Both modes are cleared, whichever one was running.
    stopAndGo_.cancel();
    walk_.clear();
    stopTimer();
    enableControls();
    redraw();
    say(uiText("survey", "測定を中止しました"));
}

void RecordingPanel::stopTimer() {
    controls_.scanTimer->stop();
    controls_.scanProgress->setValue(0);
}

int64_t RecordingPanel::steadyMs() const {
    // Milliseconds on the steady clock, so that changes to the wall clock do not disturb waits or
    // progress.
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.steadyTime().time_since_epoch()).count();
}

SurveyTime RecordingPanel::now() const { return surveyTimeOf(clock_.wallTime()); }

}  // namespace nimbrela::survey
