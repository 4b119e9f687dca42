/*
 * Builds the survey window's map controls into a caller-owned MapControls, keeps one colour range
 * per map kind, and turns the chosen map, target and requirement into a built map with its
 * figures. Control signals go out one of two ways: mapChanged, through onMapChanged, when the map
 * must be built again, or onLookChanged when a redraw is enough. The window refills targets with
 * fillTargets, rebuilds with build and hands the result to a FloorDrawing with addTo. While this
 * class sets control values itself, filling_ is raised so the signals those changes fire alter no
 * state.
 */
#include "survey/window/MapPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <set>

#include "base/UiText.h"
#include "survey/maps/Requirements.h"
#include "survey/report/NumberText.h"
#include "ui/CaptionRows.h"
#include "survey/maps/ActiveMap.h"
#include "ui/QtText.h"
#include "ui/WholeChoice.h"

namespace nimbrela::survey {

MapPanel::MapPanel(MapControls& controls, QObject* parent) : QObject(parent), controls_(controls) {
    // Every kind in both lists gets its default scale before showRange reads scales_[kind()]. The
    // map list is filled from the same two lists, so every selectable kind has an entry and
    // addTo's scales_.at finds one.
    for (MapKind k : kAllMapKinds) scales_[k] = defaultScale(k);
    for (MapKind k : kActiveMapKinds) scales_[k] = defaultScale(k);
    // Order matters here. The controls must exist before showRange reads the map choice, and
    // signals are connected last, so filling the lists here raises no callbacks.
    makeControls();
    showRange();
    connectControls();
}

void MapPanel::makeControls() {
    controls_.mapLabel = new QLabel(toQString(uiText("survey", "地図:")));
    controls_.mapChoice = new QComboBox;
    // Each item carries its MapKind as int data, and kind() reads that data back rather than the
    // row.
    for (MapKind k : kAllMapKinds) controls_.mapChoice->addItem(toQString(mapKindLabel(k)), static_cast<int>(k));
    for (MapKind k : kActiveMapKinds) controls_.mapChoice->addItem(toQString(mapKindLabel(k)), static_cast<int>(k));
    controls_.targetLabel = new QLabel(toQString(uiText("survey", "対象:")));
    controls_.targetChoice = new QComboBox;
    controls_.targetChoice->setMinimumContentsLength(16);
    controls_.targetChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    controls_.rangeLabel = new QLabel(toQString(uiText("survey", "色範囲:")));
    controls_.rangeLow = new QDoubleSpinBox;
    controls_.rangeHigh = new QDoubleSpinBox;
    // Both ends share one range and show whole numbers. With keyboard tracking off, valueChanged
    // fires only once typing is finished, so a half-typed value is never checked against the other
    // end.
    for (QDoubleSpinBox* spin : {controls_.rangeLow, controls_.rangeHigh}) {
        spin->setRange(-200, 5000);
        spin->setDecimals(0);
        spin->setKeyboardTracking(false);
    }
    controls_.opacityLabel = new QLabel(toQString(uiText("survey", "透明度:")));
    controls_.opacity = new QSlider(Qt::Horizontal);
    // Opacity is in percent, from 10 to 100 and starting at 65. opacity() divides it by 100, so 65
    // gives 0.65.
    controls_.opacity->setRange(10, 100);
    controls_.opacity->setValue(65);
    controls_.opacity->setFixedWidth(90);
    controls_.apPositions = new QCheckBox(toQString(uiText("survey", "AP位置")));
    controls_.apPositions->setToolTip(
        toQString(uiText("survey", "各BSSIDが最も強く聞こえた点の重心を推定位置として表示")));
    controls_.requirementLabel = new QLabel(toQString(uiText("survey", "要件:")));
    controls_.requirementChoice = new QComboBox;
    // Row 0 means no requirement. build subtracts one from the current row to pick a profile, so
    // row 1 is profile 0.
    controls_.requirementChoice->addItem(toQString(uiText("survey", "なし")));
    for (const RequirementProfile& p : builtInProfiles()) controls_.requirementChoice->addItem(toQString(p.name));
    controls_.passShare = new QLabel;
    controls_.estimateError = new QLabel;
    controls_.fitSummary = new QLabel;
    // Takes what the status row leaves; the tooltip has it whole.
    controls_.fitSummary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MapPanel::connectControls() {
    // The new kind's own colour range is shown before the rebuild is requested. showRange raises
    // filling_, so the spin boxes' signals do not overwrite the new kind's scale.
    connect(controls_.mapChoice, &QComboBox::currentIndexChanged, this, [this] {
        showRange();
        mapChanged();
    });
    connect(controls_.targetChoice, &QComboBox::currentIndexChanged, this, [this] {
        // The field is resized to the new current item. While fillTargets refills the list the row
        // changes many times, and filling_ keeps those changes from requesting rebuilds.
        showWholeChoice(*controls_.targetChoice, {});
        if (!filling_) mapChanged();
    });
    connect(controls_.requirementChoice, &QComboBox::currentIndexChanged, this, [this] { mapChanged(); });
    connect(controls_.rangeLow, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(controls_.rangeHigh, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(controls_.opacity, &QSlider::valueChanged, this, [this] {
        if (onLookChanged) onLookChanged();
    });
    connect(controls_.apPositions, &QCheckBox::toggled, this, [this] { mapChanged(); });
}

void MapPanel::keepChoicesWhole() {
    // The style's own size for a list leaves its field a few pixels short of
    // the longest item in some fonts.
    for (QComboBox* list : {controls_.mapChoice, controls_.requirementChoice})
        list->setMinimumWidth(captionWidth(*list));
}

void MapPanel::mapChanged() {
    if (onMapChanged) onMapChanged();
}

MapKind MapPanel::kind() const { return static_cast<MapKind>(controls_.mapChoice->currentData().toInt()); }

// targets_ is kept parallel to the list's rows by fillTargets. With no current row (-1) or a row
// past targets_, the empty selection is returned, the same value as the first target.
BssSelection MapPanel::selection() const {
    const int index = controls_.targetChoice->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < targets_.size() ? targets_[static_cast<size_t>(index)]
                                                                      : BssSelection{};
}

double MapPanel::opacity() const { return controls_.opacity->value() / 100.0; }

// Both spin boxes are set from the chosen kind's stored scale under filling_. rangeChanged
// therefore skips the in-between state in which, for example, the new low already exceeds the old
// high.
void MapPanel::showRange() {
    const ColourScale& scale = scales_[kind()];
    filling_ = true;
    controls_.rangeLow->setValue(scale.low);
    controls_.rangeHigh->setValue(scale.high);
    const QString unit = " " + toQString(mapUnit(kind()));
    controls_.rangeLow->setSuffix(unit);
    controls_.rangeHigh->setSuffix(unit);
    filling_ = false;
}

// A range is stored only when low is strictly below high. For example, low 50 with high 50 is
// refused with a status message and scales_ keeps its old values. A range changes only the look,
// so onLookChanged redraws without a rebuild.
void MapPanel::rangeChanged() {
    if (filling_) return;
    if (controls_.rangeHigh->value() <= controls_.rangeLow->value()) {
        if (onStatus) onStatus(uiText("survey", "色範囲は 下限 < 上限 にしてください"));
        return;
    }
    ColourScale& scale = scales_[kind()];
    scale.low = controls_.rangeLow->value();
    scale.high = controls_.rangeHigh->value();
    if (onLookChanged) onLookChanged();
}

void MapPanel::fillTargets(const Project* project) {
    // The old selection is read before the list is cleared, so it can be looked up again among the
    // new targets.
    const BssSelection previous = selection();
    filling_ = true;
    targets_.clear();
    controls_.targetChoice->clear();
    const auto add = [&](const QString& label, BssSelection s) {
        controls_.targetChoice->addItem(label);
        targets_.push_back(std::move(s));
    };
    // The fixed targets come first: all APs (the empty selection), then one per band. They are
    // present even without a project.
    add(toQString(uiText("survey", "すべてのAP")), {});
    for (Band band : {Band::Ghz2_4, Band::Ghz5, Band::Ghz6})
        add(toQString(bandText(band)) + "Hz", BssSelection{band, {}, {}});
    if (project) {
        // Sets keep each SSID once and each BSSID/SSID pair once, in sorted order, however many
        // BSS records repeat them.
        std::set<std::string> ssids;
        std::set<std::pair<MacAddress, std::string>> bssids;
        for (const BssInfo& b : project->bsses) {
            ssids.insert(b.ssid);
            bssids.insert({b.bssid, b.ssid});
        }
        for (const std::string& ssid : ssids) add(toQString("SSID: " + ssid), BssSelection{{}, ssid, {}});
        for (const auto& [bssid, ssid] : bssids)
            add(toQString("BSSID: " + project->apNames.labelOf(bssid) + " (" + ssid + ")"), BssSelection{{}, {}, bssid});
    }
    // The choice goes to the last target equal to the old selection. If none matches, for example
    // an SSID no longer heard, row 0 is chosen.
    int index = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const BssSelection& t = targets_[i];
        if (t == previous) index = static_cast<int>(i);
    }
    controls_.targetChoice->setCurrentIndex(index);
    // A BSSID with its SSID is longer than the list.
    showWholeChoice(*controls_.targetChoice, {});
    // filling_ is cleared only after setCurrentIndex, so restoring the row does not itself request
    // a rebuild.
    filling_ = false;
}

void MapPanel::build(const Project* project, const Floor* floor, const GridSpec& raster) {
    // The last build's results are dropped first, so an early return leaves map(), requirement()
    // and the AP list empty.
    map_.reset();
    requirement_.reset();
    aps_.clear();
    if (!project || !floor) {
        controls_.estimateError->clear();
        controls_.passShare->clear();
        showFits({});
        return;
    }
    // The same request is reused for the requirement map, so both maps cover the same grid and
    // cell size.
    MapRequest request;
    request.floorId = floor->id;
    request.options.kind = kind();
    request.options.selection = selection();
    request.cellM = raster.cellM;
    request.grid = raster;
    map_ = buildMap(*project, request);
    // errorDb is optional. Without it the label shows a dash instead of a number.
    controls_.estimateError->setText(map_->errorDb
                                         ? toQString(uiText("survey", "推定誤差 ±") + decimalText(*map_->errorDb, 1) +
                                                     " " + std::string(mapErrorUnit(kind())))
                                         : toQString(uiText("survey", "推定誤差 —")));
    showFits(fitLines(*map_));
    // Row 0 is none and gives -1, so no requirement map is built. Row 2 picks profile 1 of
    // projectProfiles. passShare is a fraction, so 0.873 shows as 87.3.
    const int profile = controls_.requirementChoice->currentIndex() - 1;
    if (profile >= 0) {
        requirement_ = requirementMap(*project, projectProfiles(*project).at(static_cast<size_t>(profile)), request);
        controls_.passShare->setText(
            toQString(withArgs(uiText("survey", "合格 %1%"), {decimalText(requirement_->passShare() * 100, 1)})));
    } else {
        controls_.passShare->clear();
    }
    // AP positions are estimated from every point of the floor, reduced to one per device. An AP
    // is kept only when some BSS of the project has its BSSID and matches the current target.
    if (controls_.apPositions->isChecked()) {
        const BssSelection target = selection();
        for (const EstimatedAp& ap : onePerDevice(estimateApPositions(*project, mapPoints(*project, floor->id, {})))) {
            const bool chosen = std::any_of(project->bsses.begin(), project->bsses.end(),
                                            [&](const BssInfo& b) { return b.bssid == ap.bssid && target.matches(b); });
            if (chosen) aps_.push_back(ap);
        }
    }
}

void MapPanel::addTo(FloorDrawing& d) const {
    // These are pointers into map_ and requirement_, so they stay valid only until the next build
    // or reset.
    d.map = map_ ? &*map_ : nullptr;
    d.requirement = requirement_ ? &*requirement_ : nullptr;
    d.scale = scales_.at(kind());
    d.style.opacity = opacity();
    d.aps = aps_;
}

// The label shows the first line and how many others there are, so five lines give the first plus
// a count of 4. The tooltip lists at most 20 lines, and no lines clears both.
void MapPanel::showFits(const std::vector<std::string>& lines) {
    constexpr size_t kMaxTipLines = 20;
    if (lines.empty()) {
        controls_.fitSummary->clear();
        controls_.fitSummary->setToolTip({});
        return;
    }
    std::string text = lines.front();
    if (lines.size() > 1) text += withArgs(uiText("survey", " ほか %1 BSS"), {std::to_string(lines.size() - 1)});
    controls_.fitSummary->setText(toQString(text));
    QStringList tip;
    for (size_t i = 0; i < std::min(lines.size(), kMaxTipLines); ++i) tip << toQString(lines[i]);
    controls_.fitSummary->setToolTip(tip.join(QLatin1Char('\n')));
}

}  // namespace nimbrela::survey
