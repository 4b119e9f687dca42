/*
 * Runs the outdoor survey command in one of two modes. With --export it writes the project's
 * geodata as kml, geojson or wigle, to a file or stdout, with optional redaction. Otherwise it
 * records for a set duration: OutdoorRecorder pairs the source's scans with gpsd fixes, and each
 * placed scan is stored as a survey point on the named area's floor. That area is an existing
 * outdoor floor, or one built from a plan image and two georeferenced pixels, or one around
 * --origin, or one the recorder creates through makeArea. Bad arguments give status 2 and other
 * failures 1.
 */
#include "app/OutdoorSurveyCommand.h"

#include <algorithm>
#include <iostream>

#include "app/OwnOptions.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "base/UiText.h"
#include "gps/GpsdSource.h"
#include "survey/export/GeoExport.h"
#include "survey/export/Redaction.h"
#include "survey/outdoor/AreaGeometry.h"
#include "survey/outdoor/OutdoorRecorder.h"
#include "survey/project/PlanFile.h"
#include "survey/project/ProjectLimits.h"
#include "survey/project/ProjectStore.h"
#include "survey/recording/ScanAverage.h"
#include "survey/recording/StopAndGo.h"
#include "survey/report/NumberText.h"
#include "survey/report/OutputFiles.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {

namespace {

using namespace survey;

// Both readArguments and isOutdoorSurvey use this list, so a format missing here is rejected by
// one and not recognised by the other.
constexpr std::string_view kExportFormats[] = {"kml", "geojson", "wigle"};

// The export fields matter only with --export; gpsd keeps its default address unless --gps gives
// one.
struct OutdoorArguments {
    std::string project;
    std::string area;
    gps::GpsdAddress gpsd;
    double durationS = 0;
    double maxErrorM = gps::kDefaultMaxHorizontalErrorM;
    std::optional<gps::GeoPoint> origin;
    double sideM = kDefaultAreaSideM;
    std::string exportFormat;
    std::string out;
    bool redact = false;
    std::optional<std::string> salt;
    std::optional<std::string> plan;  // a plan image for a new area, placed by two known points
    std::vector<KnownPoint> knownPoints;
};

// "PX,PY,LAT,LON": a pixel of the plan and its place.
std::optional<KnownPoint> parseKnownPoint(const std::string& text) {
    std::vector<double> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto v = parseDecimal(std::string_view(text).substr(start, comma - start));
        if (!v) return std::nullopt;
        values.push_back(*v);
        start = comma + 1;
    }
    if (values.size() != 4 || std::abs(values[2]) > 90 || std::abs(values[3]) > 180) return std::nullopt;
    return KnownPoint{values[0], values[1], {values[2], values[3]}};
}

// Options that may stand without a value get their default one, so that
// OwnOptions reads every option as NAME VALUE.
std::vector<std::string> withSwitchValues(const std::vector<std::string>& extra) {
    const std::pair<std::string_view, std::string_view> switches[] = {{"--gps", "localhost:2947"}, {"--redact", "yes"}};
    std::vector<std::string> out;
    for (size_t i = 0; i < extra.size(); ++i) {
        out.push_back(extra[i]);
        for (const auto& [name, value] : switches) {
            const bool valueFollows = i + 1 < extra.size() && extra[i + 1].rfind("--", 0) != 0 && name != "--redact";
            if (extra[i] == name && !valueFollows) out.emplace_back(value);
        }
    }
    return out;
}

