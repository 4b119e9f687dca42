#pragma once

// The map controls of the survey window: which map, for which APs, its
// colour range (each map keeps its own), the opacity, the AP positions and
// the requirement it is judged by; and the map they choose, built for the
// floor shown, with its figures (the estimate's error, the passing share).

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "survey/maps/ApLocator.h"
#include "survey/maps/ColourScale.h"
#include "survey/maps/MapPainter.h"
#include "survey/maps/SurveyMap.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;

namespace nimbrela::survey {

struct MapControls {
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
    QLabel* fitSummary = nullptr;  // how the BSS heard most was estimated; all of them in the tooltip
};

class MapPanel : public QObject {
    Q_OBJECT
public:
    // Makes the controls into `controls`; the window lays them out.
    MapPanel(MapControls& controls, QObject* parent);

    // The targets from what `project` heard (null: the fixed ones); the choice stays when it still can.
    void fillTargets(const Project* project);
    // The map of `floor` over `raster`; without a project or a floor, none.
    void build(const Project* project, const Floor* floor, const GridSpec& raster);
    // The lists of fixed choices as wide as their longest item.
    void keepChoicesWhole();

    MapKind kind() const;
    BssSelection selection() const;
    const std::map<MapKind, ColourScale>& scales() const { return scales_; }
    double opacity() const;
    const SurveyMap* map() const { return map_ ? &*map_ : nullptr; }
    const std::optional<RequirementResult>& requirement() const { return requirement_; }
    // The map, its colours and what goes over it, into a drawing of the floor.
    void addTo(FloorDrawing& drawing) const;

    // The map is to be built again.
    std::function<void()> onMapChanged;
    // Only its look changed: drawn again.
    std::function<void()> onLookChanged;
    std::function<void(const std::string&)> onStatus;

private:
    // The per-BSS fits under the plan.
    void showFits(const std::vector<std::string>& lines);
    void makeControls();
    void connectControls();
    // Shows the colour range of the chosen map.
    void showRange();
    void rangeChanged();
    void mapChanged();

    MapControls& controls_;
    std::vector<BssSelection> targets_;
    std::map<MapKind, ColourScale> scales_;
    std::optional<SurveyMap> map_;
    std::optional<RequirementResult> requirement_;
    std::vector<EstimatedAp> aps_;
    bool filling_ = false;  // controls being filled: their signals change nothing
};

}  // namespace nimbrela::survey
