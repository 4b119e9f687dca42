#include "survey/window/SurveyWindow.h"

#include "ui/QtText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "survey/report/NumberText.h"
#include "survey/project/PlanFile.h"
#include "survey/window/PlanView.h"
#include "survey/maps/Requirements.h"
#include "survey/recording/ScanAverage.h"
#include "survey/report/SurveyReport.h"
#include "ui/CaptionRows.h"
#include "ui/WholeChoice.h"
#include "ui/WindowBehaviour.h"
#include "base/UiText.h"
#include "floor/DemoOffice.h"

namespace nimbrela::survey {

namespace {

constexpr int kTickMs = 250;
constexpr int kLegendWidth = 150;
constexpr double kHitPixels = 8;
constexpr double kDragPixels = 3;
constexpr const char* kTitle = UI_TEXT_NOOP("survey", "サイト調査");
constexpr const char* kProjectFilter = UI_TEXT_NOOP("survey", "調査プロジェクト (*.nimsurvey)");


double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

SurveyWindow::SurveyWindow(SurveyWindowServices services, QWidget* parent) : QWidget(parent), s_(std::move(services)) {
    setWindowTitle(toQString(uiText("survey", kTitle)));
    buildControls();
    connectControls();
    for (MapKind k : kAllMapKinds) scales_[k] = defaultScale(k);
    mapKindChanged();
    enableControls();
    setStatus(uiText("survey", "プロジェクトを新規作成するか、開いてください"));
}

SurveyWindow::~SurveyWindow() = default;

void SurveyWindow::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);

    auto* projectRow = new QHBoxLayout;
    newButton = new QPushButton(toQString(uiText("survey", "新規")));
    openButton = new QPushButton(toQString(uiText("survey", "開く")));
    floorLabel = new QLabel(toQString(uiText("survey", "階:")));
    floorChoice = new QComboBox;
    floorChoice->setMinimumContentsLength(8);
    addFloorButton = new QPushButton(toQString(uiText("survey", "階の追加")));
    importPlanButton = new QPushButton(toQString(uiText("survey", "図面取込")));
    importPlanButton->setToolTip(toQString(uiText("survey", "PNG、JPEG、SVG、PDF の図面をこの階に取り込む")));
    demoPlanButton = new QPushButton(toQString(uiText("survey", "デモ図面")));
    demoPlanButton->setToolTip(toQString(uiText("survey", "デモ環境の事務所 (40×25 m) をこの階の図面にする")));
    scaleButton = new QPushButton(toQString(uiText("survey", "縮尺設定")));
    scaleButton->setToolTip(toQString(uiText("survey", "図面上の2点をクリックし、その距離を入力する")));
    // The requirement the map is judged by stands in this row, so that the
    // map row keeps inside a 1366-pixel screen at 16 pt in English.
    requirementLabel = new QLabel(toQString(uiText("survey", "要件:")));
    requirementChoice = new QComboBox;
    requirementChoice->addItem(toQString(uiText("survey", "なし")));
    for (const RequirementProfile& p : builtInProfiles()) requirementChoice->addItem(toQString(p.name));
    projectName = new QLabel;
    for (QWidget* w :
         std::initializer_list<QWidget*>{newButton, openButton, floorLabel, floorChoice, addFloorButton, importPlanButton, demoPlanButton,
                                         scaleButton, requirementLabel, requirementChoice, projectName}) {
        projectRow->addWidget(w);
    }
    projectRow->setStretchFactor(projectName, 1);
    root->addLayout(projectRow);

