// The survey window's part of the active survey: the "スループット" row, and
// the tests that follow a stop-and-go point, stored with it when they end.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "base/UiText.h"
#include "survey/window/SurveyWindow.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela::survey {

QHBoxLayout* SurveyWindow::throughputRow() {
    const ThroughputControls& t = controls_.throughput;
    auto* line = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{t.enabled, t.serverLabel, t.server, t.down, t.up, t.udp,
                                                      t.latency, t.seconds, t.progress, t.cancelButton})
        line->addWidget(w);
    line->setStretchFactor(t.server, 1);
    line->setStretchFactor(t.progress, 2);
    return line;
}

void SurveyWindow::connectThroughput() {
    throughputPanel_->onStatus = [this](const std::string& text) { setStatus(text); };
    throughputPanel_->onFinished = [this](int64_t pointId, const std::vector<ActiveResult>& results) {
        storeThroughput(pointId, results);
    };
}

void SurveyWindow::startThroughput(int64_t pointId) {
    // The link that will carry the tests, read here on the window's thread.
    const LinkSnapshot link = linkOf(queryConnection(services_.client));
    throughputStore_ = store_.get();
    if (throughputPanel_->start(pointId, link))
        setStatus(withArgs(uiText("survey", "点 %1 のスループットを測っています"), {std::to_string(pointId)}));
}

void SurveyWindow::storeThroughput(int64_t pointId, const std::vector<ActiveResult>& results) {
    // A point deleted meanwhile, or a project closed, keeps nothing.
    if (!store_ || store_.get() != throughputStore_ || !store_->project().pointById(pointId)) return;
    if (Status s = store_->recordActive(pointId, results); !s.ok()) return failed(s.error);
    refreshMap();
    size_t failures = 0;
    for (const ActiveResult& r : results) failures += r.failed() ? 1 : 0;
    std::string text = withArgs(uiText("survey", "点 %1 のスループット: %2 項目、失敗 %3"),
                                {std::to_string(pointId), std::to_string(results.size()), std::to_string(failures)});
    for (const ActiveResult& r : results) text += " / " + resultText(r);
    setStatus(text);
}

}  // namespace nimbrela::survey
