/*
 * Lays out the controls of the throughput row and runs one active test series per point on an
 * ActiveRunner. start reads a request from the controls, remembers the point and starts a 100 ms
 * timer. poll then shows the runner's progress until results can be taken. It then clears the
 * point, stops the timer and hands the results to onFinished. pointId_ is the shared state: it is
 * set only while a started run awaits its results.
 */
#include "survey/window/ThroughputPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "base/UiText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

constexpr int kPollMs = 100;

}  // namespace

// The controls must exist before the connections below, which take their pointers. The last call
// sets the enabled states for an idle panel.
ThroughputPanel::ThroughputPanel(ThroughputControls& controls, QObject* parent) : QObject(parent), controls_(controls) {
    makeControls();
    connect(controls_.cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(controls_.pollTimer, &QTimer::timeout, this, [this] { poll(); });
    connect(controls_.enabled, &QCheckBox::toggled, this, [this] { enableControls(); });
    enableControls();
}

// Stopped here so that a run cannot outlive the panel whose callbacks it would reach.
ThroughputPanel::~ThroughputPanel() { runner_.stop(); }

// The widgets are made without a parent and placed by the window's row; only the timer is given
// this panel as parent.
void ThroughputPanel::makeControls() {
    controls_.enabled = new QCheckBox(toQString(uiText("survey", "スループット")));
    controls_.enabled->setToolTip(
        toQString(uiText("survey", "止まって測定した点ごとに、iperf3 サーバとの速度・ジッタ・損失・遅延を測る")));
    controls_.serverLabel = new QLabel(toQString(uiText("survey", "サーバ:")));
    controls_.server = new QLineEdit;
    controls_.server->setPlaceholderText(QStringLiteral("HOST[:PORT]"));
    controls_.down = new QCheckBox(toQString(activeTestLabel(ActiveTest::Down)));
    controls_.up = new QCheckBox(toQString(activeTestLabel(ActiveTest::Up)));
    controls_.udp = new QCheckBox(toQString(activeTestLabel(ActiveTest::Udp)));
    controls_.latency = new QCheckBox(toQString(activeTestLabel(ActiveTest::Latency)));
    for (QCheckBox* box : {controls_.down, controls_.up, controls_.udp, controls_.latency}) box->setChecked(true);
    controls_.seconds = new QSpinBox;
    controls_.seconds->setRange(1, kMaxTestSeconds);
    controls_.seconds->setValue(ActiveRequest{}.seconds);
    controls_.seconds->setSuffix(toQString(uiText("survey", " 秒")));
    controls_.progress = new QProgressBar;
    controls_.progress->setRange(0, 100);
    controls_.progress->setValue(0);
    // An empty format keeps the bar blank until a run writes its first progress text.
    controls_.progress->setFormat(QString());
    controls_.progress->setTextVisible(true);
    controls_.cancelButton = new QPushButton(toQString(uiText("survey", "中止")));
    controls_.pollTimer = new QTimer(this);
    controls_.pollTimer->setInterval(kPollMs);
}

// The server field, the test boxes and the seconds are editable only when idle with the box
// checked. The box itself is locked during a run, and cancel works only then.
void ThroughputPanel::enableControls() {
    const bool idle = !running();
    for (QWidget* w : std::initializer_list<QWidget*>{controls_.server, controls_.down, controls_.up, controls_.udp,
                                                      controls_.latency, controls_.seconds})
        w->setEnabled(idle && controls_.enabled->isChecked());
    controls_.enabled->setEnabled(idle);
    controls_.cancelButton->setEnabled(!idle);
}

bool ThroughputPanel::wanted() const { return controls_.enabled->isChecked(); }

// The address is trimmed before parsing. Tests are collected in the fixed order Down, Up, Udp,
// Latency, so the progress labels follow that order. Failure fills error and returns nothing.
std::optional<ActiveRequest> ThroughputPanel::request(std::string& error) const {
    const auto server = parseServerAddress(controls_.server->text().trimmed().toStdString());
    if (!server) {
        error = uiText("survey", "iperf3 サーバを HOST か HOST:PORT で入力してください");
        return std::nullopt;
    }
    ActiveRequest r;
    r.server = *server;
    r.seconds = controls_.seconds->value();
    r.tests.clear();
    const std::pair<QCheckBox*, ActiveTest> boxes[] = {{controls_.down, ActiveTest::Down},
                                                       {controls_.up, ActiveTest::Up},
                                                       {controls_.udp, ActiveTest::Udp},
                                                       {controls_.latency, ActiveTest::Latency}};
    for (const auto& [box, test] : boxes) {
        if (box->isChecked()) r.tests.push_back(test);
    }
    if (r.tests.empty()) {
        error = uiText("survey", "測る項目を選んでください");
        return std::nullopt;
    }
    return r;
}

// The request is checked even during a run, so a bad entry is still reported. A run already going,
// or a runner that refuses, returns false with no message.
bool ThroughputPanel::start(int64_t pointId, const LinkSnapshot& link) {
    std::string error;
    const auto r = request(error);
    if (!r) {
        if (onStatus) onStatus(error);
        return false;
    }
    if (running() || !runner_.start(*r, link)) return false;
    pointId_ = pointId;
    // tests is never empty here, because request rejects an empty list, so front() is valid.
    showProgress({r->tests.front(), 0, r->tests.size()});
    controls_.pollTimer->start();
    enableControls();
    return true;
}

void ThroughputPanel::showProgress(const ActiveProgress& p) {
    // For example, index 2 of count 4 gives 50% and the label "(3/4)". max keeps a count of zero
    // from dividing by zero.
    controls_.progress->setValue(static_cast<int>(100 * p.index / std::max<size_t>(p.count, 1)));
    const std::string text = withArgs(uiText("survey", "%1 を測定中 (%2/%3)"),
                                      {activeTestLabel(p.test), std::to_string(p.index + 1), std::to_string(p.count)});
    controls_.progress->setFormat(toQString(text));
}

void ThroughputPanel::cancel() {
    if (!running()) return;
    runner_.cancel();
    if (onStatus) onStatus(uiText("survey", "スループットの測定を中止しています"));
}

// Ticks without a pending point do nothing. Once the runner stops, the timer keeps polling until
// results can be taken.
void ThroughputPanel::poll() {
    if (!pointId_) return;
    const ActiveRunner::State state = runner_.state();
    if (state.running) {
        if (state.progress) showProgress(*state.progress);
        return;
    }
    const auto results = runner_.takeResults();
    if (!results) return;
    // The panel is made idle before onFinished runs, so the handler sees the controls enabled and
    // no point pending.
    const int64_t point = *pointId_;
    pointId_.reset();
    controls_.pollTimer->stop();
    controls_.progress->setValue(0);
    controls_.progress->setFormat(QString());
    enableControls();
    if (onFinished) onFinished(point, *results);
}

}  // namespace nimbrela::survey