    auto* recordRow = new QHBoxLayout;
    stopAndGoMode = new QRadioButton(toQString(uiText("survey", "止まって測定")));
    stopAndGoMode->setChecked(true);
    walkMode = new QRadioButton(toQString(uiText("survey", "歩いて測定")));
    walkMode->setToolTip(toQString(uiText("survey", "歩き始めと曲がり角ごとにクリックし、一定の速さで歩く")));
    scansLabel = new QLabel(toQString(uiText("survey", "スキャン回数:")));
    scansPerPoint = new QSpinBox;
    scansPerPoint->setRange(1, 10);
    scansPerPoint->setValue(2);
    finishWalkButton = new QPushButton(toQString(uiText("survey", "歩行終了")));
    scanProgress = new QProgressBar;
    scanProgress->setRange(0, 100);
    scanProgress->setValue(0);
    scanProgress->setTextVisible(false);
    cancelButton = new QPushButton(toQString(uiText("survey", "中止")));
    undoButton = new QPushButton(toQString(uiText("survey", "元に戻す")));
    reportButton = new QPushButton(toQString(uiText("survey", "レポート")));
    reportButton->setToolTip(
        toQString(uiText("survey", "全階の地図・要件・AP一覧の PDF と、地図ごとの PNG、全測定値の CSV を書く")));
    for (QWidget* w : std::initializer_list<QWidget*>{stopAndGoMode, walkMode, scansLabel, scansPerPoint, finishWalkButton, scanProgress,
                                                      cancelButton, undoButton, reportButton}) {
        recordRow->addWidget(w);
    }
    recordRow->setStretchFactor(scanProgress, 1);
    root->addLayout(recordRow);

    auto* mapRow = new QHBoxLayout;
    mapLabel = new QLabel(toQString(uiText("survey", "地図:")));
    mapChoice = new QComboBox;
    for (MapKind k : kAllMapKinds) mapChoice->addItem(toQString(mapKindLabel(k)), static_cast<int>(k));
    targetLabel = new QLabel(toQString(uiText("survey", "対象:")));
    targetChoice = new QComboBox;
    targetChoice->setMinimumContentsLength(16);
    targetChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rangeLabel = new QLabel(toQString(uiText("survey", "色範囲:")));
    rangeLow = new QDoubleSpinBox;
    rangeHigh = new QDoubleSpinBox;
    for (QDoubleSpinBox* spin : {rangeLow, rangeHigh}) {
        spin->setRange(-200, 5000);
        spin->setDecimals(0);
        spin->setKeyboardTracking(false);
    }
    opacityLabel = new QLabel(toQString(uiText("survey", "透明度:")));
    opacity = new QSlider(Qt::Horizontal);
    opacity->setRange(10, 100);
    opacity->setValue(65);
    opacity->setFixedWidth(90);
    apPositions = new QCheckBox(toQString(uiText("survey", "AP位置")));
    apPositions->setToolTip(toQString(uiText("survey", "各BSSIDが最も強く聞こえた点の重心を推定位置として表示")));
    for (QWidget* w : std::initializer_list<QWidget*>{mapLabel, mapChoice, targetLabel, targetChoice, rangeLabel, rangeLow, rangeHigh,
                                                      opacityLabel, opacity, apPositions}) {
        mapRow->addWidget(w);
    }
    mapRow->addStretch(1);
    root->addLayout(mapRow);

    planView = new PlanView;
    root->addWidget(planView, 1);
    // What the map is worth, beside the status line.
    auto* statusRow = new QHBoxLayout;
    statusLine = new QLabel;
    passShare = new QLabel;
    estimateError = new QLabel;
    statusRow->addWidget(statusLine, 1);
    statusRow->addWidget(passShare);
    statusRow->addSpacing(12);
    statusRow->addWidget(estimateError);
    root->addLayout(statusRow);

    scanTimer = new QTimer(this);
    scanTimer->setInterval(kTickMs);
    keepChoicesWhole();
    resize(1120, 720);
}

