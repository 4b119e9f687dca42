/*
 * Assembles the survey window from project and floor handling, the plan view and four panels for
 * recording, maps, planning and throughput, all wired back to the window through callbacks. The
 * window owns the open ProjectStore and the current floor id. A click on the plan either sets the
 * scale or goes to the recording panel, which hands finished points back to be stored. After a
 * change refreshMap fits the plan and rebuilds the map for the part in view. It then calls render,
 * which gathers the map panel's drawing, lets the planning panel replace the map, and draws the
 * plan with the planning layer on top.
 */
#include "survey/window/SurveyWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <fstream>
#include <iterator>

#include "base/FileWrite.h"
#include "base/UiText.h"
#include "floor/DemoOffice.h"
#include "survey/project/DesignStore.h"
#include "survey/project/PlanFile.h"
#include "survey/report/NumberText.h"
#include "survey/report/SurveyReport.h"
#include "survey/window/ApNamesDialog.h"
#include "survey/window/PlanView.h"
#include "survey/window/PlanningPanel.h"
#include "ui/QtText.h"
#include "ui/WindowBehaviour.h"

namespace nimbrela::survey {

namespace {

constexpr const char* kTitle = UI_TEXT_NOOP("survey", "サイト調査");
constexpr const char* kProjectFilter = UI_TEXT_NOOP("survey", "調査プロジェクト (*.nimsurvey)");

}  // namespace

// Order matters: each panel makes its widgets into controls_, the plan view must exist before the
// planning panel holds it by reference, and layOut and connectParts need every panel in place.
SurveyWindow::SurveyWindow(SurveyWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setWindowTitle(toQString(uiText("survey", kTitle)));
    makeControls();
    recordingPanel_ =
        new RecordingPanel(controls_.recording, services_.client, services_.clock, services_.moveAdapter, this);
    mapPanel_ = new MapPanel(controls_.map, this);
    makeOutdoorPanel();
    throughputPanel_ = new ThroughputPanel(controls_.throughput, this);
    controls_.planView = new PlanView;
    planningPanel_ = new PlanningPanel(*controls_.planView, this);
    planningPanel_->onChanged = [this] { render(); };
    planningPanel_->onStatus = [this](const std::string& text) { setStatus(text); };
    planningPanel_->onFailed = [this](const std::string& text) { failed(text); };
    layOut();
    connectParts();
    refreshMap();
    enableControls();
    setStatus(uiText("survey", "プロジェクトを新規作成するか、開いてください"));
}

// The plan view is deleted with the window's children, after the project.
SurveyWindow::~SurveyWindow() { controls_.planView->setProject(nullptr); }

// These widgets have no parent yet; layOut adds them to the window's layouts, which makes the
// window their parent.
void SurveyWindow::makeControls() {
    ProjectControls& c = controls_.project;
    c.newButton = new QPushButton(toQString(uiText("survey", "新規")));
    c.openButton = new QPushButton(toQString(uiText("survey", "開く")));
    c.floorLabel = new QLabel(toQString(uiText("survey", "階:")));
    c.floorChoice = new QComboBox;
    c.floorChoice->setMinimumContentsLength(8);
    c.addFloorButton = new QPushButton(toQString(uiText("survey", "階の追加")));
    c.importPlanButton = new QPushButton(toQString(uiText("survey", "図面取込")));
    c.importPlanButton->setToolTip(toQString(uiText("survey", "PNG、JPEG、SVG、PDF の図面をこの階に取り込む")));
    c.demoPlanButton = new QPushButton(toQString(uiText("survey", "デモ図面")));
    c.demoPlanButton->setToolTip(toQString(uiText("survey", "デモ環境の事務所 (40×25 m) をこの階の図面にする")));
    c.scaleButton = new QPushButton(toQString(uiText("survey", "縮尺設定")));
    c.scaleButton->setToolTip(toQString(uiText("survey", "図面上の2点をクリックし、その距離を入力する")));
    c.projectName = new QLabel;
    c.undoButton = new QPushButton(toQString(uiText("survey", "元に戻す")));
    c.reportButton = new QPushButton(toQString(uiText("survey", "レポート")));
    c.reportButton->setToolTip(
        toQString(uiText("survey", "全階の地図・要件・AP一覧の PDF と、地図ごとの PNG、全測定値の CSV を書く")));
    c.statusLine = new QLabel;
    c.apNamesButton = new QPushButton(toQString(uiText("survey", "AP の名前")));
    c.apNamesButton->setToolTip(toQString(uiText("survey", "BSSID か一台の全無線に名前を付ける (CSV の取込・書出も)")));
    c.fitButton = new QPushButton(toQString(uiText("survey", "全体表示")));
    c.fitButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    c.fitButton->setToolTip(toQString(uiText("survey", "図面全体を表示 (Ctrl+0)。ホイールで拡大・縮小、空いた所をドラッグで移動")));
}

void SurveyWindow::layOut() {
    const ProjectControls& p = controls_.project;
    const RecordingControls& r = controls_.recording;
    const MapControls& m = controls_.map;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);
    // Adds one row of widgets and returns it, so the caller can stretch one of them.
    const auto row = [root](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets) line->addWidget(w);
        root->addLayout(line);
        return line;
    };
    // The requirement the map is judged by stands in the project's row, so
    // that the map row keeps inside a 1366-pixel screen at 16 pt in English.
    row({p.newButton, p.openButton, p.floorLabel, p.floorChoice, p.addFloorButton, p.importPlanButton, p.demoPlanButton,
         p.scaleButton, m.requirementLabel, m.requirementChoice, p.projectName})
        ->setStretchFactor(p.projectName, 1);
    row({r.stopAndGoMode, r.walkMode, r.scansLabel, r.scansPerPoint, r.finishWalkButton, r.scanProgress, r.cancelButton,
         p.undoButton, p.reportButton, p.apNamesButton, p.fitButton})
        ->setStretchFactor(r.scanProgress, 1);
    root->addLayout(outdoorRow());
    root->addLayout(throughputRow());
    row({m.mapLabel, m.mapChoice, m.targetLabel, m.targetChoice, m.rangeLabel, m.rangeLow, m.rangeHigh, m.opacityLabel,
         m.opacity, m.apPositions})
        ->addStretch(1);
    const PlanningControls& pl = planningPanel_->controls();
    row({pl.planMode, pl.tool, pl.material, pl.demoWalls, pl.copyAp, pl.remove, pl.undo, pl.predicted})->addStretch(1);
    root->addWidget(controls_.planView, 1);
    // What the map is worth, beside the status line.
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(p.statusLine, 1);
    statusRow->addWidget(m.passShare);
    statusRow->addSpacing(12);
    statusRow->addWidget(m.estimateError);
    statusRow->addSpacing(12);
    statusRow->addWidget(m.fitSummary, 1);
    root->addLayout(statusRow);
    // The choice lists are sized for the current font here, and measured again on each font
    // change.
    mapPanel_->keepChoicesWhole();
    resize(1120, 720);
}

