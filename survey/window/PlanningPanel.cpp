/*
 * Holds the floor's planned design in a DesignEditor and turns the panel's buttons and mouse
 * gestures on the plan view into edits on it. setFloor loads the design and refills the material
 * list. setActive swaps the plan view's mouse callbacks for the panel's own, which convert window
 * pixels to plan metres and call press, drag and release. Each successful edit goes through
 * edited, which saves the whole design, drops the cached prediction and asks the window to redraw.
 * On each redraw the window calls addTo, which may swap in a predicted map, and then drawOver,
 * which paints walls and APs on top.
 */
#include "survey/window/PlanningPanel.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <cmath>

#include "base/UiText.h"
#include "survey/planning/Prediction.h"
#include "survey/project/DesignStore.h"
#include "survey/report/NumberText.h"
#include "survey/window/PlanView.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

// Pick radius in screen pixels, turned into metres at each press so that hits feel the same at any
// zoom: at 20 pixels per metre it is 0.4 m.
constexpr double kHitPixels = 8;
constexpr Rgb kApColour{170, 30, 30};
constexpr Rgb kChosen{20, 90, 200};
constexpr Rgb kLabel{170, 30, 30};

// Higher loss in lossDb[1] gives a darker grey, with the loss clamped to 0..30 dB so the byte
// never wraps: 0 dB gives 150, 10 dB gives 110 and 30 dB gives 30.
Rgb wallColour(const WallMaterial& m) {
    const auto grey = static_cast<uint8_t>(150 - 4 * std::clamp(m.lossDb[1], 0.0, 30.0));
    return {grey, grey, grey};
}

}  // namespace

// The controls must exist before enable, which touches each of them; with no store yet, every
// control but the mode button is hidden and the mode button is disabled.
PlanningPanel::PlanningPanel(PlanView& view, QObject* parent) : QObject(parent), view_(view) {
    makeControls();
    enable();
}

