/*
 * Runs the survey command without a window. Outdoor surveys go to their own runner. Otherwise
 * runSurveyCommand parses the command's options into SurveyArguments, opens the project (creating
 * it only when points are to be recorded) and hands over to surveyWith. surveyWith then works in
 * this order, stopping at the first failure: set requirement terms, find or add the floor, check
 * every point lies on it, record the points, import AP names, export AP names, print the CSV
 * tables. NewProjectGuard notes whether the project file existed before the run, so a failed run
 * that created it removes the file and SQLite's side files.
 */
#include "app/SurveyCommand.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "app/OutdoorSurveyCommand.h"
#include "app/ActiveSurveyRun.h"
#include "app/OwnOptions.h"
#include "app/SourceFactory.h"
#include "survey/report/ActiveCsv.h"
#include "survey/report/NumberText.h"
#include "survey/project/PlanFile.h"
#include "survey/project/ProjectLimits.h"
#include "survey/report/SurveyCsv.h"
#include "survey/recording/StopAndGo.h"
#include "base/FileWrite.h"
#include "base/UiText.h"
#include "common/ApNames.h"
#include "floor/DemoOffice.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {

namespace {

using namespace survey;

// The parsed options of one run. scans is 2 per point unless --scans is given. metresPerPixel
// stays 0 without --scale, and readArguments requires --scale for any --plan other than demo.
struct SurveyArguments {
    std::string project;
    std::string floor;
    std::vector<PlanPoint> places;
    std::optional<std::string> plan;
    double metresPerPixel = 0;
    int scans = 2;
    bool exportCsv = false;
    std::optional<std::string> apNamesIn;   // a CSV of names to take into the project
    std::optional<std::string> apNamesOut;  // where to write the project's names
    std::optional<ActiveRequest> active;  // --iperf: the tests after the scans of each point
    std::vector<RequirementTerm> requirements;  // --require: set in the project
};

// The arguments, or an error for the user.
std::optional<SurveyArguments> readArguments(const CommandLine& cl, std::string& error) {
    // Only these options belong to this command, and OwnOptions reports anything else in cl.extra
    // as an error. Repeated options are read with last, so the last one wins, except --at, which
    // collects every occurrence.
    const OwnOptions o(cl.extra, {"--floor", "--at", "--plan", "--scale", "--export", "--scans", "--ap-names",
                                  "--export-ap-names", "--iperf", "--tests", "--seconds", "--require"});
    if (!o.error().empty()) {
        error = o.error();
        return std::nullopt;
    }
    SurveyArguments a;
    // There must be exactly one positional argument, the project path; when there are two or more,
    // the second is named as unknown.
    if (o.positional().size() != 1) {
        error = o.positional().empty() ? uiText("app", "プロジェクトファイルを指定してください")
                                       : uiText("app", "不明な引数です: ") + o.positional()[1];
        return std::nullopt;
    }
    a.project = o.positional()[0];
    a.floor = o.last("--floor").value_or("");
    // Each --at becomes one point, kept in the given order, which is the order record visits them.
    for (const std::string& at : o.all("--at")) {
        const auto xy = parseDecimalPair(at);
        if (!xy) {
            error = uiText("app", "--at は X,Y (メートル) です: ") + at;
            return std::nullopt;
        }
        a.places.push_back({xy->first, xy->second});
    }
    a.plan = o.last("--plan");
    if (const auto scale = o.last("--scale")) {
        const auto v = parseDecimal(*scale);
        if (!v || *v <= 0) {
            error = uiText("app", "--scale は 1 ピクセルあたりのメートル数 (正の数) です: ") + *scale;
            return std::nullopt;
        }
        a.metresPerPixel = *v;
    }
    if (a.plan && *a.plan != "demo" && a.metresPerPixel <= 0) {
        error = uiText("app", "--plan FILE には --scale M_PER_PX が要ります");
        return std::nullopt;
    }
    if (const auto scans = o.last("--scans")) {
        const auto v = parseDecimal(*scans);
        // The comparison with the integer cast rejects fractions: 3 passes, while 2.5 and 21 fail.
        if (!v || *v < 1 || *v > 20 || *v != static_cast<int>(*v)) {
            error = uiText("app", "--scans は 1 から 20 の整数です: ") + *scans;
            return std::nullopt;
        }
        a.scans = static_cast<int>(*v);
    }
    if (const auto format = o.last("--export")) {
        if (*format != "csv") {
            error = uiText("app", "不明な書き出し形式です: ") + *format;
            return std::nullopt;
        }
        a.exportCsv = true;
    }
    a.apNamesIn = o.last("--ap-names");
    a.apNamesOut = o.last("--export-ap-names");
    // activeRequestOf reports problems through error rather than through its return, so error must
    // be checked right after.
    a.active = activeRequestOf(o, error);
    if (!error.empty()) return std::nullopt;
    if (a.active && a.places.empty()) {
        error = uiText("app", "--iperf には --at X,Y が要ります");
        return std::nullopt;
    }
    a.requirements = requirementTermsOf(o, error);
    if (!error.empty()) return std::nullopt;
    // Setting requirements alone is a complete run: with no points and no export, --require needs
    // neither --floor nor an AP-names option.
    if (a.places.empty() && !a.exportCsv && !a.requirements.empty()) return a;
    // Otherwise the run must record, export, or import or export AP names.
    if (a.places.empty() && !a.exportCsv && !a.apNamesIn && !a.apNamesOut) {
        error = uiText("app", "--at X,Y か --export csv を指定してください");
        return std::nullopt;
    }
    // Recording needs a floor name. An export alone may omit it, and then surveyWith passes
    // floorId 0 to the CSV writers.
    if (!a.places.empty() && a.floor.empty()) {
        error = uiText("app", "--floor で階の名前を指定してください");
        return std::nullopt;
    }
    return a;
}

// The floor's plan from --plan: the demo office, or an image file at a scale.
std::optional<Floor> planFloor(const SurveyArguments& a, std::string& error) {
    // Without --plan the floor carries only its name, and its plan kind and size keep Floor's
    // defaults.
    Floor floor;
    floor.name = a.floor;
    if (!a.plan) return floor;
    if (*a.plan == "demo") {
        floor.planKind = PlanKind::Demo;
        floor.widthM = demoOffice().widthM;
        floor.heightM = demoOffice().heightM;
        return floor;
    }
    // readPlanFile and checkPlanFile fill error themselves; a failed check gets the path appended.
    auto bytes = readPlanFile(*a.plan, error);
    if (!bytes) return std::nullopt;
    floor.planBytes = std::move(*bytes);
    const auto info = checkPlanFile(floor.planBytes, error);
    if (!info) {
        error += ": " + *a.plan;
        return std::nullopt;
    }
    floor.planKind = PlanKind::Image;
    floor.planFormat = info->format;
    floor.metresPerPixel = a.metresPerPixel;
    // The size in metres is pixels times scale: a 2000 × 1000 px image at 0.01 m/px gives a 20 ×
    // 10 m floor.
    floor.widthM = info->widthPx * a.metresPerPixel;
    floor.heightM = info->heightPx * a.metresPerPixel;
    return floor;
}

// Reuses an existing floor of that name and keeps its plan, with a warning when --plan was also
// given. Otherwise it builds a floor, adds it and looks it up in the project by floor->id. nullptr
// comes back with error set.
const Floor* ensureFloor(ProjectStore& store, const SurveyArguments& a, std::ostream& err, std::string& error) {
    if (const Floor* existing = store.project().floorNamed(a.floor)) {
        if (a.plan)
            err << withArgs(uiText("app", "nimbrela: 階「%1」は既にあります。--plan は使いません"), {a.floor}) << "\n";
        return existing;
    }
    auto floor = planFloor(a, error);
    if (!floor) return nullptr;
    if (Status s = store.addFloor(*floor); !s.ok()) {
        error = s.error;
        return nullptr;
    }
    return store.project().floorById(floor->id);
}

// The floor is a copy: recording may read the project again when another
// program recorded into it meanwhile.
int record(ProjectStore& store, const Floor floor, const SurveyArguments& a, const CommandLine& cl) {
    int exitCode = 0;
    // When no source can be opened, openSourceAfterOwnArguments sets exitCode, and that status is
    // returned unchanged.
    const std::unique_ptr<WlanService> service = openSourceAfterOwnArguments(cl, std::cerr, exitCode);
    if (!service) return exitCode;
    WlanClient client(*service);
    // Without a usable adapter the run ends with kNoAdapterStatus before any point is recorded.
    if (pickCommandAdapter(client, std::cerr).empty()) return kNoAdapterStatus;
    std::function<void()> waitForScan;
    // The demo service is recognised by its type: it is moved to each point and never waited for.
    auto* demo = dynamic_cast<DemoService*>(service.get());
    // waitForScan stays empty when the interval is 0 or less, so StopAndGo then scans without
    // pausing.
    if (!demo && cl.interval(1000) > 0) {
        // The simulated adapter answers at once; a real one needs a while.
        const int ms = cl.interval(1000);
        waitForScan = [ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    }
    const SystemClock clock{};
    // One StopAndGo serves every point, taking a.scans scans at each and keeping the channel use
    // it passes to storePoint.
    StopAndGo stopAndGo({.scans = a.scans});
    for (const PlanPoint& at : a.places) {
        // The simulated adapter walks to each place; a real one is where the laptop is.
        if (demo) demo->placeAdapter(at);
        const std::vector<HeardBss> heard = stopAndGo.takeAll(client, at, waitForScan);
        SurveyPoint point;
        // Each point is stored as soon as it is measured, so in a project that already existed,
        // points recorded before a later failure remain.
        if (Status s = storePoint(store, floor.id, at, surveyTimeOf(clock.wallTime()), heard, point,
                                  stopAndGo.channelUse());
            !s.ok()) {
            std::cerr << "nimbrela: " << s.error << "\n";
            return 1;
        }
        std::cerr << withArgs(uiText("app", "nimbrela: 点 %1 を記録しました: %2 (%3, %4 m) %5 BSS"),
                              {std::to_string(point.id), floor.name, decimalText(at.xM, 3), decimalText(at.yM, 3),
                               std::to_string(point.readings.size())})
                  << "\n";
        // Active tests run after the point is stored, because they are attached to point.id; a
        // failing test ends the run with 1.
        if (a.active && !measureAtPoint(store, point.id, *a.active, client, std::cerr)) return 1;
    }
    return 0;
}


// Removes a project this run made when the run fails, so that a refused
// command leaves nothing behind.
class NewProjectGuard {
public:
    // isNew_ is true only when the path surely did not exist; an error while checking counts as
    // existing, so the file is not removed then.
    explicit NewProjectGuard(std::string path) : path_(std::move(path)) {
        std::error_code ec;
        isNew_ = !std::filesystem::exists(path_, ec) && !ec;
    }
    void keep() { isNew_ = false; }
    // Closes the store first, so that SQLite has let go of the files.
    void discard(OpenResult& opened) {
        // The store is reset even when the file is kept, so discard must be the last use of
        // opened.
        opened.store.reset();
        if (!isNew_) return;
        std::error_code ec;
        // Removes the database together with the WAL, shared-memory and rollback-journal files
        // SQLite may leave beside it; removal errors are ignored.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ec);
    }

private:
    std::string path_;
    bool isNew_ = false;
};

// Replaces the project's AP names with those of the CSV at `path`; lines left out are said.
int importApNames(ProjectStore& store, const std::string& path) {
    // The file is read in binary so that line endings reach the CSV parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nimbrela: " << uiText("app", "読めません: ") << path << "\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Unreadable lines are reported but do not stop the import; the names that were read still
    // replace the project's.
    const ApNamesRead read = apNamesFromCsv(text);
    for (const std::string& problem : read.problems)
        std::cerr << "nimbrela: " << uiText("app", "AP の名前として読めない行です: ") << path << " " << problem << "\n";
    if (Status s = store.setApNames(read.names); !s.ok()) {
        std::cerr << "nimbrela: " << s.error << "\n";
        return 1;
    }
    std::cerr << withArgs(uiText("app", "nimbrela: AP の名前 %1 件を取り込みました"),
                          {std::to_string(read.names.rules().size())})
              << "\n";
    return 0;
}

int surveyWith(const SurveyArguments& a, OpenResult& opened, const CommandLine& cl) {
    std::string error;
    ProjectStore& store = *opened.store;
    // Requirement terms are set first, so in an existing project they stay even when a later step
    // fails.
    for (const RequirementTerm& term : a.requirements) {
        if (Status s = store.setRequirementTerm(term); !s.ok()) {
            std::cerr << "nimbrela: " << s.error << "\n";
            return 1;
        }
    }
    int64_t floorId = 0;
    if (!a.floor.empty()) {
        // Without points the floor must already exist; only recording creates one.
        const Floor* floor =
            a.places.empty() ? store.project().floorNamed(a.floor) : ensureFloor(store, a, std::cerr, error);
        if (!floor) {
            // error is empty when floorNamed found nothing, so the message names the missing
            // floor; otherwise it holds why ensureFloor failed.
            std::cerr << "nimbrela: " << (error.empty() ? uiText("app", "階がありません: ") + a.floor : error) << "\n";
            return 1;
        }
        floorId = floor->id;
        for (const PlanPoint& at : a.places) {
            // All points are checked before any is recorded, so one point off the floor means
            // nothing is recorded. A floor without a size is shown with kMaxFloorSideM as its
            // sides.
            if (!onFloor(*floor, at)) {
                std::cerr << withArgs(uiText("app", "nimbrela: 点が階の外です: %1, %2 m (階「%3」は %4 × %5 m)"),
                                      {decimalText(at.xM, 3), decimalText(at.yM, 3), floor->name,
                                       decimalText(floor->widthM > 0 ? floor->widthM : kMaxFloorSideM, 3),
                                       decimalText(floor->heightM > 0 ? floor->heightM : kMaxFloorSideM, 3)})
                          << "\n";
                return 1;
            }
        }
        if (!a.places.empty()) {
            // record takes a copy of the floor because recording may read the project again, which
            // could leave this pointer stale.
            if (const int rc = record(store, *floor, a, cl); rc != 0) return rc;
        }
    }
    if (a.apNamesIn) {
        if (const int rc = importApNames(store, *a.apNamesIn); rc != 0) return rc;
    }
    if (a.apNamesOut) {
        if (const WriteResult w = writeApNamesFile(*a.apNamesOut, store.project().apNames); !w.ok()) {
            std::cerr << "nimbrela: " << uiText("app", "書けません: ") << *a.apNamesOut << " ("
                      << systemReason(w.error) << ")\n";
            return 1;
        }
    }
    if (a.exportCsv) {
        // floorId is 0 when no --floor was given, and the CSV writers receive that value as it is.
        std::cout << readingsCsv(store.project(), floorId);
        // The active tests follow as a second table, after an empty line, when there are any.
        if (const std::string active = activeCsv(store.project(), floorId); !active.empty()) std::cout << "\n" << active;
        // The flush happens here so that a failed write shows up before the command returns its
        // status.
        std::cout << std::flush;
    }
    return 0;
}

}  // namespace

// Returns 2 for bad arguments, 1 for a failure after parsing, and other values from record (source
// or adapter problems).
int runSurveyCommand(const CommandLine& cl) {
    if (isOutdoorSurvey(cl)) return runOutdoorSurveyCommand(cl);
    std::string error;
    const auto args = readArguments(cl, error);
    if (!args) {
        std::cerr << "nimbrela: " << error << "\n";
        return 2;
    }
    // Recording makes the file when there is none; an export or a requirement needs one.
    NewProjectGuard guard(args->project);
    // Only recording may create the project; export, requirements and AP names need an existing
    // file and fail otherwise.
    OpenResult opened =
        args->places.empty() ? ProjectStore::open(args->project) : ProjectStore::openOrCreate(args->project);
    if (!opened.store) {
        std::cerr << "nimbrela: " << opened.error << "\n";
        return 1;
    }
    const int rc = surveyWith(*args, opened, cl);
    // The file is kept only on success. discard always closes the store, and removes the file only
    // when this run created it.
    if (rc == 0) guard.keep();
    guard.discard(opened);
    return rc;
}

}  // namespace nimbrela