void SurveyWindow::connectParts() {
    const ProjectControls& c = controls_.project;
    connect(c.newButton, &QPushButton::clicked, this, [this] { newProject(); });
    connect(c.openButton, &QPushButton::clicked, this, [this] { openProject(); });
    connect(c.addFloorButton, &QPushButton::clicked, this, [this] { addFloor(); });
    connect(c.importPlanButton, &QPushButton::clicked, this, [this] { importPlan(); });
    connect(c.demoPlanButton, &QPushButton::clicked, this, [this] { useDemoPlan(); });
    connect(c.scaleButton, &QPushButton::clicked, this, [this] { beginScale(); });
    connect(c.undoButton, &QPushButton::clicked, this, [this] { undo(); });
    connect(c.reportButton, &QPushButton::clicked, this, [this] { writeReport(); });
    connect(c.fitButton, &QPushButton::clicked, this, [this] { controls_.planView->fitToWindow(); });
    connect(c.apNamesButton, &QPushButton::clicked, this, [this] { editApNames(); });
    connect(c.floorChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // filling_ is set while fillFloors rebuilds the list, whose index changes would otherwise
        // switch floors; an emptied list gives -1.
        if (filling_ || !store_ || index < 0) return;
        showFloor(controls_.project.floorChoice->itemData(index).toLongLong());
        enableControls();
        refreshMap();
    });

    recordingPanel_->onStatus = [this](const std::string& text) { setStatus(text); };
    recordingPanel_->onPointTaken = [this](PlanPoint at, SurveyTime time, const std::vector<HeardBss>& heard) {
        recordPoint(at, time, heard);
    };
    recordingPanel_->onWalkFinished = [this](const std::vector<PlacedScan>& placed) { recordWalk(placed); };
    recordingPanel_->onRedraw = [this] { render(); };

    mapPanel_->onMapChanged = [this] { refreshMap(); };
    mapPanel_->onLookChanged = [this] { render(); };
    mapPanel_->onStatus = [this](const std::string& text) { setStatus(text); };

    PlanView* plan = controls_.planView;
    plan->onClick = [this](PlanPoint at) { clickAt(at); };
    plan->clicksArePlaces = [this] { return scaling_ || recordingPanel_->walking(); };
    plan->onEdited = [this](const std::string& done) { pointEdited(done); };
    plan->onStatus = [this](const std::string& text) { setStatus(text); };
    plan->onFailed = [this](const std::string& text) { failed(text); };
    plan->onResize = [this] { refreshMap(); };
    // Zoomed or panned: the map is worked out anew for the view once it settles.
    plan->onViewChanged = [this](bool settled) { settled ? refreshMap() : render(); };
    connectThroughput();
}

