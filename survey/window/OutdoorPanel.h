#pragma once

// Outdoor recording in the survey window: start, pause and resume, stop, and
// the fix state always in view. Each beat of its timer is one step of the
// OutdoorRecorder; what the step decided goes to the window to store.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Clock.h"
#include "gps/PositionSource.h"
#include "survey/outdoor/OutdoorRecorder.h"
#include "wlan/WlanClient.h"

class QLabel;
class QPushButton;
class QTimer;

namespace nimbrela::survey {

struct OutdoorControls {
    QPushButton* startButton = nullptr;  // start, then stop
    QPushButton* pauseButton = nullptr;  // pause, then resume
    QLabel* fixState = nullptr;
    QLabel* counts = nullptr;
    QTimer* timer = nullptr;
};

class OutdoorPanel : public QObject {
    Q_OBJECT
public:
    OutdoorPanel(WlanClient& client, const Clock& clock, std::function<void(PlanPoint)> moveAdapter, QObject* parent);

    const OutdoorControls& controls() const { return controls_; }
    // The area of the floor shown; recording needs one.
    void setArea(std::optional<OutdoorArea> area);
    void setSettings(OutdoorRecorderSettings settings) { settings_ = settings; }

    void start();
    void stop();
    void togglePause();
    // One beat of the timer.
    void tick();

    bool recording() const { return recorder_ != nullptr; }
    bool paused() const { return recorder_ && recorder_->paused(); }
    size_t placed() const { return placed_; }
    size_t dropped() const { return dropped_; }

    // Where positions come from: gpsd, or a test's fake.
    std::function<std::unique_ptr<gps::PositionSource>()> openSource;
    // What a step decided, to store (the receiver's reports with the area's id).
    std::function<void(int64_t floorId, const RecorderStep&)> onStep;
    std::function<void(const std::string&)> onStatus;
    // The recording ended.
    std::function<void()> onStopped;

private:
    void makeControls();
    void enableControls();
    void show(const RecorderStep& step);
    void showState();

    WlanClient& client_;
    const Clock& clock_;
    std::function<void(PlanPoint)> moveAdapter_;
    OutdoorControls controls_;
    OutdoorRecorderSettings settings_;
    std::optional<OutdoorArea> area_;
    std::unique_ptr<gps::PositionSource> source_;
    std::unique_ptr<OutdoorRecorder> recorder_;
    size_t placed_ = 0;
    size_t dropped_ = 0;
};

}  // namespace nimbrela::survey
