#pragma once

// The survey window: a project file with its floors and plans, recording by
// stop and go or by a continuous walk on the plan, the maps over the plan
// with their legend, the leave-one-out error and the requirements, point
// edits with undo, and the report. The window keeps the project and its
// floors and wires three parts: the plan view with its point editing
// (PlanView), the recording controls (RecordingPanel) and the map controls
// (MapPanel). The logic lives in plain classes (ProjectStore, StopAndGo,
// ContinuousWalk, PointEditor, SurveyMap).

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/WindowPeers.h"
#include "survey/maps/PlanPicture.h"
#include "survey/project/ProjectStore.h"
#include "survey/window/MapPanel.h"
#include "survey/window/OutdoorPanel.h"
#include "survey/window/RecordingPanel.h"
#include "survey/window/ThroughputPanel.h"
#include "wlan/WlanClient.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace nimbrela::survey {

class PlanView;
class PlanningPanel;

struct SurveyWindowServices {
    WlanClient& client;
    Dialogs& dialogs;
    FileChooser& files;
    const Clock& clock;                          // steady time for the waits, wall time for the records
    std::function<void(PlanPoint)> moveAdapter;  // the demo source's adapter; empty for a real one
    // Where the AP names are written for the scan window whenever they change; empty: nowhere.
    std::string apNamesFile;
};

// The window's own controls: the project and its floors, undo, the report, the status line.
struct ProjectControls {
    QPushButton* newButton = nullptr;
    QPushButton* openButton = nullptr;
    QLabel* floorLabel = nullptr;
    QComboBox* floorChoice = nullptr;
    QPushButton* addFloorButton = nullptr;
    QPushButton* importPlanButton = nullptr;
    QPushButton* demoPlanButton = nullptr;
    QPushButton* scaleButton = nullptr;
    QLabel* projectName = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* reportButton = nullptr;
    QLabel* statusLine = nullptr;
    QPushButton* fitButton = nullptr;  // the whole plan in the window again
    QPushButton* apNamesButton = nullptr;
};

struct SurveyControls {
    ProjectControls project;
    RecordingControls recording;
    MapControls map;
    PlanView* planView = nullptr;
    ThroughputControls throughput;
};

class SurveyWindow : public QWidget, public SurveyWindowApi {
    Q_OBJECT
public:
    explicit SurveyWindow(SurveyWindowServices services, QWidget* parent = nullptr);
    ~SurveyWindow() override;

    void showSurvey() override;

    // --- what the controls do (public so window tests can run them like a click) ---
    void newProject();
    void openProject();
    bool createProjectFile(const std::string& path);
    bool openProjectFile(const std::string& path);
    void addFloor();
    void useDemoPlan();
    void importPlan();
    void beginScale();
    // A left click on the plan where no point is.
    void clickAt(PlanPoint at);
    void tick();
    void finishWalk();
    void cancelRecording();
    void togglePoint(int64_t pointId);
    void deletePoint(int64_t pointId);
    void movePoint(int64_t pointId, PlanPoint to);
    void undo();
    void writeReport();
    // The dialog of AP names; its table replaces the project's when accepted.
    void editApNames();
    void setApNames(const ApNames& names);

    // --- state for tests ---
    const SurveyControls& controls() const { return controls_; }
    const Project* project() const { return store_ ? &store_->project() : nullptr; }
    const Floor* currentFloor() const;
    const SurveyMap* currentMap() const { return mapPanel_->map(); }
    const std::optional<RequirementResult>& requirement() const { return mapPanel_->requirement(); }
    const PlanGeometry& planGeometry() const;
    bool recording() const { return recordingPanel_->recording(); }
    // The active tests of a point are running.
    bool measuringThroughput() const { return throughputPanel_->running(); }
    std::string statusText() const;
    OutdoorPanel& outdoorPanel() { return *outdoorPanel_; }
    PlanningPanel& planning() const { return *planningPanel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A larger font widens the rows: the window takes their size at once and stays on the screen.
    void changeEvent(QEvent* event) override;

private:
    void makeControls();
    void layOut();
    void connectParts();
    void setStatus(const std::string& text);
    void failed(const std::string& text);
    // After a project was opened or created.
    void adoptStore(std::unique_ptr<ProjectStore> store);
    void showFloor(int64_t floorId);
    void fillFloors();
    void fillTargets();
    void enableControls();
    // A floor to work on, or a message why there is none.
    const Floor* floorForRecording();
    void recordPoint(PlanPoint at, SurveyTime time, const std::vector<HeardBss>& heard);
    void recordWalk(const std::vector<PlacedScan>& placed);
    // After a point was changed on the plan.
    void pointEdited(const std::string& done);
    void refreshMap();
    void render();
    void scaleClick(PlanPoint at);
    // Outdoor recording with GPS (SurveyWindowOutdoor.cpp).
    void makeOutdoorPanel();
    QLayout* outdoorRow();
    void showOutdoorArea();
    void recordOutdoor(int64_t floorId, const RecorderStep& step);
    // The active tests (SurveyWindowThroughput.cpp): their row, their wiring,
    // their start after a stop-and-go point and the storing of what they gave.
    QHBoxLayout* throughputRow();
    void connectThroughput();
    void startThroughput(int64_t pointId);
    void storeThroughput(int64_t pointId, const std::vector<ActiveResult>& results);

    SurveyWindowServices services_;
    SurveyControls controls_;
    std::unique_ptr<ProjectStore> store_;
    int64_t floorId_ = 0;
    PlanPicture plan_;
    RecordingPanel* recordingPanel_ = nullptr;
    MapPanel* mapPanel_ = nullptr;
    OutdoorPanel* outdoorPanel_ = nullptr;
    PlanningPanel* planningPanel_ = nullptr;
    ThroughputPanel* throughputPanel_ = nullptr;
    const ProjectStore* throughputStore_ = nullptr;  // the project of the point being tested
    bool scaling_ = false;
    std::vector<PlanPoint> scaleClicks_;
    bool filling_ = false;  // the floors being filled: their signal changes nothing
};

}  // namespace nimbrela::survey