void SurveyWindow::showSurvey() { showInFront(*this); }

void SurveyWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only font changes matter, and only once the layout exists; the lists are measured again and
    // the window is kept on screen at its new size.
    if (event->type() != QEvent::FontChange || !layout()) return;
    mapPanel_->keepChoicesWhole();
    layout()->activate();
    keepInsideScreen(*this);
}

void SurveyWindow::closeEvent(QCloseEvent* event) {
    // A recording in progress is cancelled before the window hides.
    if (recording()) cancelRecording();
    // The tests end as cancelled and are stored with their point.
    if (measuringThroughput()) throughputPanel_->cancel();
    hideOnUserClose(*this, event);
}

std::string SurveyWindow::statusText() const { return controls_.project.statusLine->text().toStdString(); }

void SurveyWindow::setStatus(const std::string& text) { controls_.project.statusLine->setText(toQString(text)); }

void SurveyWindow::failed(const std::string& text) {
    setStatus(text);
    // A failure goes both to the status line and into a warning box.
    services_.dialogs.message(text, uiText("survey", kTitle), MessageButtons::Ok, MessageIcon::Warning);
}

const Floor* SurveyWindow::currentFloor() const { return store_ ? store_->project().floorById(floorId_) : nullptr; }

const PlanGeometry& SurveyWindow::planGeometry() const { return controls_.planView->planGeometry(); }

// --- project and floors -------------------------------------------------------

void SurveyWindow::newProject() {
    const auto path = services_.files.saveFile(uiText("survey", "新しい調査プロジェクト"),
                                               uiText("survey", kProjectFilter), "survey.nimsurvey");
    if (path) createProjectFile(*path);
}

void SurveyWindow::openProject() {
    const auto path =
        services_.files.openFile(uiText("survey", "調査プロジェクトを開く"), uiText("survey", kProjectFilter));
    if (path) openProjectFile(*path);
}

// On failure the open project stays as it was, since the store is replaced only on success.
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
    // A recording belongs to the old floor, so it is cancelled. The view lets go of the old store
    // before the assignment destroys it, so it never points at a destroyed store.
    if (recording()) cancelRecording();
    controls_.planView->setProject(nullptr);
    store_ = std::move(store);
    controls_.planView->setProject(store_.get());
    const auto& floors = store_->project().floors;
    // The first floor is shown, or 0 when there are none; fillFloors then selects floorId_ in the
    // list, so showFloor must come first.
    showFloor(floors.empty() ? 0 : floors.front().id);
    controls_.project.projectName->setText(QFileInfo(QString::fromStdString(store_->path())).fileName());
    fillFloors();
    fillTargets();
    enableControls();
    refreshMap();
}

void SurveyWindow::showFloor(int64_t floorId) {
    floorId_ = floorId;
    controls_.planView->setFloor(floorId);
    // Without a floor the picture is empty, and refreshMap sizes the plan from the floor's extent.
    plan_ = currentFloor() ? planPicture(*currentFloor()) : PlanPicture{};
    planningPanel_->setFloor(store_.get(), floorId);
}

