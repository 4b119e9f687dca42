// The survey window's outdoor recording: the panel with its row, the area of
// the floor shown, and what a step decided stored into the project.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "base/UiText.h"
#include "gps/GpsdSource.h"
#include "survey/project/ProjectLimits.h"
#include "survey/recording/StopAndGo.h"
#include "survey/window/SurveyWindow.h"

namespace nimbrela::survey {

void SurveyWindow::makeOutdoorPanel() {
    outdoorPanel_ = new OutdoorPanel(services_.client, services_.clock, services_.moveAdapter, this);
    outdoorPanel_->openSource = [] { return std::make_unique<gps::GpsdSource>(gps::GpsdAddress{}); };
    outdoorPanel_->onStatus = [this](const std::string& text) { setStatus(text); };
    outdoorPanel_->onStep = [this](int64_t floorId, const RecorderStep& step) { recordOutdoor(floorId, step); };
    outdoorPanel_->onStopped = [this] { refreshMap(); };
}

QLayout* SurveyWindow::outdoorRow() {
    const OutdoorControls& o = outdoorPanel_->controls();
    auto* line = new QHBoxLayout;
    line->addWidget(o.startButton);
    line->addWidget(o.pauseButton);
    line->addWidget(o.fixState);
    line->addWidget(o.counts);
    line->addStretch(1);
    return line;
}

void SurveyWindow::showOutdoorArea() {
    const Floor* floor = currentFloor();
    const OutdoorArea* area = floor && store_ ? store_->project().outdoorArea(floor->id) : nullptr;
    outdoorPanel_->setArea(area ? std::optional(*area) : std::nullopt);
}

void SurveyWindow::recordOutdoor(int64_t floorId, const RecorderStep& step) {
    if (!store_) return;
    if (Status s = store_->recordFixes(floorId, step.fixes); !s.ok()) {
        outdoorPanel_->stop();
        return failed(s.error);
    }
    const Floor* floor = store_->project().floorById(floorId);
    for (const PlacedScan& p : step.placed) {
        // Beyond the area's plan: not a point of it.
        if (!floor || !onFloor(*floor, p.at)) continue;
        SurveyPoint point;
        if (Status s = storePoint(*store_, floorId, p.at, p.time, p.heard, point); !s.ok()) {
            outdoorPanel_->stop();
            return failed(s.error);
        }
    }
    if (step.placed.empty()) return;
    fillTargets();
    // While walking the points appear at once; the map, which takes a while
    // to estimate, follows when the recording ends (onStopped).
    render();
}

}  // namespace nimbrela::survey
