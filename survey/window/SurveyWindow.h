#pragma once

// The survey window: a project file with its floors and plans, recording by
// stop and go or by a continuous walk on the plan, the maps over the plan
// with their legend, the leave-one-out error and the requirements, point
// edits with undo, and the report. The logic lives in plain classes
// (ProjectStore, StopAndGo, ContinuousWalk, PointEditor, SurveyMap); this
// window wires its controls to them and draws.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/Clock.h"
#include "common/WindowPeers.h"
#include "survey/recording/ContinuousWalk.h"
#include "survey/maps/MapPainter.h"
#include "survey/window/PointEditor.h"
#include "ui/Surface.h"
#include "survey/project/ProjectStore.h"
#include "survey/recording/StopAndGo.h"
#include "survey/maps/SurveyMap.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "wlan/WlanClient.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace nimbrela::survey {

class PlanView;

struct SurveyWindowServices {
    WlanClient& client;
    Dialogs& dialogs;
    FileChooser& files;
    const Clock& clock;                          // steady time for the waits, wall time for the records
    std::function<void(PlanPoint)> moveAdapter;  // the demo source's adapter; empty for a real one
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

    // --- state for tests ---
    const Project* project() const { return store_ ? &store_->project() : nullptr; }
    const Floor* currentFloor() const;
    const SurveyMap* currentMap() const { return map_ ? &*map_ : nullptr; }
    const std::optional<RequirementResult>& requirement() const { return requirement_; }
    const PlanGeometry& geometry() const { return geometry_; }
    bool recording() const;
    std::string statusText() const;

    // --- controls ---
    QPushButton* newButton = nullptr;
    QPushButton* openButton = nullptr;
    QLabel* floorLabel = nullptr;
    QComboBox* floorChoice = nullptr;
    QPushButton* addFloorButton = nullptr;
    QPushButton* importPlanButton = nullptr;
    QPushButton* demoPlanButton = nullptr;
    QPushButton* scaleButton = nullptr;
    QLabel* projectName = nullptr;
    QRadioButton* stopAndGoMode = nullptr;
    QRadioButton* walkMode = nullptr;
    QLabel* scansLabel = nullptr;
    QSpinBox* scansPerPoint = nullptr;
    QPushButton* finishWalkButton = nullptr;
    QProgressBar* scanProgress = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* reportButton = nullptr;
    QLabel* mapLabel = nullptr;
    QComboBox* mapChoice = nullptr;
    QLabel* targetLabel = nullptr;
    QComboBox* targetChoice = nullptr;
    QLabel* rangeLabel = nullptr;
    QDoubleSpinBox* rangeLow = nullptr;
    QDoubleSpinBox* rangeHigh = nullptr;
    QLabel* opacityLabel = nullptr;
    QSlider* opacity = nullptr;
    QCheckBox* apPositions = nullptr;
    QLabel* requirementLabel = nullptr;
    QComboBox* requirementChoice = nullptr;
    QLabel* passShare = nullptr;
    QLabel* estimateError = nullptr;
    PlanView* planView = nullptr;
    QLabel* statusLine = nullptr;
    QTimer* scanTimer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A larger font widens the rows: the window takes their size at once and stays on the screen.
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    // The lists of fixed choices as wide as their longest item.
    void keepChoicesWhole();
    void connectControls();
    void setStatus(const std::string& text);
    void failed(const std::string& text);
    // After a project was opened or created.
    void adoptStore(std::unique_ptr<ProjectStore> store);
    void fillFloors();
    void fillTargets();
    void enableControls();
    void mapKindChanged();
    void rangeChanged();
    // A floor to work on, or a message why there is none.
    const Floor* floorForRecording();
    void recordPoint(PlanPoint at, SurveyTime time, const std::vector<HeardBss>& heard);
    void startTimer();
    void stopTimer();
    int64_t steadyMs() const;
    SurveyTime now() const;
    void refreshMap();
    void render();
    MapKind mapKind() const;
    BssSelection selection() const;

    void pressOnPlan(MouseButton button, QPoint pos);
    void moveOnPlan(MouseButton button, QPoint pos);
    void releaseOnPlan(MouseButton button, QPoint pos);
    void scaleClick(PlanPoint at);

    SurveyWindowServices s_;
    std::unique_ptr<ProjectStore> store_;
    std::unique_ptr<PointEditor> editor_;
    int64_t floorId_ = 0;
    PlanPicture plan_;
    StopAndGo stopAndGo_;
    ContinuousWalk walk_;
    std::vector<ApEntry> lastWalkScan_;
    std::vector<BssSelection> targets_;
    std::map<MapKind, ColourScale> scales_;
    std::optional<SurveyMap> map_;
    std::optional<RequirementResult> requirement_;
    std::vector<EstimatedAp> aps_;
    PlanGeometry geometry_;
    bool scaling_ = false;
    std::vector<PlanPoint> scaleClicks_;
    std::optional<int64_t> dragged_;
    std::optional<PlanPoint> dragTo_;
    bool filling_ = false;  // controls being filled: their signals change nothing
};

}  // namespace nimbrela::survey
