#pragma once

// LiveWindow, the live connection window "リアルタイム接続情報": polls the current
// connection on its own timer while shown, shows the status text, the RSSI and
// rate graphs, and runs the roaming test with its history list, statistics
// and CSV. The decisions live in LiveSession; this class wires the controls.

#include <QTimer>
#include <QWidget>

#include "live/LiveLayout.h"
#include "live/LiveSession.h"
#include "common/WindowPeers.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace nimbrela {

class Clock;
class Dialogs;
class LogFolder;
class Surface;
class WlanClient;

class LiveWindow : public QWidget, public LiveWindowApi {
    Q_OBJECT
public:
    // The client follows the adapter chosen in the scan window; the roaming
    // test's CSV goes to `logs`.
    LiveWindow(WlanClient& client, Dialogs& dialogs, const Clock& clock, const LogFolder& logs,
               QWidget* parent = nullptr);
    ~LiveWindow() override;

    void showLiveView() override;
    // The program ends: the next close really closes the window.
    void unloadForExit();

    // Slots, public so window tests can run them as the controls would.
    void onIntervalChanged();
    void onRateScaleChanged();
    void onPollTimeout();
    void onRoamTestClicked();
    void onRoamCsvClicked();

    const LiveSession& session() const { return session_; }

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QLabel* statusBox = nullptr;
        QLabel* intervalLabel = nullptr;
        QComboBox* intervalChoice = nullptr;
        QLabel* rateScaleLabel = nullptr;
        QComboBox* rateScaleChoice = nullptr;
        Surface* graphArea = nullptr;
        QPushButton* roamTestButton = nullptr;
        QPushButton* roamCsvButton = nullptr;
        QLabel* roamStats = nullptr;
        QLabel* roamHistoryTitle = nullptr;
        QListWidget* roamHistory = nullptr;
        QTimer pollTimer;
    };
    const Controls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A new window font resizes every text and lays the window out again.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillChoices();
    // The status box, the history and its title take their faces at the window font's size.
    void followWindowFont();
    LiveTextNeeds textNeeds() const;
    void layoutControls();
    void updateRealtime();
    void drawGraphs();
    // Brings the list and the statistics label up to the session's state.
    void showRoamState();

    Controls controls_;
    WlanClient& client_;
    Dialogs& dialogs_;
    const Clock& clock_;
    const LogFolder& logs_;
    LiveSession session_;
    uint64_t shownLinesRevision_ = ~uint64_t{0};
    bool unloading_ = false;
};

}  // namespace nimbrela