// Export mode returns early, so the recording options (area, duration, GPS, plan) are neither
// required nor checked then.
std::optional<OutdoorArguments> readArguments(const CommandLine& cl, std::string& error) {
    const OwnOptions o(withSwitchValues(cl.extra), {"--outdoor", "--gps", "--duration", "--max-error", "--origin",
                                                    "--size", "--export", "--out", "--redact", "--salt",
                                                    "--plan", "--georef"});
    const auto fail = [&](std::string message) -> std::optional<OutdoorArguments> {
        error = std::move(message);
        return std::nullopt;
    };
    if (!o.error().empty()) return fail(o.error());
    const auto project = projectOperand(o, error);
    if (!project) return std::nullopt;
    OutdoorArguments a;
    a.project = *project;
    a.area = o.last("--outdoor").value_or("");
    if (const auto format = o.last("--export")) {
        if (std::find(std::begin(kExportFormats), std::end(kExportFormats), *format) == std::end(kExportFormats))
            return fail(uiText("app", "不明な書き出し形式です: ") + *format);
        a.exportFormat = *format;
        a.out = o.last("--out").value_or("");
        // Only the presence of --redact matters, and --salt is accepted only together with it.
        a.redact = o.last("--redact").has_value();
        a.salt = o.last("--salt");
        if (a.salt && !a.redact) return fail(uiText("app", "--salt は --redact と使います"));
        return a;
    }
    if (a.area.empty()) return fail(uiText("app", "--outdoor で屋外エリアの名前を指定してください"));
    if (const auto gpsd = o.last("--gps")) {
        const auto address = gps::parseGpsdAddress(*gpsd);
        if (!address) return fail(uiText("app", "--gps は HOST:PORT です: ") + *gpsd);
        a.gpsd = *address;
    }
    const auto duration = o.last("--duration");
    const auto seconds = duration ? parseDecimal(*duration) : std::nullopt;
    // Duration is required, must be positive and may be at most a week (604800 s).
    if (!seconds || *seconds <= 0 || *seconds > 7 * 24 * 3600)
        return fail(uiText("app", "--duration S (秒、正の数) を指定してください"));
    a.durationS = *seconds;
    if (const auto limit = o.last("--max-error")) {
        const auto v = parseDecimal(*limit);
        if (!v || *v <= 0 || *v > 10000) return fail(uiText("app", "--max-error はメートル (正の数) です: ") + *limit);
        a.maxErrorM = *v;
    }
    if (const auto origin = o.last("--origin")) {
        const auto v = parseDecimalPair(*origin);
        if (!v || std::abs(v->first) > 90 || std::abs(v->second) > 180)
            return fail(uiText("app", "--origin は緯度,経度 (度) です: ") + *origin);
        a.origin = gps::GeoPoint{v->first, v->second};
    }
    if (const auto side = o.last("--size")) {
        const auto v = parseDecimal(*side);
        if (!v || *v < 10 || *v > kMaxFloorSideM)
            return fail(uiText("app", "--size は 10 から 12000 メートルです: ") + *side);
        a.sideM = *v;
    }
    a.plan = o.last("--plan");
    for (const std::string& known : o.all("--georef")) {
        const auto point = parseKnownPoint(known);
        if (!point) return fail(uiText("app", "--georef は PX,PY,緯度,経度 です: ") + known);
        a.knownPoints.push_back(*point);
    }
    // --plan needs exactly two --georef, and two --georef need --plan.
    if (a.plan.has_value() != (a.knownPoints.size() == 2))
        return fail(uiText("app", "屋外エリアの図面 --plan FILE には --georef が 2 つ要ります"));
    return a;
}

// The area's floor: the plan image scaled and turned by its two known points.
Status createImageArea(ProjectStore& store, const OutdoorArguments& a) {
    std::string error;
    auto bytes = readPlanFile(*a.plan, error);
    if (!bytes) return Status::failed(error);
    const auto info = checkPlanFile(*bytes, error);
    if (!info) return Status::failed(error + ": " + *a.plan);
    const auto georef = georeferenceByTwoPoints(0, a.knownPoints[0], a.knownPoints[1]);
    if (!georef) return Status::failed(uiText("app", "--georef の 2 点が同じ場所です"));
    Floor floor;
    floor.name = a.area;
    floor.planKind = PlanKind::Image;
    floor.planFormat = info->format;
    floor.planBytes = std::move(*bytes);
    floor.metresPerPixel = georef->metresPerPixel;
    floor.widthM = info->widthPx * georef->metresPerPixel;
    floor.heightM = info->heightPx * georef->metresPerPixel;
    if (Status s = store.addFloor(floor); !s.ok()) return s;
    OutdoorArea area = georef->area;
    area.floorId = floor.id;
    return store.setOutdoorArea(area);
}

// The area's floor: a metre grid of the given side with the origin in its middle.
Status createArea(ProjectStore& store, const OutdoorArguments& a, gps::GeoPoint origin) {
    Floor floor;
    floor.name = a.area;
    floor.widthM = a.sideM;
    floor.heightM = a.sideM;
    if (Status s = store.addFloor(floor); !s.ok()) return s;
    OutdoorArea area;
    area.floorId = floor.id;
    area.origin = origin;
    area.originOnPlan = {a.sideM / 2, a.sideM / 2};
    return store.setOutdoorArea(area);
}

