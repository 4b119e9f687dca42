/*
 * Drives GPS-placed outdoor recording from the survey window. While a recording runs, a 100 ms
 * timer steps an OutdoorRecorder, and each step's result is counted, passed to onStep and shown. A
 * recording exists exactly while recorder_ is set: start needs an area and an openSource callback,
 * while stop, or setArea with a different area, ends it. Status text goes out through onStatus.
 */
#include "survey/window/OutdoorPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "base/UiText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

constexpr int kTickMs = 100;

// Green when scans are placed, amber when the fix is too coarse, red without one.
const char* stateColour(gps::FixState state) {
    switch (state) {
    case gps::FixState::Good: return "#1b7f2a";
    case gps::FixState::TooCoarse: return "#b36b00";
    case gps::FixState::NoFix:
    case gps::FixState::NoSource: return "#c0392b";
    }
    return "#000000";
}

}  // namespace

OutdoorPanel::OutdoorPanel(WlanClient& client, const Clock& clock, std::function<void(PlanPoint)> moveAdapter,
                           QObject* parent)
    : QObject(parent), client_(client), clock_(clock), moveAdapter_(std::move(moveAdapter)) {
    makeControls();
    // One button serves both roles; recording() decides whether this press stops or starts.
    connect(controls_.startButton, &QPushButton::clicked, this, [this] { recording() ? stop() : start(); });
    connect(controls_.pauseButton, &QPushButton::clicked, this, [this] { togglePause(); });
    connect(controls_.timer, &QTimer::timeout, this, [this] { tick(); });
    enableControls();
}

void OutdoorPanel::makeControls() {
    controls_.startButton = new QPushButton(toQString(uiText("survey", "GPS で記録")));
    controls_.startButton->setToolTip(
        toQString(uiText("survey", "屋外エリアで、一定の間隔でスキャンし、その時刻の GPS の位置に置く")));
    controls_.pauseButton = new QPushButton(toQString(uiText("survey", "一時停止")));
    controls_.fixState = new QLabel;
    controls_.counts = new QLabel;
    controls_.timer = new QTimer(this);
    controls_.timer->setInterval(kTickMs);
}

void OutdoorPanel::enableControls() {
    // Start is enabled when there is an area, or while recording so that it can act as stop.
    controls_.startButton->setEnabled(recording() || area_.has_value());
    controls_.startButton->setText(
        toQString(recording() ? uiText("survey", "GPS 記録終了") : uiText("survey", "GPS で記録")));
    controls_.pauseButton->setEnabled(recording());
    controls_.pauseButton->setText(toQString(paused() ? uiText("survey", "再開") : uiText("survey", "一時停止")));
    controls_.fixState->setVisible(recording());
    controls_.counts->setVisible(recording());
}

void OutdoorPanel::setArea(std::optional<OutdoorArea> area) {
    // Another floor or project shown: the scans not yet placed belong to none of them.
    if (recording() && area != area_) {
        // The recorder and source are dropped without finish(). No last step is shown and
        // onStopped is not called.
        controls_.timer->stop();
        recorder_.reset();
        source_.reset();
        if (onStatus) onStatus(uiText("survey", "GPS の記録を終えました"));
    }
    area_ = area;
    enableControls();
}

void OutdoorPanel::start() {
    // Without an area or a way to open a source this does nothing. The recorder is built on
    // *source_, and stop resets source_ only after the recorder is gone.
    if (recording() || !area_ || !openSource) return;
    source_ = openSource();
    recorder_ = std::make_unique<OutdoorRecorder>(*source_, client_, clock_, settings_, moveAdapter_);
    recorder_->setArea(*area_);
    // The counters start again at zero for each recording.
    placed_ = 0;
    dropped_ = 0;
    controls_.timer->start();
    showState();
    enableControls();
    if (onStatus) onStatus(withArgs(uiText("survey", "GPS で記録しています: %1"), {source_->name()}));
}

void OutdoorPanel::stop() {
    if (!recording()) return;
    controls_.timer->stop();
    // Gone before the last step is shown: a failure to store it stops nothing again.
    const std::unique_ptr<OutdoorRecorder> recorder = std::move(recorder_);
    // The final step is counted, reported and shown like any tick's.
    show(recorder->finish());
    source_.reset();
    if (onStopped) onStopped();
    enableControls();
    if (onStatus)
        onStatus(withArgs(uiText("survey", "GPS の記録を終えました: %1 点、置かなかったスキャン %2"),
                          {std::to_string(placed_), std::to_string(dropped_)}));
}

void OutdoorPanel::togglePause() {
    if (!recording()) return;
    if (recorder_->paused()) recorder_->resume();
    else recorder_->pause();
    enableControls();
    // On resume, the recorder's own state text is shown instead.
    if (onStatus) onStatus(recorder_->paused() ? uiText("survey", "GPS の記録を一時停止しました") : recorder_->stateText());
}

void OutdoorPanel::tick() {
    if (!recording()) return;
    // Each tick's step is counted and shown, even when it placed nothing.
    show(recorder_->step(std::chrono::milliseconds(0)));
}

void OutdoorPanel::show(const RecorderStep& step) {
    placed_ += step.placed.size();
    dropped_ += step.dropped;
    // onStep is called only when the step placed scans or holds fixes, so empty beats never reach
    // the window. It is given the current area's floor id.
    if (onStep && area_ && (!step.placed.empty() || !step.fixes.empty())) onStep(area_->floorId, step);
    for (const std::string& text : step.said) {
        if (onStatus) onStatus(text);
    }
    showState();
}

void OutdoorPanel::showState() {
    // Without a recorder the labels keep their last text; enableControls hides them then.
    if (!recorder_) return;
    controls_.fixState->setText(toQString(recorder_->stateText()));
    controls_.fixState->setStyleSheet(QString("color: %1").arg(stateColour(recorder_->state())));
    controls_.counts->setText(toQString(withArgs(uiText("survey", "%1 点、置かなかったスキャン %2"),
                                                 {std::to_string(placed_), std::to_string(dropped_)})));
}

}  // namespace nimbrela::survey
