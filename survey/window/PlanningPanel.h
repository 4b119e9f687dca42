#pragma once

// The survey window's "計画" mode: the floor's planned design drawn over the
// plan and edited with the mouse. Walls are drawn click by click, each
// starting where the last ended (or at a wall's end clicked near it), straight
// across or down with Shift, in the material chosen; planned APs are placed,
// dragged, copied and deleted; every edit can be undone and is saved in the
// project at once. The predicted map of the map kind chosen can replace the
// survey's, marked as a prediction. All places go through the plan view's
// own mapping between the plan and the screen.
//
// While the mode is on, the panel takes the plan view's mouse; it gives it
// back when the mode ends.

#include <QObject>
#include <functional>
#include <optional>

#include "survey/maps/MapPainter.h"
#include "survey/planning/DesignEditor.h"
#include "survey/project/ProjectStore.h"
#include "ui/Surface.h"

class QComboBox;
class QPushButton;

namespace nimbrela::survey {

class PlanView;

struct PlanningControls {
    QPushButton* planMode = nullptr;  // checkable
    QComboBox* tool = nullptr;        // walls, APs, choose
    QComboBox* material = nullptr;
    QPushButton* demoWalls = nullptr;
    QPushButton* copyAp = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* undo = nullptr;
    QPushButton* predicted = nullptr;  // checkable: the predicted map in place of the survey's
};

class PlanningPanel : public QObject {
    Q_OBJECT
public:
    enum class Tool { Walls, Aps, Choose };

    PlanningPanel(PlanView& view, QObject* parent = nullptr);

    const PlanningControls& controls() const { return controls_; }

    // The floor being planned: its design is read from the project (null: none).
    void setFloor(ProjectStore* store, int64_t floorId);
    void setActive(bool on);
    bool active() const { return active_; }
    void setTool(Tool tool);

    // --- what the mouse does, in metres on the plan (public so tests can run them) ---
    void press(PlanPoint at, bool straight);
    void drag(PlanPoint at);
    void release();
    // Ends a chain of walls.
    void endWalls();

    void copySelectedAp();
    void removeSelected();
    void undo();
    void useDemoWalls();

    const FloorDesign& design() const { return editor_.design(); }
    std::optional<size_t> selectedAp() const { return selectedAp_; }
    std::optional<size_t> selectedWall() const { return selectedWall_; }

    // The predicted map of `kind` in place of the survey's, when asked for.
    void addTo(FloorDrawing& drawing, MapKind kind);
    // The walls, the APs and the wall being drawn, over what the view shows.
    void drawOver();

    // The window draws again.
    std::function<void()> onChanged;
    std::function<void(const std::string&)> onStatus;
    std::function<void(const std::string&)> onFailed;

private:
    void makeControls();
    void takeMouse(bool take);
    // Saves the design after an edit and says so.
    void edited(const std::string& done);
    uint32_t chosenMaterial() const;
    void enable();

    PlanView& view_;
    PlanningControls controls_;
    DesignEditor editor_;
    ProjectStore* store_ = nullptr;
    int64_t floorId_ = 0;
    bool active_ = false;
    Tool tool_ = Tool::Walls;
    std::optional<PlanPoint> wallStart_;
    std::optional<PlanPoint> pointer_;
    std::optional<size_t> selectedAp_, selectedWall_;
    std::optional<PlanPoint> dragTo_;
    bool pressing_ = false;
    SurveyMap predicted_;
    std::optional<MapKind> predictedKind_;
    // The plan view's own mouse, while the panel has it.
    std::function<void(MouseButton, int, int)> viewDown_, viewMove_, viewUp_;
};

}  // namespace nimbrela::survey
