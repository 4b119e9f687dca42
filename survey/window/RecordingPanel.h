#pragma once

// The recording controls of the survey window: stop and go or the
// continuous walk, the scans per point, the progress and the cancel, and the
// timer that drives both. What is recorded goes to the window to store.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "survey/recording/ContinuousWalk.h"
#include "survey/recording/StopAndGo.h"
#include "wlan/WlanClient.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace nimbrela::survey {

struct RecordingControls {
    QRadioButton* stopAndGoMode = nullptr;
    QRadioButton* walkMode = nullptr;
    QLabel* scansLabel = nullptr;
    QSpinBox* scansPerPoint = nullptr;
    QPushButton* finishWalkButton = nullptr;
    QProgressBar* scanProgress = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* scanTimer = nullptr;
};

class RecordingPanel : public QObject {
    Q_OBJECT
public:
    // Makes the controls into `controls`; the window lays them out.
    // `moveAdapter` carries the demo source's adapter (empty for a real one).
    RecordingPanel(RecordingControls& controls, WlanClient& client, const Clock& clock,
                   std::function<void(PlanPoint)> moveAdapter, QObject* parent);

    // A click on the plan: a point measured there, or the walk's start or next turn.
    void clickAt(PlanPoint at);
    // One beat of the timer.
    void tick();
    void finishWalk();
    void cancel();

    bool recording() const { return stopAndGo_.active() || walk_.started(); }
    // A stop-and-go point being measured.
    bool measuring() const { return stopAndGo_.active(); }
    // How busy each channel was at the last point measured (stop and go).
    std::vector<ChannelUse> channelUse() const { return stopAndGo_.channelUse(); }
    bool walking() const { return walk_.started(); }
    std::optional<PlanPoint> measuringAt() const;
    const std::vector<WalkMark>& walkMarks() const { return walk_.marks(); }

    std::function<void(const std::string&)> onStatus;
    // A stop-and-go point with its readings, to store.
    std::function<void(PlanPoint, SurveyTime, const std::vector<HeardBss>&)> onPointTaken;
    // The walk's scans placed along it, to store.
    std::function<void(const std::vector<PlacedScan>&)> onWalkFinished;
    // What the plan shows of the recording changed.
    std::function<void()> onRedraw;

private:
    void makeControls();
    void enableControls();
    void stopTimer();
    int64_t steadyMs() const;
    SurveyTime now() const;
    void say(const std::string& text);
    void redraw();

    RecordingControls& controls_;
    WlanClient& client_;
    const Clock& clock_;
    std::function<void(PlanPoint)> moveAdapter_;
    StopAndGo stopAndGo_;
    ContinuousWalk walk_;
    std::vector<ApEntry> lastWalkScan_;
};

}  // namespace nimbrela::survey
