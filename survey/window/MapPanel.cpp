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
#include "ui/QtText.h"
#include "ui/WholeChoice.h"

namespace nimbrela::survey {

MapPanel::MapPanel(MapControls& controls, QObject* parent) : QObject(parent), c_(controls) {
    for (MapKind k : kAllMapKinds) scales_[k] = defaultScale(k);
    makeControls();
    showRange();
    connectControls();
}

void MapPanel::makeControls() {
    c_.mapLabel = new QLabel(toQString(uiText("survey", "地図:")));
    c_.mapChoice = new QComboBox;
    for (MapKind k : kAllMapKinds) c_.mapChoice->addItem(toQString(mapKindLabel(k)), static_cast<int>(k));
    c_.targetLabel = new QLabel(toQString(uiText("survey", "対象:")));
    c_.targetChoice = new QComboBox;
    c_.targetChoice->setMinimumContentsLength(16);
    c_.targetChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c_.rangeLabel = new QLabel(toQString(uiText("survey", "色範囲:")));
    c_.rangeLow = new QDoubleSpinBox;
    c_.rangeHigh = new QDoubleSpinBox;
    for (QDoubleSpinBox* spin : {c_.rangeLow, c_.rangeHigh}) {
        spin->setRange(-200, 5000);
        spin->setDecimals(0);
        spin->setKeyboardTracking(false);
    }
    c_.opacityLabel = new QLabel(toQString(uiText("survey", "透明度:")));
    c_.opacity = new QSlider(Qt::Horizontal);
    c_.opacity->setRange(10, 100);
    c_.opacity->setValue(65);
    c_.opacity->setFixedWidth(90);
    c_.apPositions = new QCheckBox(toQString(uiText("survey", "AP位置")));
    c_.apPositions->setToolTip(toQString(uiText("survey", "各BSSIDが最も強く聞こえた点の重心を推定位置として表示")));
    c_.requirementLabel = new QLabel(toQString(uiText("survey", "要件:")));
    c_.requirementChoice = new QComboBox;
    c_.requirementChoice->addItem(toQString(uiText("survey", "なし")));
    for (const RequirementProfile& p : builtInProfiles()) c_.requirementChoice->addItem(toQString(p.name));
    c_.passShare = new QLabel;
    c_.estimateError = new QLabel;
}

void MapPanel::connectControls() {
    connect(c_.mapChoice, &QComboBox::currentIndexChanged, this, [this] {
        showRange();
        mapChanged();
    });
    connect(c_.targetChoice, &QComboBox::currentIndexChanged, this, [this] {
        showWholeChoice(*c_.targetChoice, {});
        if (!filling_) mapChanged();
    });
    connect(c_.requirementChoice, &QComboBox::currentIndexChanged, this, [this] { mapChanged(); });
    connect(c_.rangeLow, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(c_.rangeHigh, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(c_.opacity, &QSlider::valueChanged, this, [this] {
        if (onLookChanged) onLookChanged();
    });
    connect(c_.apPositions, &QCheckBox::toggled, this, [this] { mapChanged(); });
}

void MapPanel::keepChoicesWhole() {
    // The style's own size for a list leaves its field a few pixels short of
    // the longest item in some fonts.
    for (QComboBox* list : {c_.mapChoice, c_.requirementChoice}) list->setMinimumWidth(captionWidth(*list));
}

void MapPanel::mapChanged() {
    if (onMapChanged) onMapChanged();
}

MapKind MapPanel::kind() const { return static_cast<MapKind>(c_.mapChoice->currentData().toInt()); }

BssSelection MapPanel::selection() const {
    const int index = c_.targetChoice->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < targets_.size() ? targets_[static_cast<size_t>(index)]
                                                                      : BssSelection{};
}

double MapPanel::opacity() const { return c_.opacity->value() / 100.0; }

void MapPanel::showRange() {
    const ColourScale& scale = scales_[kind()];
    filling_ = true;
    c_.rangeLow->setValue(scale.low);
    c_.rangeHigh->setValue(scale.high);
    const QString unit = " " + toQString(mapUnit(kind()));
    c_.rangeLow->setSuffix(unit);
    c_.rangeHigh->setSuffix(unit);
    filling_ = false;
}

void MapPanel::rangeChanged() {
    if (filling_) return;
    if (c_.rangeHigh->value() <= c_.rangeLow->value()) {
        if (onStatus) onStatus(uiText("survey", "色範囲は 下限 < 上限 にしてください"));
        return;
    }
    ColourScale& scale = scales_[kind()];
    scale.low = c_.rangeLow->value();
    scale.high = c_.rangeHigh->value();
    if (onLookChanged) onLookChanged();
}

void MapPanel::fillTargets(const Project* project) {
    const BssSelection previous = selection();
    filling_ = true;
    targets_.clear();
    c_.targetChoice->clear();
    const auto add = [&](const QString& label, BssSelection s) {
        c_.targetChoice->addItem(label);
        targets_.push_back(std::move(s));
    };
    add(toQString(uiText("survey", "すべてのAP")), {});
    for (Band band : {Band::Ghz2_4, Band::Ghz5, Band::Ghz6})
        add(toQString(bandText(band)) + "Hz", BssSelection{band, {}, {}});
    if (project) {
        std::set<std::string> ssids;
        std::set<std::pair<MacAddress, std::string>> bssids;
        for (const BssInfo& b : project->bsses) {
            ssids.insert(b.ssid);
            bssids.insert({b.bssid, b.ssid});
        }
        for (const std::string& ssid : ssids) add(toQString("SSID: " + ssid), BssSelection{{}, ssid, {}});
        for (const auto& [bssid, ssid] : bssids)
            add(toQString("BSSID: " + bssid.text() + " (" + ssid + ")"), BssSelection{{}, {}, bssid});
    }
    int index = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const BssSelection& t = targets_[i];
        if (t == previous) index = static_cast<int>(i);
    }
    c_.targetChoice->setCurrentIndex(index);
    // A BSSID with its SSID is longer than the list.
    showWholeChoice(*c_.targetChoice, {});
    filling_ = false;
}

void MapPanel::build(const Project* project, const Floor* floor, double cellM) {
    map_.reset();
    requirement_.reset();
    aps_.clear();
    if (!project || !floor) {
        c_.estimateError->clear();
        c_.passShare->clear();
        return;
    }
    MapRequest request;
    request.floorId = floor->id;
    request.options.kind = kind();
    request.options.selection = selection();
    request.cellM = cellM;
    map_ = buildMap(*project, request);
    c_.estimateError->setText(map_->errorDb
                                  ? toQString(uiText("survey", "推定誤差 ±") + decimalText(*map_->errorDb, 1) + " " +
                                              std::string(mapErrorUnit(kind())))
                                  : toQString(uiText("survey", "推定誤差 —")));
    const int profile = c_.requirementChoice->currentIndex() - 1;
    if (profile >= 0) {
        requirement_ = requirementMap(*project, builtInProfiles().at(static_cast<size_t>(profile)), request);
        c_.passShare->setText(
            toQString(withArgs(uiText("survey", "合格 %1%"), {decimalText(requirement_->passShare() * 100, 1)})));
    } else {
        c_.passShare->clear();
    }
    if (c_.apPositions->isChecked()) {
        const BssSelection target = selection();
        for (const EstimatedAp& ap : onePerDevice(estimateApPositions(*project, mapPoints(*project, floor->id, {})))) {
            const bool chosen = std::any_of(project->bsses.begin(), project->bsses.end(),
                                            [&](const BssInfo& b) { return b.bssid == ap.bssid && target.matches(b); });
            if (chosen) aps_.push_back(ap);
        }
    }
}

void MapPanel::addTo(FloorDrawing& d) const {
    d.map = map_ ? &*map_ : nullptr;
    d.requirement = requirement_ ? &*requirement_ : nullptr;
    d.scale = scales_.at(kind());
    d.style.opacity = opacity();
    d.aps = aps_;
}

}  // namespace nimbrela::survey