void SurveyWindow::fillFloors() {
    QComboBox* list = controls_.project.floorChoice;
    filling_ = true;
    list->clear();
    if (store_) {
        for (const Floor& f : store_->project().floors)
            list->addItem(toQString(f.name), QVariant::fromValue<qlonglong>(f.id));
        // findData gives -1 for a floor id of 0, which leaves nothing selected.
        list->setCurrentIndex(list->findData(QVariant::fromValue<qlonglong>(floorId_)));
    }
    filling_ = false;
}

void SurveyWindow::fillTargets() { mapPanel_->fillTargets(store_ ? &store_->project() : nullptr); }

void SurveyWindow::enableControls() {
    const ProjectControls& c = controls_.project;
    const bool open = store_ != nullptr;
    const Floor* floor = currentFloor();
    c.addFloorButton->setEnabled(open);
    c.floorChoice->setEnabled(open);
    c.importPlanButton->setEnabled(floor != nullptr);
    c.demoPlanButton->setEnabled(floor != nullptr);
    // Only image plans are scaled by the user; the demo plan gets its size in metres from the demo
    // office.
    c.scaleButton->setEnabled(floor && floor->planKind == PlanKind::Image);
    c.undoButton->setEnabled(controls_.planView->canUndo());
    c.reportButton->setEnabled(open);
    showOutdoorArea();
}

void SurveyWindow::addFloor() {
    if (!store_) return;
    // The suggestion counts on from the floors there are: with two floors it is 3F.
    const std::string suggested = std::to_string(store_->project().floors.size() + 1) + "F";
    const auto name =
        services_.dialogs.input(uiText("survey", "新しい階の名前:"), uiText("survey", "階の追加"), suggested);
    // Cancel or an empty name adds nothing.
    if (!name || name->empty()) return;
    Floor floor;
    floor.name = *name;
    if (Status s = store_->addFloor(floor); !s.ok()) {
        failed(s.error);
        return;
    }
    showFloor(floor.id);
    fillFloors();
    enableControls();
    refreshMap();
    setStatus(withArgs(uiText("survey", "階「%1」を追加しました。図面を取り込んでください"), {floor.name}));
}