void SurveyWindow::connectControls() {
    connect(newButton, &QPushButton::clicked, this, [this] { newProject(); });
    connect(openButton, &QPushButton::clicked, this, [this] { openProject(); });
    connect(addFloorButton, &QPushButton::clicked, this, [this] { addFloor(); });
    connect(importPlanButton, &QPushButton::clicked, this, [this] { importPlan(); });
    connect(demoPlanButton, &QPushButton::clicked, this, [this] { useDemoPlan(); });
    connect(scaleButton, &QPushButton::clicked, this, [this] { beginScale(); });
    connect(finishWalkButton, &QPushButton::clicked, this, [this] { finishWalk(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelRecording(); });
    connect(undoButton, &QPushButton::clicked, this, [this] { undo(); });
    connect(reportButton, &QPushButton::clicked, this, [this] { writeReport(); });
    connect(scanTimer, &QTimer::timeout, this, [this] { tick(); });
    connect(floorChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || !store_ || index < 0) return;
        floorId_ = floorChoice->itemData(index).toLongLong();
        if (const Floor* f = currentFloor()) plan_ = planPicture(*f);
        enableControls();
        refreshMap();
    });
    connect(mapChoice, &QComboBox::currentIndexChanged, this, [this] { mapKindChanged(); });
    connect(targetChoice, &QComboBox::currentIndexChanged, this, [this] {
        showWholeChoice(*targetChoice, {});
        if (!filling_) refreshMap();
    });
    connect(requirementChoice, &QComboBox::currentIndexChanged, this, [this] { refreshMap(); });
    connect(rangeLow, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(rangeHigh, &QDoubleSpinBox::valueChanged, this, [this] { rangeChanged(); });
    connect(opacity, &QSlider::valueChanged, this, [this] { render(); });
    connect(apPositions, &QCheckBox::toggled, this, [this] { refreshMap(); });
    connect(walkMode, &QRadioButton::toggled, this, [this] { enableControls(); });
    planView->onMouseDown = [this](MouseButton b, int x, int y) { pressOnPlan(b, QPoint(x, y)); };
    planView->onMouseMove = [this](MouseButton b, int x, int y) { moveOnPlan(b, QPoint(x, y)); };
    planView->onMouseUp = [this](MouseButton b, int x, int y) { releaseOnPlan(b, QPoint(x, y)); };
    planView->onResize = [this] { refreshMap(); };
}

void SurveyWindow::showSurvey() { showInFront(*this); }

void SurveyWindow::keepChoicesWhole() {
    // The style's own size for a list leaves its field a few pixels short of
    // the longest item in some fonts.
    for (QComboBox* list : {mapChoice, requirementChoice}) list->setMinimumWidth(captionWidth(*list));
}

void SurveyWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange || !layout()) return;
    keepChoicesWhole();
    layout()->activate();
    keepInsideScreen(*this);
}

void SurveyWindow::closeEvent(QCloseEvent* event) {
    if (recording()) cancelRecording();
    hideOnUserClose(*this, event);
}

std::string SurveyWindow::statusText() const { return statusLine->text().toStdString(); }

void SurveyWindow::setStatus(const std::string& text) { statusLine->setText(toQString(text)); }

void SurveyWindow::failed(const std::string& text) {
    setStatus(text);
    s_.dialogs.message(text, uiText("survey", kTitle), MessageButtons::Ok, MessageIcon::Warning);
}

bool SurveyWindow::recording() const { return stopAndGo_.active() || walk_.started(); }

const Floor* SurveyWindow::currentFloor() const { return store_ ? store_->project().floorById(floorId_) : nullptr; }

// --- project and floors -------------------------------------------------------

void SurveyWindow::newProject() {
    const auto path = s_.files.saveFile(uiText("survey", "新しい調査プロジェクト"), uiText("survey", kProjectFilter),
                                        "survey.nimsurvey");
    if (path) createProjectFile(*path);
}

void SurveyWindow::openProject() {
    const auto path = s_.files.openFile(uiText("survey", "調査プロジェクトを開く"), uiText("survey", kProjectFilter));
    if (path) openProjectFile(*path);
}

bool SurveyWindow::createProjectFile(const std::string& path) {
    OpenResult r = ProjectStore::create(path);
    if (!r.store) {
        failed(r.error);
        return false;
    }
    adoptStore(std::move(r.store));
    setStatus(uiText("survey", "新しいプロジェクトです。「階の追加」で階を作ってください"));
    return true;
}

bool SurveyWindow::openProjectFile(const std::string& path) {
    OpenResult r = ProjectStore::open(path);
    if (!r.store) {
        failed(r.error);
        return false;
    }
    adoptStore(std::move(r.store));
    setStatus(uiText("survey", "開きました: ") + path);
    return true;
}

void SurveyWindow::adoptStore(std::unique_ptr<ProjectStore> store) {
    if (recording()) cancelRecording();
    editor_.reset();
    store_ = std::move(store);
    editor_ = std::make_unique<PointEditor>(*store_);
    const auto& floors = store_->project().floors;
    floorId_ = floors.empty() ? 0 : floors.front().id;
    plan_ = currentFloor() ? planPicture(*currentFloor()) : PlanPicture{};
    projectName->setText(QFileInfo(QString::fromStdString(store_->path())).fileName());
    fillFloors();
    fillTargets();
    enableControls();
    refreshMap();
}