void PlanningPanel::makeControls() {
    PlanningControls& c = controls_;
    c.planMode = new QPushButton(toQString(uiText("planning", "計画")));
    c.planMode->setCheckable(true);
    c.planMode->setToolTip(toQString(uiText("planning", "壁と計画 AP を図面に描き、予測地図を見る")));
    c.tool = new QComboBox;
    c.tool->addItem(toQString(uiText("planning", "壁を描く")));
    c.tool->addItem(toQString(uiText("planning", "AP を置く")));
    c.tool->addItem(toQString(uiText("planning", "選ぶ")));
    c.material = new QComboBox;
    c.demoWalls = new QPushButton(toQString(uiText("planning", "デモの壁")));
    c.copyAp = new QPushButton(toQString(uiText("planning", "AP を複製")));
    c.remove = new QPushButton(toQString(uiText("planning", "削除")));
    c.undo = new QPushButton(toQString(uiText("planning", "計画を戻す")));
    c.predicted = new QPushButton(toQString(uiText("planning", "予測地図")));
    c.predicted->setCheckable(true);
    connect(c.planMode, &QPushButton::toggled, this, [this](bool on) { setActive(on); });
    // An index of -1 from an emptied list is clamped to the first tool.
    connect(c.tool, &QComboBox::currentIndexChanged, this, [this](int i) { setTool(static_cast<Tool>(std::max(0, i))); });
    // Picking a material recolours the selected wall at once, and only a change that
    // setWallMaterial accepts is saved.
    connect(c.material, &QComboBox::currentIndexChanged, this, [this](int) {
        if (selectedWall_ && editor_.setWallMaterial(*selectedWall_, chosenMaterial()))
            edited(uiText("planning", "壁の材質を変えました"));
    });
    connect(c.demoWalls, &QPushButton::clicked, this, [this] { useDemoWalls(); });
    connect(c.copyAp, &QPushButton::clicked, this, [this] { copySelectedAp(); });
    connect(c.remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(c.undo, &QPushButton::clicked, this, [this] { undo(); });
    // Dropping predictedKind_ makes addTo work out the prediction afresh the next time it is
    // shown.
    connect(c.predicted, &QPushButton::toggled, this, [this](bool) {
        predictedKind_.reset();
        if (onChanged) onChanged();
    });
}

void PlanningPanel::enable() {
    // The loop shows the tools only in the mode and enables them only with a project; the three
    // lines after it narrow enabling to what the selection and the undo history allow, so they
    // must come after the loop.
    const bool on = active_ && store_;
    for (QWidget* w : std::initializer_list<QWidget*>{controls_.tool, controls_.material, controls_.demoWalls,
                                                      controls_.copyAp, controls_.remove, controls_.undo,
                                                      controls_.predicted}) {
        w->setVisible(active_);
        w->setEnabled(on);
    }
    controls_.planMode->setEnabled(store_ != nullptr);
    controls_.copyAp->setEnabled(on && selectedAp_);
    controls_.remove->setEnabled(on && (selectedAp_ || selectedWall_));
    controls_.undo->setEnabled(on && editor_.canUndo());
}

void PlanningPanel::setFloor(ProjectStore* store, int64_t floorId) {
    store_ = store;
    floorId_ = floorId;
    FloorDesign design;
    // With no store, no floor or a failed read the editor gets an empty design; a read error is
    // reported, yet any design the read returned is still used.
    if (store_ && floorId_ != 0) {
        const DesignRead read = loadDesign(*store_, floorId_);
        if (!read.error.empty() && onFailed) onFailed(read.error);
        if (read.design) design = *read.design;
    }
    editor_.reset(std::move(design));
    wallStart_.reset();
    selectedAp_.reset();
    selectedWall_.reset();
    predictedKind_.reset();
    // Signals are blocked while the list is refilled, so its index changes do not reach the
    // material handler and count as an edit.
    controls_.material->blockSignals(true);
    controls_.material->clear();
    for (const WallMaterial& m : editor_.design().materials) {
        controls_.material->addItem(toQString(uiText("planning", m.name.c_str())));
    }
    controls_.material->blockSignals(false);
    // Losing the store also leaves the mode, which gives the mouse back to the view.
    if (!store_) setActive(false);
    enable();
}

void PlanningPanel::setActive(bool on) {
    // The mode can only be on with a project and a floor id other than 0.
    on = on && store_ && floorId_ != 0;
    // The mouse is taken or given back only on a real change; taking it twice would save the
    // panel's own handlers as the view's and lose the originals.
    if (on != active_) takeMouse(on);
    active_ = on;
    // active_ is already set when setChecked emits toggled and calls back in here, so the re-entry
    // finds nothing changed and does not recurse.
    if (controls_.planMode->isChecked() != on) controls_.planMode->setChecked(on);
    wallStart_.reset();
    enable();
    if (onChanged) onChanged();
}

void PlanningPanel::setTool(Tool tool) {
    tool_ = tool;
    wallStart_.reset();
    // setCurrentIndex fires currentIndexChanged, which calls setTool again; tool_ is already set,
    // so that call only clears the chain and redraws.
    if (controls_.tool->currentIndex() != static_cast<int>(tool)) controls_.tool->setCurrentIndex(static_cast<int>(tool));
    if (onChanged) onChanged();
}

void PlanningPanel::takeMouse(bool take) {
    if (take) {
        // The view's handlers are kept so that giving the mouse back restores them exactly.
        viewDown_ = view_.onMouseDown;
        viewMove_ = view_.onMouseMove;
        viewUp_ = view_.onMouseUp;
        // Converts window pixels to plan metres through the view's zoom and pan as they are at
        // each event.
        const auto at = [this](int x, int y) {
            return view_.planGeometry().toPlan({static_cast<double>(x), static_cast<double>(y)});
        };
        view_.onMouseDown = [this, at](MouseButton b, int x, int y) {
            // A right click ends the wall chain; Shift is read at the moment of the left press.
            if (b == MouseButton::Right) return endWalls();
            if (b == MouseButton::Left)
                press(at(x, y), QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
        };
        view_.onMouseMove = [this, at](MouseButton, int x, int y) { drag(at(x, y)); };
        view_.onMouseUp = [this](MouseButton b, int, int) {
            if (b == MouseButton::Left) release();
        };
    } else {
        view_.onMouseDown = viewDown_;
        view_.onMouseMove = viewMove_;
        view_.onMouseUp = viewUp_;
    }
}

uint32_t PlanningPanel::chosenMaterial() const {
    // The material is the list index, with -1 from an empty list read as 0.
    return static_cast<uint32_t>(std::max(0, controls_.material->currentIndex()));
}

// --- the mouse ----------------------------------------------------------------

void PlanningPanel::press(PlanPoint at, bool straight) {
    // Nothing happens outside the mode; pressing_ lets a following drag move the selected AP.
    if (!active_) return;
    pressing_ = true;
    const double hitM = kHitPixels / view_.planGeometry().pixelsPerMetre();
    switch (tool_) {
    case Tool::Walls: {
        // The editor may move the point (to a nearby wall end, or straight with Shift). The first
        // click of a chain only sets the start; each later click adds a wall from the previous
        // point, and the chain moves on to the new point even when addWall refuses it.
        const PlanPoint p = editor_.wallPoint(at, wallStart_, straight);
        if (wallStart_ && editor_.addWall(*wallStart_, p, chosenMaterial())) {
            edited(uiText("planning", "壁を足しました"));
        }
        wallStart_ = p;
        break;
    }
    case Tool::Aps:
    case Tool::Choose:
        // An AP under the pointer wins over a wall, so at most one of the two is selected. With
        // the AP tool a click on empty space places a new AP and selects it; with Choose it clears
        // the selection.
        selectedAp_ = editor_.apNear(at, hitM);
        selectedWall_ = selectedAp_ ? std::nullopt : editor_.wallNear(at, hitM);
        dragTo_.reset();
        if (!selectedAp_ && !selectedWall_ && tool_ == Tool::Aps) {
            selectedAp_ = editor_.addAp(at);
            edited(uiText("planning", "AP を置きました"));
        }
        // The list shows the selected wall's material with its signal blocked; otherwise the
        // handler would write that material back as an edit.
        if (selectedWall_) {
            controls_.material->blockSignals(true);
            controls_.material->setCurrentIndex(static_cast<int>(editor_.design().walls[*selectedWall_].material));
            controls_.material->blockSignals(false);
        }
        break;
    }
    enable();
    if (onChanged) onChanged();
}

void PlanningPanel::drag(PlanPoint at) {
    if (!active_) return;
    pointer_ = at;
    // Moving after a press on an AP only records where it would go, and the design changes on
    // release. In the wall tool only the rubber-band line needs a redraw.
    if (selectedAp_ && pressing_ && tool_ != Tool::Walls) dragTo_ = at;
    if (tool_ == Tool::Walls && wallStart_ && onChanged) onChanged();
}

void PlanningPanel::release() {
    pressing_ = false;
    // A press with no movement leaves dragTo_ empty, so nothing is moved.
    if (!active_ || !selectedAp_ || !dragTo_) return;
    const PlanPoint to = *dragTo_;
    dragTo_.reset();
    if (editor_.moveAp(*selectedAp_, to))
        edited(withArgs(uiText("planning", "AP を (%1, %2 m) へ動かしました"),
                        {decimalText(to.xM, 1), decimalText(to.yM, 1)}));
}

void PlanningPanel::endWalls() {
    wallStart_.reset();
    if (onChanged) onChanged();
}

// --- edits ----------------------------------------------------------------

void PlanningPanel::edited(const std::string& done) {
    // Any edit makes the cached prediction stale. The whole design is saved after each edit; with
    // no store nothing is saved and no status is shown, yet the controls and the view still
    // refresh.
    predictedKind_.reset();
    if (store_) {
        if (Status s = saveDesign(*store_, floorId_, editor_.design()); !s.ok()) {
            if (onFailed) onFailed(s.error);
        } else if (onStatus) {
            onStatus(done);
        }
    }
    enable();
    if (onChanged) onChanged();
}

void PlanningPanel::copySelectedAp() {
    if (!selectedAp_) return;
    if (const auto copy = editor_.copyAp(*selectedAp_)) {
        // The copy becomes the selection, so pressing the button again copies the copy.
        selectedAp_ = copy;
        edited(uiText("planning", "AP を複製しました"));
    }
}

void PlanningPanel::removeSelected() {
    // The AP is tried first; press never leaves both an AP and a wall selected.
    if (selectedAp_ && editor_.deleteAp(*selectedAp_)) {
        selectedAp_.reset();
        edited(uiText("planning", "AP を削除しました"));
    } else if (selectedWall_ && editor_.deleteWall(*selectedWall_)) {
        selectedWall_.reset();
        edited(uiText("planning", "壁を削除しました"));
    }
}

void PlanningPanel::undo() {
    if (!editor_.canUndo()) return;
    editor_.undo();
    // After undo the stored indices may no longer name the same AP or wall, so both selections are
    // dropped.
    selectedAp_.reset();
    selectedWall_.reset();
    edited(uiText("planning", "計画を元に戻しました"));
}

void PlanningPanel::useDemoWalls() {
    editor_.useDemoWalls();
    edited(uiText("planning", "デモのオフィスの壁を使います"));
}

// --- drawing ----------------------------------------------------------------

void PlanningPanel::addTo(FloorDrawing& drawing, MapKind kind) {
    // The prediction is shown only in the mode, with a project, while its button is checked and
    // for map kinds other than Error; otherwise the survey's own map stays in the drawing.
    if (!active_ || !store_ || !controls_.predicted->isChecked() || kind == MapKind::Error) return;
    // One prediction is cached, and it is worked out again only when the kind changes or an edit,
    // a new floor or the toggle has reset predictedKind_.
    if (predictedKind_ != kind) {
        // Over the floor as the survey's maps cover it.
        const FloorExtent extent = floorExtent(store_->project(), floorId_, InterpolationSettings{}.reachM);
        PredictionRequest request;
        request.options.kind = kind;
        request.widthM = extent.widthM;
        request.heightM = extent.heightM;
        // About one cell per screen pixel, but never finer than 0.1 m: at 20 pixels per metre 0.05
        // is raised to 0.1, and at 5 pixels per metre cells are 0.2 m.
        request.cellM = std::max(0.1, 1.0 / view_.planGeometry().pixelsPerMetre());
        predicted_ = SurveyMap{};
        predicted_.grid = predictMap(editor_.design(), ownAps(editor_.design()), request);
        predictedKind_ = kind;
    }
    // The drawing points into predicted_, which stays in the panel; no requirement is judged
    // against a prediction.
    drawing.map = &predicted_;
    drawing.requirement = nullptr;
}

// Paints straight onto the view's canvas, so it must run after the view has drawn the same frame.
void PlanningPanel::drawOver() {
    if (!active_) return;
    Canvas& canvas = view_.canvas();
    const PlanGeometry& g = view_.planGeometry();
    const auto pixel = [&g](PlanPoint p) {
        const ViewPoint v = g.toView(p);
        return QPoint(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
    };
    const FloorDesign& d = editor_.design();
    for (size_t i = 0; i < d.walls.size(); ++i) {
        const PlanWall& w = d.walls[i];
        const QPoint a = pixel(w.a), b = pixel(w.b);
        const bool chosen = selectedWall_ == i;
        // A material index past the list draws in plain grey. Selected walls and walls with 10 dB
        // or more in lossDb[1] are drawn 3 pixels wide, all others 2.
        const WallMaterial* m = w.material < d.materials.size() ? &d.materials[w.material] : nullptr;
        canvas.drawLine(a.x(), a.y(), b.x(), b.y(), chosen ? kChosen : m ? wallColour(*m) : Rgb{120, 120, 120},
                        chosen || (m && m->lossDb[1] >= 10) ? 3 : 2);
    }
    // The rubber-band line from the chain's last point to the pointer, thin and in the selection
    // colour.
    if (tool_ == Tool::Walls && wallStart_ && pointer_) {
        const QPoint a = pixel(*wallStart_), b = pixel(*pointer_);
        canvas.drawLine(a.x(), a.y(), b.x(), b.y(), kChosen, 1);
    }
    for (size_t i = 0; i < d.aps.size(); ++i) {
        // An AP being dragged is drawn at its drag position, while the design keeps the old one
        // until release.
        const QPoint p = pixel(selectedAp_ == i && dragTo_ ? *dragTo_ : d.aps[i].at);
        const Rgb colour = selectedAp_ == i ? kChosen : kApColour;
        // A square about 10 pixels across, centred on the AP, with its name set up and to the
        // right.
        canvas.fillRect(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5, colour);
        canvas.drawText(p.x() + 8, p.y() - 8, d.aps[i].name, colour);
    }
    if (controls_.predicted->isChecked())
        canvas.drawText(8, 8, uiText("planning", "予測 (計画 AP から計算、測定ではありません)"), kLabel);
    view_.update();
}

}  // namespace nimbrela::survey