void SurveyWindow::useDemoPlan() {
    const Floor* current = currentFloor();
    if (!current) return;
    Floor floor = *current;
    // The demo plan drops any imported picture and scale.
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
    const auto path = services_.files.openFile(uiText("survey", "図面を開く"),
                                               uiText("survey", "図面 (*.png *.jpg *.jpeg *.svg *.pdf)"));
    if (!path) return;
    std::string error;
    const auto read = readPlanFile(*path, error);
    if (!read) return failed(error);
    const std::vector<uint8_t>& bytes = *read;
    const auto info = checkPlanFile(bytes, error);
    if (!info) return failed(error + ": " + *path);
    int page = 0;
    DecodedPlan decoded = decodePlan(bytes, info->format, 0);
    // Only a PDF with more than one page asks which page. The answer counts from 1, so 3 becomes
    // page 2; text that atoi reads as 0 gives -1 and is refused.
    if (info->format == "pdf" && decoded.pageCount > 1) {
        const auto answer = services_.dialogs.input(
            withArgs(uiText("survey", "取り込むページ (1〜%1):"), {std::to_string(decoded.pageCount)}),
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
    // The new plan has no scale: metresPerPixel is 0 and the size is held in pixels, so a 2000 ×
    // 1200 image is 2000 × 1200 units, drawn at 1 unit per pixel until a scale is set.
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
    // The next two clicks on the plan go to scaleClick and do not record.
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
    // Clicks come in plan units, and dividing by the current drawing scale gives image pixels: 300
    // units at 1.0 per pixel are 300 pixels.
    const double oldMpp = drawingMetresPerPixel(*current);
    const double pixels =
        std::hypot(scaleClicks_[1].xM - scaleClicks_[0].xM, scaleClicks_[1].yM - scaleClicks_[0].yM) / oldMpp;
    const auto answer =
        services_.dialogs.input(uiText("survey", "2点間の実際の距離 (m):"), uiText("survey", "縮尺設定"), "10");
    if (!answer) return setStatus(uiText("survey", "縮尺の設定をやめました"));
    std::string text = *answer;
    // A decimal comma is accepted, so 12,5 reads as 12.5; strtod gives 0 for text it cannot read.
    for (char& c : text) c = c == ',' ? '.' : c;
    const auto mpp = scaleFromTwoPlaces(pixels, std::strtod(text.c_str(), nullptr));
    if (!mpp) return failed(uiText("survey", "距離は正の数で入力してください: ") + *answer);
    Floor floor = *current;
    floor.metresPerPixel = *mpp;
    // Width and height go back to pixels and then forward to the new scale: 2000 units at 1.0 per
    // pixel become 100 m at 0.05.
    floor.widthM = floor.widthM / oldMpp * *mpp;
    floor.heightM = floor.heightM / oldMpp * *mpp;
    if (Status s = store_->updateFloor(floor); !s.ok()) return failed(s.error);
    // The points stay where they were clicked on the plan.
    for (const SurveyPoint& p : std::vector<SurveyPoint>(store_->project().points)) {
        // The loop walks a copy, because movePoint changes the points list. Each point on this
        // floor is scaled by k, the new scale over current's metresPerPixel, and none is moved
        // when that is 0 or less; the first failed move stops the loop, and earlier moves stay
        // stored.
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
    // The checks run in order: a project, a floor, then a scale for image plans; each failure is
    // reported and gives null.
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
    // Scale clicks come first. A new click is refused while a stop-and-go point or a throughput
    // test is running, but a walk's turns still pass, since measuring() covers stop and go only.
    if (scaling_) return scaleClick(at);
    if (recordingPanel_->measuring() || throughputPanel_->running())
        return setStatus(uiText("survey", "測定中です。終わるまで待つか「中止」してください"));
    if (!floorForRecording()) return;
    recordingPanel_->clickAt(at);
}

void SurveyWindow::tick() { recordingPanel_->tick(); }

void SurveyWindow::finishWalk() { recordingPanel_->finishWalk(); }

void SurveyWindow::cancelRecording() { recordingPanel_->cancel(); }

void SurveyWindow::recordPoint(PlanPoint at, SurveyTime time, const std::vector<HeardBss>& heard) {
    SurveyPoint point;
    // The channel use comes from the stop-and-go point just measured.
    if (Status s = storePoint(*store_, floorId_, at, time, heard, point, recordingPanel_->channelUse()); !s.ok())
        return failed(s.error);
    fillTargets();
    refreshMap();
    setStatus(withArgs(uiText("survey", "点 %1 を記録しました (%2 BSS)"),
                       {std::to_string(point.id), std::to_string(point.readings.size())}));
    // When a throughput test is wanted, it starts on the point just stored.
    if (throughputPanel_->wanted()) startThroughput(point.id);
}

void SurveyWindow::recordWalk(const std::vector<PlacedScan>& placed) {
    // The loop stops at the first failure, and points stored before it remain. Walk points carry
    // no channel use.
    for (const PlacedScan& p : placed) {
        SurveyPoint point;
        if (Status s = storePoint(*store_, floorId_, p.at, p.time, p.heard, point); !s.ok()) return failed(s.error);
    }
    fillTargets();
    enableControls();
    refreshMap();
    setStatus(withArgs(uiText("survey", "歩行を終えました: %1 点を記録しました"), {std::to_string(placed.size())}));
}

// --- point edits ----------------------------------------------------------------

void SurveyWindow::togglePoint(int64_t pointId) { controls_.planView->togglePoint(pointId); }

void SurveyWindow::deletePoint(int64_t pointId) { controls_.planView->deletePoint(pointId); }

void SurveyWindow::movePoint(int64_t pointId, PlanPoint to) { controls_.planView->movePoint(pointId, to); }

void SurveyWindow::undo() { controls_.planView->undo(); }

void SurveyWindow::pointEdited(const std::string& done) {
    refreshMap();
    enableControls();
    setStatus(done);
}

// --- map ------------------------------------------------------------------------

void SurveyWindow::refreshMap() {
    const Floor* floor = currentFloor();
    // Without a floor the extent is 10 × 10.
    const FloorExtent extent = floor ? floorExtent(store_->project(), floor->id, 8.0) : FloorExtent{10, 10};
    // An image plan's size is its pixels times its scale; a plan without a picture takes the
    // extent.
    const double planWidth = plan_.image.isNull() ? extent.widthM : plan_.image.width() * plan_.metresPerPixel;
    const double planHeight = plan_.image.isNull() ? extent.heightM : plan_.image.height() * plan_.metresPerPixel;
    controls_.planView->fitPlan(planWidth, planHeight);
    // An image plan with no scale gets no project handed to the map panel.
    const bool scaled = floor && !(floor->planKind == PlanKind::Image && floor->metresPerPixel <= 0);
    // The part in view, one cell to a pixel of the screen.
    mapPanel_->build(scaled ? &store_->project() : nullptr, floor, controls_.planView->visibleGrid());
    render();
}

void SurveyWindow::render() {
    FloorDrawing d;
    d.project = store_ ? &store_->project() : nullptr;
    d.floor = currentFloor();
    d.plan = &plan_;
    // Order matters: the map panel fills in the survey's map, the planning panel may replace it
    // with the prediction, the view draws, and the planning panel paints its walls and APs over
    // the result last.
    mapPanel_->addTo(d);
    planningPanel_->addTo(d, mapPanel_->kind());
    d.walk = recordingPanel_->walkMarks();
    controls_.planView->draw(d, mapPanel_->kind(), recordingPanel_->measuringAt());
    planningPanel_->drawOver();
}

// --- report ---------------------------------------------------------------------

void SurveyWindow::writeReport() {
    if (!store_) return;
    const std::string stem = QFileInfo(QString::fromStdString(store_->path())).completeBaseName().toStdString();
    // The report is named after the project file: survey.nimsurvey suggests survey_report.pdf.
    const auto path = services_.files.saveFile(uiText("survey", "レポートの保存"), "PDF (*.pdf)", stem + "_report.pdf");
    if (!path) return;
    ReportSettings settings;
    settings.selection = mapPanel_->selection();
    settings.scales = mapPanel_->scales();
    settings.opacity = mapPanel_->opacity();
    for (const Floor& floor : store_->project().floors) {
        // A floor's planned design goes into the report only when it can be read.
        if (auto design = loadDesign(*store_, floor.id).design) settings.designs.emplace(floor.id, std::move(*design));
    }
    const ReportFiles files = writeSurveyReport(store_->project(), stem, *path, settings);
    if (!files.status.ok()) return failed(files.status.error);
    // written includes the PDF itself, so the count is of the other files: five files written
    // gives 4.
    setStatus(withArgs(uiText("survey", "レポートを書きました: %1 ほか %2 ファイル"),
                       {*path, std::to_string(files.written.size() - 1)}));
}

// --- AP names -------------------------------------------------------------------

void SurveyWindow::editApNames() {
    if (!store_) return;
    ApNamesDialog dialog(store_->project().apNames, services_.files, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const ApNamesRead read = dialog.names();
    // Unreadable lines are reported by their count and the first of them, and the names that were
    // read are still applied.
    if (!read.problems.empty())
        services_.dialogs.message(withArgs(uiText("survey", "名前として読めない行を除きました (%1): %2"),
                                           {std::to_string(read.problems.size()), read.problems.front()}),
                                  uiText("survey", kTitle), MessageButtons::Ok, MessageIcon::Warning);
    setApNames(read.names);
}

void SurveyWindow::setApNames(const ApNames& names) {
    if (!store_) return;
    // The project is changed first, and the shared file is written only after that succeeds.
    if (Status s = store_->setApNames(names); !s.ok()) return failed(s.error);
    // The scan window reads them from there for its tooltips.
    if (!services_.apNamesFile.empty()) {
        // The shared file is written only when a path for it is given.
        if (const WriteResult w = writeApNamesFile(services_.apNamesFile, names); !w.ok())
            setStatus(uiText("survey", "書けません: ") + services_.apNamesFile + " (" + systemReason(w.error) + ")");
    }
    // The target list and the map are both rebuilt with the new names.
    fillTargets();
    refreshMap();
    setStatus(withArgs(uiText("survey", "AP の名前 %1 件"), {std::to_string(names.rules().size())}));
}

}  // namespace nimbrela::survey