void SurveyWindow::fillFloors() {
    filling_ = true;
    floorChoice->clear();
    if (store_) {
        for (const Floor& f : store_->project().floors)
            floorChoice->addItem(toQString(f.name), QVariant::fromValue<qlonglong>(f.id));
        const int index = floorChoice->findData(QVariant::fromValue<qlonglong>(floorId_));
        floorChoice->setCurrentIndex(index);
    }
    filling_ = false;
}

void SurveyWindow::fillTargets() {
    const BssSelection previous = selection();
    filling_ = true;
    targets_.clear();
    targetChoice->clear();
    const auto add = [&](const QString& label, BssSelection s) {
        targetChoice->addItem(label);
        targets_.push_back(std::move(s));
    };
    add(toQString(uiText("survey", "すべてのAP")), {});
    for (Band band : {Band::Ghz2_4, Band::Ghz5, Band::Ghz6}) add(toQString(bandText(band)) + "Hz", BssSelection{band, {}, {}});
    if (store_) {
        std::set<std::string> ssids;
        std::set<std::pair<MacAddress, std::string>> bssids;
        for (const BssInfo& b : store_->project().bsses) {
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
    targetChoice->setCurrentIndex(index);
    // A BSSID with its SSID is longer than the list.
    showWholeChoice(*targetChoice, {});
    filling_ = false;
}

void SurveyWindow::enableControls() {
    const bool open = store_ != nullptr;
    const Floor* floor = currentFloor();
    addFloorButton->setEnabled(open);
    floorChoice->setEnabled(open);
    importPlanButton->setEnabled(floor != nullptr);
    demoPlanButton->setEnabled(floor != nullptr);
    scaleButton->setEnabled(floor && floor->planKind == PlanKind::Image);
    finishWalkButton->setEnabled(walk_.started());
    cancelButton->setEnabled(recording());
    undoButton->setEnabled(editor_ && editor_->canUndo());
    reportButton->setEnabled(open);
    scansPerPoint->setEnabled(!walkMode->isChecked());
}

void SurveyWindow::addFloor() {
    if (!store_) return;
    const std::string suggested = std::to_string(store_->project().floors.size() + 1) + "F";
    const auto name = s_.dialogs.input(uiText("survey", "新しい階の名前:"), uiText("survey", "階の追加"), suggested);
    if (!name || name->empty()) return;
    Floor floor;
    floor.name = *name;
    if (Status s = store_->addFloor(floor); !s.ok()) {
        failed(s.error);
        return;
    }
    floorId_ = floor.id;
    plan_ = {};
    fillFloors();
    enableControls();
    refreshMap();
    setStatus(withArgs(uiText("survey", "階「%1」を追加しました。図面を取り込んでください"), {floor.name}));
}

void SurveyWindow::useDemoPlan() {
    const Floor* current = currentFloor();
    if (!current) return;
    Floor floor = *current;
    floor.planKind = PlanKind::Demo;
    floor.planFormat.clear();
    floor.planBytes.clear();
    floor.planPage = 0;
    floor.metresPerPixel = 0;
    floor.widthM = demoOffice().widthM;
    floor.heightM = demoOffice().heightM;
    if (Status s = store_->updateFloor(floor); !s.ok()) {
        failed(s.error);
        return;
    }
    plan_ = planPicture(floor);
    enableControls();
    refreshMap();
    setStatus(uiText("survey", "デモ環境の事務所を図面にしました。測る場所をクリックしてください"));
}

void SurveyWindow::importPlan() {
    const Floor* current = currentFloor();
    if (!current) return;
    const auto path =
        s_.files.openFile(uiText("survey", "図面を開く"), uiText("survey", "図面 (*.png *.jpg *.jpeg *.svg *.pdf)"));
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return failed(uiText("survey", "図面を開けません: ") + *path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto info = inspectPlanFile(bytes);
    if (!info) return failed(uiText("survey", "図面は PNG、JPEG、SVG か PDF のファイルです: ") + *path);
    int page = 0;
    DecodedPlan decoded = decodePlan(bytes, info->format, 0);
    if (info->format == "pdf" && decoded.pageCount > 1) {
        const auto answer =
            s_.dialogs.input(withArgs(uiText("survey", "取り込むページ (1〜%1):"), {std::to_string(decoded.pageCount)}),
                             uiText("survey", "図面取込"), "1");
        if (!answer) return;
        page = std::atoi(answer->c_str()) - 1;
        if (page < 0 || page >= decoded.pageCount)
            return failed(uiText("survey", "そのページはありません: ") + *answer);
        decoded = decodePlan(bytes, info->format, page);
    }
    if (decoded.image.isNull()) return failed(decoded.error + ": " + *path);
    Floor floor = *current;
    floor.planKind = PlanKind::Image;
    floor.planFormat = info->format;
    floor.planBytes = bytes;
    floor.planPage = page;
    floor.metresPerPixel = 0;
    floor.widthM = decoded.image.width();
    floor.heightM = decoded.image.height();
    if (Status s = store_->updateFloor(floor); !s.ok()) return failed(s.error);
    plan_ = {decoded.image, 1.0};
    enableControls();
    refreshMap();
    setStatus(uiText("survey", "図面を取り込みました。「縮尺設定」で縮尺を決めてください"));
}

void SurveyWindow::beginScale() {
    if (!currentFloor()) return;
    scaling_ = true;
    scaleClicks_.clear();
    setStatus(uiText("survey", "縮尺: 距離の分かっている2点を図面上でクリックしてください"));
}

void SurveyWindow::scaleClick(PlanPoint at) {
    scaleClicks_.push_back(at);
    if (scaleClicks_.size() < 2) {
        setStatus(uiText("survey", "縮尺: 2点目をクリックしてください"));
        return;
    }
    scaling_ = false;
    const Floor* current = currentFloor();
    if (!current) return;
    const double oldMpp = drawingMetresPerPixel(*current);
    const double pixels =
        std::hypot(scaleClicks_[1].xM - scaleClicks_[0].xM, scaleClicks_[1].yM - scaleClicks_[0].yM) / oldMpp;
    const auto answer =
        s_.dialogs.input(uiText("survey", "2点間の実際の距離 (m):"), uiText("survey", "縮尺設定"), "10");
    if (!answer) return setStatus(uiText("survey", "縮尺の設定をやめました"));
    std::string text = *answer;
    for (char& c : text) c = c == ',' ? '.' : c;
    const auto mpp = scaleFromTwoPlaces(pixels, std::strtod(text.c_str(), nullptr));
    if (!mpp) return failed(uiText("survey", "距離は正の数で入力してください: ") + *answer);
    Floor floor = *current;
    floor.metresPerPixel = *mpp;
    floor.widthM = floor.widthM / oldMpp * *mpp;
    floor.heightM = floor.heightM / oldMpp * *mpp;
    if (Status s = store_->updateFloor(floor); !s.ok()) return failed(s.error);
    // The points stay where they were clicked on the plan.
    for (const SurveyPoint& p : std::vector<SurveyPoint>(store_->project().points)) {
        if (p.floorId != floor.id || current->metresPerPixel <= 0) continue;
        const double k = *mpp / current->metresPerPixel;
        if (Status s = store_->movePoint(p.id, {p.at.xM * k, p.at.yM * k}); !s.ok()) return failed(s.error);
    }
    plan_.metresPerPixel = *mpp;
    refreshMap();
    setStatus(withArgs(uiText("survey", "縮尺を設定しました: 1 ピクセル = %1 cm"), {decimalText(*mpp * 100, 2)}));
}

// --- recording ----------------------------------------------------------------

const Floor* SurveyWindow::floorForRecording() {
    const Floor* floor = currentFloor();
    if (!store_) {
        failed(uiText("survey", "プロジェクトを新規作成するか、開いてください"));
        return nullptr;
    }
    if (!floor) {
        failed(uiText("survey", "「階の追加」で階を作ってください"));
        return nullptr;
    }
    if (floor->planKind == PlanKind::Image && floor->metresPerPixel <= 0) {
        failed(uiText("survey", "「縮尺設定」で図面の縮尺を決めてから測定してください"));
        return nullptr;
    }
    return floor;
}

void SurveyWindow::clickAt(PlanPoint at) {
    if (scaling_) return scaleClick(at);
    if (stopAndGo_.active()) return setStatus(uiText("survey", "測定中です。終わるまで待つか「中止」してください"));
    if (!floorForRecording()) return;
    if (s_.moveAdapter) s_.moveAdapter(at);
    if (walkMode->isChecked()) {
        const bool first = !walk_.started();
        walk_.click(at, now());
        if (first) {
            lastWalkScan_ = heardNow(s_.client);
            s_.client.requestScan();
            startTimer();
            setStatus(uiText("survey", "歩行中: 曲がり角ごとにクリックし、最後に「歩行終了」"));
        }
    } else {
        stopAndGo_.setSettings({scansPerPoint->value(), stopAndGo_.settings().longestWaitMs});
        stopAndGo_.start(s_.client, at, steadyMs());
        scanProgress->setValue(0);
        startTimer();
        setStatus(withArgs(uiText("survey", "測定中: (%1, %2 m)"), {decimalText(at.xM, 1), decimalText(at.yM, 1)}));
    }
    enableControls();
    render();
}

void SurveyWindow::tick() {
    if (stopAndGo_.active()) {
        const bool done = stopAndGo_.tick(s_.client, steadyMs());
        scanProgress->setValue(static_cast<int>(std::lround(stopAndGo_.progress(steadyMs()) * 100)));
        if (done) {
            stopTimer();
            recordPoint(stopAndGo_.at(), now(), stopAndGo_.result());
        }
    } else if (walk_.started()) {
        std::vector<ApEntry> heard = heardNow(s_.client);
        if (heard != lastWalkScan_) {
            walk_.addScan(now(), heard, queryNoiseFloor(s_.client));
            lastWalkScan_ = std::move(heard);
            // The simulated adapter waits at the latest click; a real one is carried on.
            if (s_.moveAdapter) s_.moveAdapter(walk_.lastMark());
            s_.client.requestScan();
            setStatus(withArgs(uiText("survey", "歩行中: スキャン %1 回"), {std::to_string(walk_.scanCount())}));
        }
        scanProgress->setValue((scanProgress->value() + 10) % 100);
    }
    enableControls();
}

void SurveyWindow::recordPoint(PlanPoint at, SurveyTime time, const std::vector<HeardBss>& heard) {
    SurveyPoint point;
    if (Status s = storePoint(*store_, floorId_, at, time, heard, point); !s.ok()) return failed(s.error);
    fillTargets();
    refreshMap();
    setStatus(withArgs(uiText("survey", "点 %1 を記録しました (%2 BSS)"),
                       {std::to_string(point.id), std::to_string(point.readings.size())}));
}

void SurveyWindow::finishWalk() {
    if (!walk_.started()) return;
    stopTimer();
    const std::vector<PlacedScan> placed = walk_.finish();
    for (const PlacedScan& p : placed) {
        SurveyPoint point;
        if (Status s = storePoint(*store_, floorId_, p.at, p.time, p.heard, point); !s.ok()) return failed(s.error);
    }
    fillTargets();
    enableControls();
    refreshMap();
    setStatus(withArgs(uiText("survey", "歩行を終えました: %1 点を記録しました"), {std::to_string(placed.size())}));
}

void SurveyWindow::cancelRecording() {
    stopAndGo_.cancel();
    walk_.clear();
    stopTimer();
    enableControls();
    render();
    setStatus(uiText("survey", "測定を中止しました"));
}

void SurveyWindow::startTimer() { scanTimer->start(); }

int64_t SurveyWindow::steadyMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(s_.clock.steadyTime().time_since_epoch()).count();
}

SurveyTime SurveyWindow::now() const { return surveyTimeOf(s_.clock.wallTime()); }

void SurveyWindow::stopTimer() {
    scanTimer->stop();
    scanProgress->setValue(0);
}

// --- point edits ----------------------------------------------------------------

void SurveyWindow::togglePoint(int64_t pointId) {
    const SurveyPoint* p = store_ ? store_->project().pointById(pointId) : nullptr;
    if (!p) return;
    const bool enable = !p->enabled;
    if (Status s = editor_->setEnabled(pointId, enable); !s.ok()) return failed(s.error);
    refreshMap();
    enableControls();
    setStatus(
        withArgs(enable ? uiText("survey", "点 %1 を地図に戻しました") : uiText("survey", "点 %1 を地図から外しました"),
                 {std::to_string(pointId)}));
}

void SurveyWindow::deletePoint(int64_t pointId) {
    if (!editor_) return;
    if (Status s = editor_->remove(pointId); !s.ok()) return failed(s.error);
    refreshMap();
    enableControls();
    setStatus(withArgs(uiText("survey", "点 %1 を削除しました"), {std::to_string(pointId)}));
}

void SurveyWindow::movePoint(int64_t pointId, PlanPoint to) {
    if (!editor_) return;
    if (Status s = editor_->move(pointId, to); !s.ok()) return failed(s.error);
    refreshMap();
    enableControls();
    setStatus(withArgs(uiText("survey", "点 %1 を動かしました"), {std::to_string(pointId)}));
}

void SurveyWindow::undo() {
    if (!editor_ || !editor_->canUndo()) return;
    if (Status s = editor_->undo(); !s.ok()) return failed(s.error);
    refreshMap();
    enableControls();
    setStatus(uiText("survey", "元に戻しました"));
}

// --- mouse on the plan --------------------------------------------------------

void SurveyWindow::pressOnPlan(MouseButton button, QPoint pos) {
    if (!store_) return;
    const PlanPoint at = geometry_.toPlan({pos.x(), pos.y()});
    const auto hit = scaling_ || walk_.started()
                         ? std::nullopt
                         : pointNear(store_->project(), floorId_, at, kHitPixels / geometry_.pixelsPerMetre());
    if (button == MouseButton::Right && hit) {
        const SurveyPoint* p = store_->project().pointById(*hit);
        QMenu menu(this);
        QAction* toggle =
            menu.addAction(toQString(p->enabled ? uiText("survey", "地図から外す") : uiText("survey", "地図に戻す")));
        QAction* remove = menu.addAction(toQString(uiText("survey", "削除")));
        QAction* chosen = menu.exec(planView->mapToGlobal(pos));
        if (chosen == toggle) togglePoint(*hit);
        if (chosen == remove) deletePoint(*hit);
        return;
    }
    if (button != MouseButton::Left) return;
    if (hit) {
        dragged_ = hit;
        dragTo_.reset();
        return;
    }
    clickAt(at);
}

void SurveyWindow::moveOnPlan(MouseButton button, QPoint pos) {
    if (!dragged_ || button != MouseButton::Left) return;
    const SurveyPoint* p = store_->project().pointById(*dragged_);
    if (!p) return;
    const ViewPoint from = geometry_.toView(p->at);
    if (!dragTo_ && distance(QPointF(from.x, from.y), pos) < kDragPixels) return;
    dragTo_ = geometry_.toPlan({pos.x(), pos.y()});
    setStatus(withArgs(uiText("survey", "点 %1 を (%2, %3 m) へ"),
                       {std::to_string(*dragged_), decimalText(dragTo_->xM, 1), decimalText(dragTo_->yM, 1)}));
}

void SurveyWindow::releaseOnPlan(MouseButton button, QPoint) {
    if (button != MouseButton::Left || !dragged_) return;
    const int64_t id = *dragged_;
    const auto to = dragTo_;
    dragged_.reset();
    dragTo_.reset();
    if (to) movePoint(id, *to);
}

// --- map ------------------------------------------------------------------------

MapKind SurveyWindow::mapKind() const { return static_cast<MapKind>(mapChoice->currentData().toInt()); }

BssSelection SurveyWindow::selection() const {
    const int index = targetChoice->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < targets_.size() ? targets_[static_cast<size_t>(index)]
                                                                      : BssSelection{};
}

void SurveyWindow::mapKindChanged() {
    const ColourScale& scale = scales_[mapKind()];
    filling_ = true;
    rangeLow->setValue(scale.low);
    rangeHigh->setValue(scale.high);
    const QString unit = " " + toQString(mapUnit(mapKind()));
    rangeLow->setSuffix(unit);
    rangeHigh->setSuffix(unit);
    filling_ = false;
    refreshMap();
}

void SurveyWindow::rangeChanged() {
    if (filling_) return;
    if (rangeHigh->value() <= rangeLow->value()) return setStatus(uiText("survey", "色範囲は 下限 < 上限 にしてください"));
    ColourScale& scale = scales_[mapKind()];
    scale.low = rangeLow->value();
    scale.high = rangeHigh->value();
    render();
}

void SurveyWindow::refreshMap() {
    map_.reset();
    requirement_.reset();
    aps_.clear();
    const Floor* floor = currentFloor();
    const QSize size = planView->size();
    const FloorExtent extent = floor ? floorExtent(store_->project(), floor->id, 8.0) : FloorExtent{10, 10};
    const double planWidth = plan_.image.isNull() ? extent.widthM : plan_.image.width() * plan_.metresPerPixel;
    const double planHeight = plan_.image.isNull() ? extent.heightM : plan_.image.height() * plan_.metresPerPixel;
    geometry_ = PlanGeometry(planWidth, planHeight, std::max(1, size.width() - kLegendWidth), size.height());
    const bool scaled = floor && !(floor->planKind == PlanKind::Image && floor->metresPerPixel <= 0);
    if (floor && scaled) {
        MapRequest request;
        request.floorId = floor->id;
        request.options.kind = mapKind();
        request.options.selection = selection();
        // One cell to a pixel of the view.
        request.cellM = std::max(0.02, 1.0 / geometry_.pixelsPerMetre());
        map_ = buildMap(store_->project(), request);
        estimateError->setText(map_->errorDb ? toQString(uiText("survey", "推定誤差 ±") + decimalText(*map_->errorDb, 1) + " " +
                                            std::string(mapErrorUnit(mapKind())))
                                        : toQString(uiText("survey", "推定誤差 —")));
        const int profile = requirementChoice->currentIndex() - 1;
        if (profile >= 0) {
            requirement_ =
                requirementMap(store_->project(), builtInProfiles().at(static_cast<size_t>(profile)), request);
            passShare->setText(
                toQString(withArgs(uiText("survey", "合格 %1%"), {decimalText(requirement_->passShare() * 100, 1)})));
        } else {
            passShare->clear();
        }
        if (apPositions->isChecked()) {
            const BssSelection target = selection();
            for (const EstimatedAp& ap :
                 onePerDevice(estimateApPositions(store_->project(), mapPoints(store_->project(), floor->id, {})))) {
                const bool chosen =
                    std::any_of(store_->project().bsses.begin(), store_->project().bsses.end(),
                                [&](const BssInfo& b) { return b.bssid == ap.bssid && target.matches(b); });
                if (chosen) aps_.push_back(ap);
            }
        }
    } else {
        estimateError->clear();
        passShare->clear();
    }
    render();
}

void SurveyWindow::render() {
    const QSize size = planView->size();
    // Drawn at the screen's pixel density, so plans and maps stay sharp on a high-density screen.
    const qreal ratio = planView->devicePixelRatioF();
    QImage picture(std::max(1, qCeil(size.width() * ratio)), std::max(1, qCeil(size.height() * ratio)),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const Floor* floor = currentFloor();
    FloorDrawing d;
    d.project = store_ ? &store_->project() : nullptr;
    d.floor = floor;
    d.plan = &plan_;
    d.map = map_ ? &*map_ : nullptr;
    d.requirement = requirement_ ? &*requirement_ : nullptr;
    d.scale = scales_[mapKind()];
    d.style.opacity = opacity->value() / 100.0;
    d.aps = aps_;
    d.walk = walk_.marks();
    drawFloor(p, geometry_, d);
    if (stopAndGo_.active()) {
        const ViewPoint v = geometry_.toView(stopAndGo_.at());
        p.setPen(QPen(QColor(20, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(v.x, v.y), 8, 8);
    }
    const QRectF legend(size.width() - kLegendWidth + 8, 8, kLegendWidth - 16, std::min(320, size.height() - 16));
    if (map_ && requirement_) drawRequirementLegend(p, legend, requirement_->passShare());
    else if (map_) drawLegend(p, legend, mapKind(), d.scale, map_->points.noiseAssumed);
    p.end();
    planView->showPicture(picture);
}

// --- report ---------------------------------------------------------------------

void SurveyWindow::writeReport() {
    if (!store_) return;
    const std::string stem = QFileInfo(QString::fromStdString(store_->path())).completeBaseName().toStdString();
    const auto path = s_.files.saveFile(uiText("survey", "レポートの保存"), "PDF (*.pdf)", stem + "_report.pdf");
    if (!path) return;
    ReportSettings settings;
    settings.selection = selection();
    settings.scales = scales_;
    settings.opacity = opacity->value() / 100.0;
    const ReportFiles files = writeSurveyReport(store_->project(), stem, *path, settings);
    if (!files.status.ok()) return failed(files.status.error);
    setStatus(withArgs(uiText("survey", "レポートを書きました: %1 ほか %2 ファイル"),
                       {*path, std::to_string(files.written.size() - 1)}));
}

}  // namespace nimbrela::survey