// Each message is flushed so progress shows while a long recording runs.
void say(const std::string& text) { std::cerr << "nimbrela: " << text << "\n" << std::flush; }

// Runs one recording against the store and arguments it references. failed_, set by makeArea or
// store, ends the loop; placed_ and dropped_ feed the closing summary.
class OutdoorRecording {
public:
    OutdoorRecording(ProjectStore& store, const OutdoorArguments& a) : store_(store), args_(a) {}

    int run(const CommandLine& cl) {
        int exitCode = 0;
        const std::unique_ptr<WlanService> service = openSourceAfterOwnArguments(cl, std::cerr, exitCode);
        if (!service) return exitCode;
        WlanClient client(*service);
        if (pickCommandAdapter(client, std::cerr).empty()) return kNoAdapterStatus;
        // Only the demo source gets moveAdapter, which places its simulated adapter at each
        // position; other sources leave it empty.
        std::function<void(PlanPoint)> moveAdapter;
        if (auto* demo = dynamic_cast<DemoService*>(service.get()))
            moveAdapter = [demo](PlanPoint at) { demo->placeAdapter(at); };
        gps::GpsdSource gpsd(args_.gpsd);
        // The scan interval defaults to 1000 ms and is floored at 100 ms.
        const OutdoorRecorderSettings settings{std::chrono::milliseconds(std::max(100, cl.interval(1000))),
                                               args_.maxErrorM};
        OutdoorRecorder recorder(gpsd, client, clock_, settings, moveAdapter);
        // Area order: an existing floor of that name, which must be outdoor; else a new one from
        // the plan; else one around --origin; else one made at the first fix through
        // recorder.makeArea.
        if (const Floor* floor = store_.project().floorNamed(args_.area)) {
            const OutdoorArea* area = store_.project().outdoorArea(floor->id);
            if (!area) {
                say(withArgs(uiText("app", "階「%1」は屋外エリアではありません"), {args_.area}));
                return 1;
            }
            recorder.setArea(*area);
        } else if (args_.plan) {
            if (Status s = createImageArea(store_, args_); !s.ok()) {
                say(s.error);
                return 1;
            }
            // createImageArea succeeded, so the floor and its outdoor area exist and these
            // dereferences hold.
            const OutdoorArea area = *store_.project().outdoorArea(store_.project().floorNamed(args_.area)->id);
            say(withArgs(uiText("app", "屋外エリア「%1」を図面から作りました: %2 m/ピクセル、%3°"),
                         {args_.area, decimalText(store_.project().floorNamed(args_.area)->metresPerPixel, 4),
                          decimalText(area.rotationDeg, 2)}));
            recorder.setArea(area);
        } else if (args_.origin) {
            const auto area = makeArea(*args_.origin);
            if (!area) return 1;
            recorder.setArea(*area);
        } else {
            // The lambda captures this; the recorder lives in run's frame, so it cannot outlive
            // this object.
            recorder.makeArea = [this](gps::GeoPoint origin) { return makeArea(origin); };
        }
        const StopSignals stop;
        // The deadline is on the steady clock, so wall-clock changes do not shorten or stretch a
        // recording.
        const auto end = clock_.steadyTime() + std::chrono::milliseconds(static_cast<int64_t>(args_.durationS * 1000));
        while (!stop.flag() && clock_.steadyTime() < end && !failed_) store(recorder.step(std::chrono::milliseconds(200)));
        // The recorder's last step is stored like any other unless a failure already ended the
        // run.
        if (!failed_) store(recorder.finish());
        if (failed_) return 1;
        say(withArgs(uiText("app", "屋外調査を終えました: %1 点を記録、GPS の測位がなく置かなかったスキャン %2"),
                     {std::to_string(placed_), std::to_string(dropped_)}));
        return 0;
    }

private:
    // A failure sets failed_ so the loop in run stops at its next check. On success the area is
    // read back from the store, where createArea put it.
    std::optional<OutdoorArea> makeArea(gps::GeoPoint origin) {
        if (Status s = createArea(store_, args_, origin); !s.ok()) {
            say(s.error);
            failed_ = true;
            return std::nullopt;
        }
        say(withArgs(uiText("app", "屋外エリア「%1」を作りました: 原点 %2, %3"),
                     {args_.area, decimalText(origin.latDeg, 7), decimalText(origin.lonDeg, 7)}));
        return *store_.project().outdoorArea(store_.project().floorNamed(args_.area)->id);
    }

