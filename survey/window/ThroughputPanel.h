#pragma once

// The "スループット" controls of the survey window: whether a stop-and-go
// point is followed by the active tests, the iperf3 server and the tests, a
// progress bar naming the test in progress, and "中止", which cancels the
// tests and keeps the point's radio readings. The tests run off the window's
// thread (ActiveRunner); a timer looks at them. What they give goes to the
// window to store.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "survey/active/ActiveRunner.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace nimbrela::survey {

struct ThroughputControls {
    QCheckBox* enabled = nullptr;  // "スループット": run the tests after each stop-and-go point
    QLabel* serverLabel = nullptr;
    QLineEdit* server = nullptr;   // HOST[:PORT]
    QCheckBox* down = nullptr;
    QCheckBox* up = nullptr;
    QCheckBox* udp = nullptr;
    QCheckBox* latency = nullptr;
    QSpinBox* seconds = nullptr;
    QProgressBar* progress = nullptr;  // its text names the test in progress
    QPushButton* cancelButton = nullptr;
    QTimer* pollTimer = nullptr;
};

class ThroughputPanel : public QObject {
    Q_OBJECT
public:
    ThroughputPanel(ThroughputControls& controls, QObject* parent);
    // Stops the tests and waits for their thread before the controls go.
    ~ThroughputPanel() override;

    // Whether the tests follow each stop-and-go point.
    bool wanted() const;
    // The request of the controls, or the reason it cannot be made.
    std::optional<ActiveRequest> request(std::string& error) const;
    // Starts the tests for the recorded point; false (with a status) when the
    // controls make no request or tests are running.
    bool start(int64_t pointId, const LinkSnapshot& link);
    void cancel();
    bool running() const { return pointId_.has_value(); }
    // One beat of the timer: the progress, and the results once done.
    void poll();

    std::function<void(const std::string&)> onStatus;
    // The tests of a point have ended (done, failed or cancelled), to store.
    std::function<void(int64_t pointId, const std::vector<ActiveResult>&)> onFinished;

private:
    void makeControls();
    void enableControls();
    void showProgress(const ActiveProgress& progress);

    ThroughputControls& controls_;
    ActiveRunner runner_;
    std::optional<int64_t> pointId_;
};

}  // namespace nimbrela::survey