    // Says the recorder's messages and counts its drops. Before the area exists, no floor is found
    // and nothing is stored. Fixes are stored before points, and the first store failure stops the
    // step, leaving later scans unstored.
    void store(RecorderStep step) {
        for (const std::string& text : step.said) say(text);
        dropped_ += step.dropped;
        const Floor* stored = store_.project().floorNamed(args_.area);
        if (!stored) return;
        // A copy: storing a point may read the project again.
        const Floor floor = *stored;
        if (Status s = store_.recordFixes(floor.id, step.fixes); !s.ok()) {
            say(s.error);
            failed_ = true;
            return;
        }
        for (const PlacedScan& p : step.placed) {
            // Scans placed outside the floor's bounds are reported and counted among the dropped.
            if (!onFloor(floor, p.at)) {
                say(withArgs(uiText("app", "エリアの外のため置きませんでした: %1, %2 m"),
                             {decimalText(p.at.xM, 2), decimalText(p.at.yM, 2)}));
                ++dropped_;
                continue;
            }
            SurveyPoint point;
            if (Status s = storePoint(store_, floor.id, p.at, p.time, p.heard, point); !s.ok()) {
                say(s.error);
                failed_ = true;
                return;
            }
            ++placed_;
            say(withArgs(uiText("app", "点 %1 を記録しました: %2 (%3, %4 m) %5 BSS"),
                         {std::to_string(point.id), floor.name, decimalText(p.at.xM, 3), decimalText(p.at.yM, 3),
                          std::to_string(point.readings.size())}));
        }
    }

    ProjectStore& store_;
    const OutdoorArguments& args_;
    const SystemClock clock_{};
    size_t placed_ = 0;
    size_t dropped_ = 0;
    bool failed_ = false;
};

// A given salt is used as is; otherwise a random one is drawn, and if none can be had the export
// fails with status 1. With no --out, the text goes to stdout.
int exportProject(const ProjectStore& store, const OutdoorArguments& a) {
    ExportOptions options;
    options.area = a.area;
    if (a.redact) {
        options.redactSalt = a.salt ? a.salt : randomSalt();
        if (!options.redactSalt) {
            say(uiText("app", "塩に使う乱数を得られませんでした"));
            return 1;
        }
    }
    const ExportResult result = exportGeo(store.project(), a.exportFormat, options, a.out);
    if (!result.status.ok()) {
        say(result.status.error);
        return 1;
    }
    if (a.out.empty()) std::cout << result.text << std::flush;
    else if (Status s = writeTextFile(a.out, result.text); !s.ok()) {
        say(s.error);
        return 1;
    }
    return 0;
}

}  // namespace

// True for --outdoor or --gps in either the "NAME VALUE" or "NAME=VALUE" form, or for --export
// with one of kExportFormats; any other export format returns false.
bool isOutdoorSurvey(const CommandLine& cl) {
    for (size_t i = 0; i < cl.extra.size(); ++i) {
        const std::string& arg = cl.extra[i];
        if (arg == "--outdoor" || arg.rfind("--outdoor=", 0) == 0 || arg == "--gps" || arg.rfind("--gps=", 0) == 0)
            return true;
        for (std::string_view format : kExportFormats) {
            if (arg == "--export=" + std::string(format) ||
                (arg == "--export" && i + 1 < cl.extra.size() && cl.extra[i + 1] == format))
                return true;
        }
    }
    return false;
}

int runOutdoorSurveyCommand(const CommandLine& cl) {
    std::string error;
    const auto args = readArguments(cl, error);
    if (!args) {
        say(error);
        return 2;
    }
    OpenResult opened =
        args->exportFormat.empty() ? ProjectStore::openOrCreate(args->project) : ProjectStore::open(args->project);
    if (!opened.store) {
        say(opened.error);
        return 1;
    }
    if (!args->exportFormat.empty()) return exportProject(*opened.store, *args);
    OutdoorRecording recording(*opened.store, *args);
    return recording.run(cl);
}

}  // namespace nimbrela
