/*
 * Implements the heatmap command, which writes one map of a named floor to a file. readArguments
 * turns the command's own options into a MapRequest and picks the output format from the --out
 * file's ending. runHeatmapCommandWith first hands predicted-map requests to another command. It
 * then opens the project, builds the map and refuses it when the floor holds no matching
 * measurement. Last, it reports on stderr what was built and writes CSV, PNG or, through the
 * writer it was given, PDF. Exit status is 2 for bad arguments or a PDF without a writer, 1 for
 * project, floor, measurement or write failures, and 0 otherwise.
 */
#include "app/HeatmapCommand.h"

#include <algorithm>
#include <iostream>

#include "app/OwnOptions.h"
#include "app/PlanCommand.h"
#include "survey/maps/MapPicture.h"
#include "survey/report/NumberText.h"
#include "survey/report/OutputFiles.h"
#include "survey/project/ProjectStore.h"
#include "survey/report/SurveyCsv.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

using namespace survey;

// There is no format option; readArguments picks the format from the suffix of --out alone.
enum class OutputFormat { Csv, Png, Pdf };

// Only the first kFitLines entries of fitLines reach stderr, so a map with more BSSs reports just
// these.
constexpr size_t kFitLines = 5;  // the BSSs heard most, of how each was estimated

// range stays empty unless --range was given; the writer then falls back to the map kind's default
// scale.
struct HeatmapArguments {
    std::string project;
    std::string floor;
    MapRequest request;
    std::string out;
    OutputFormat format = OutputFormat::Csv;
    std::optional<ColourScale> range;
};

// Only the text is lowered, and each character is compared with the suffix as written, so the
// suffix must be lowercase: "PLAN.PNG" matches ".png". Text shorter than the suffix never matches.
bool endsWith(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    }
    return true;
}

// Stops at the first bad option, setting error and returning nullopt. Options are read with
// last(), so a repeated option keeps its final value; only --exclude gathers every occurrence.
std::optional<HeatmapArguments> readArguments(const CommandLine& cl, std::string& error) {
    const OwnOptions o(cl.extra, {"--floor", "--map", "--band", "--ssid", "--bssid", "--exclude", "--out", "--cell",
                                  "--reach", "--range", "--estimator"});
    const auto fail = [&](std::string message) -> std::optional<HeatmapArguments> {
        error = std::move(message);
        return std::nullopt;
    };
    // An error OwnOptions found while splitting the options is reported before any value is looked
    // at.
    if (!o.error().empty()) return fail(o.error());
    const auto project = projectOperand(o, error);
    if (!project) return std::nullopt;
    HeatmapArguments a;
    a.project = *project;
    a.floor = o.last("--floor").value_or("");
    if (a.floor.empty()) return fail(uiText("app", "--floor で階の名前を指定してください"));
    const auto kind = mapKindNamed(o.last("--map").value_or(""));
    if (!kind)
        return fail(uiText("app", "--map は signal、secondary、snr、overlap、rate、error、busy、tcp-down、tcp-up、jitter、loss、latency のどれかです"));
    // The kind is kept here and is also used below to pick the default colour scale that --range
    // adjusts.
    a.request.options.kind = *kind;
    if (const auto estimator = o.last("--estimator")) {
        const auto named = estimatorNamed(*estimator);
        if (!named) return fail(uiText("app", "--estimator は model、idw、nearest のどれかです: ") + *estimator);
        a.request.estimator = *named;
    }
    a.out = o.last("--out").value_or("");
    // A missing --out or any other suffix fails. PNG and PDF set a 0.05 m cell before --cell is
    // read, so an explicit --cell still overrides it; CSV keeps the request's own default cell.
    if (endsWith(a.out, ".csv")) {
        a.format = OutputFormat::Csv;
    } else if (endsWith(a.out, ".png")) {
        a.format = OutputFormat::Png;
        a.request.cellM = 0.05;  // one pixel per cell: 20 pixels to the metre
    } else if (endsWith(a.out, ".pdf")) {
        a.format = OutputFormat::Pdf;
        a.request.cellM = 0.05;
    } else {
        return fail(uiText("app", "--out は .png、.csv か .pdf のファイルです"));
    }
    BssSelection& selection = a.request.options.selection;
    if (const auto band = o.last("--band")) {
        selection.band = bandFromText(*band);
        if (selection.band == Band::Unknown) return fail(uiText("app", "--band は 2.4G、5G か 6G です: ") + *band);
    }
    selection.ssid = o.last("--ssid").value_or("");
    if (const auto bssid = o.last("--bssid")) {
        selection.bssid = MacAddress::parse(*bssid);
        if (!selection.bssid) return fail(uiText("app", "--bssid は 02:00:5E:00:00:01 の形です: ") + *bssid);
    }
    // A selection can name a network or one BSS, not both.
    if (!selection.ssid.empty() && selection.bssid) return fail(uiText("app", "--ssid と --bssid は一緒に使えません"));
    // Each --exclude value is a comma list of point numbers, and several --exclude options add up.
    // For "3,7", the first pass reads "3" (comma at 1); the next starts at 2 and reads "7" up to
    // the end; start becomes 4, past the size of 3, and the loop ends.
    for (const std::string& list : o.all("--exclude")) {
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const auto id = parseDecimal(std::string_view(list).substr(start, comma - start));
            // The cast comparison rejects fractions, so "2.5" fails, as does "0".
            if (!id || *id < 1 || *id != static_cast<int64_t>(*id))
                return fail(uiText("app", "--exclude は点の番号をカンマで区切ります: ") + list);
            a.request.excludedPoints.push_back(static_cast<int64_t>(*id));
            start = comma + 1;
        }
    }
    if (const auto cell = o.last("--cell")) {
        const auto v = parseDecimal(*cell);
        if (!v || *v < 0.01 || *v > 10) return fail(uiText("app", "--cell は 0.01 から 10 メートルです: ") + *cell);
        a.request.cellM = *v;
    }
    if (const auto reach = o.last("--reach")) {
        const auto v = parseDecimal(*reach);
        if (!v || *v < 0.5 || *v > 100) return fail(uiText("app", "--reach は 0.5 から 100 メートルです: ") + *reach);
        a.request.interpolation.reachM = *v;
    }
    // Only low and high replace the kind's default scale; its other settings stay. The test is
    // written as !(high > low), so a pair that does not compare at all also fails.
    if (const auto range = o.last("--range")) {
        const auto v = parseDecimalPair(*range);
        if (!v || !(v->second > v->first))
            return fail(uiText("app", "--range は LOW,HIGH (LOW < HIGH) です: ") + *range);
        ColourScale scale = defaultScale(*kind);
        scale.low = v->first;
        scale.high = v->second;
        a.range = scale;
    }
    return a;
}

// Whether a BSS of the selection was heard at one of the map's points.
bool heardAnywhere(const Project& project, const PointValues& points, const BssSelection& selection) {
    for (const PointValue& v : points.values) {
        const SurveyPoint* p = project.pointById(v.pointId);
        if (!p) continue;
        for (const Reading& r : p->readings) {
            if (r.bss < project.bsses.size() && selection.matches(project.bsses[r.bss])) return true;
        }
    }
    return false;
}

}  // namespace

// The writer is empty, so a .pdf output is refused with status 2.
int runHeatmapCommand(const CommandLine& commandLine) { return runHeatmapCommandWith(commandLine, {}); }

int runHeatmapCommandWith(const CommandLine& cl, const MapDocumentWriter& documentWriter) {
    // Predicted maps are checked before this command parses its own arguments, so their options
    // never reach readArguments.
    if (predictedMapRequested(cl)) return runPredictedMapCommand(cl);
    std::string error;
    auto args = readArguments(cl, error);
    if (!args) {
        std::cerr << "nimbrela: " << error << "\n";
        return 2;
    }
    // Checked before the project is opened, so a refused PDF touches no file.
    if (args->format == OutputFormat::Pdf && !documentWriter) {
        std::cerr << uiText("app",
                            "nimbrela: PDF はウィンドウのある版 (nimbrela) で書けます。この版は PNG と CSV です\n");
        return 2;
    }
    const OpenResult opened = ProjectStore::open(args->project);
    if (!opened.store) {
        std::cerr << "nimbrela: " << opened.error << "\n";
        return 1;
    }
    const Project& project = opened.store->project();
    const Floor* floor = project.floorNamed(args->floor);
    if (!floor) {
        std::cerr << uiText("app", "nimbrela: 階がありません: ") << args->floor << "\n";
        return 1;
    }
    // The request gets the floor id only once the name resolves; buildMap needs it.
    args->request.floorId = floor->id;
    const MapKind kind = args->request.options.kind;
    const SurveyMap map = buildMap(project, args->request);
    // An active map needs a test that succeeded somewhere on the floor.
    const bool measured = activeMetricOf(kind) ? !map.points.values.empty()
                                               : heardAnywhere(project, map.points, args->request.options.selection);
    if (!measured) {
        // A map of nothing would be all "unknown": said, not written.
        std::cerr << withArgs(uiText("app", "nimbrela: 階「%1」に条件に合う測定がありません"), {floor->name}) << "\n";
        return 1;
    }
    // buildMap may coarsen the grid for a large floor; for example, a 0.05 m request that comes
    // back as 0.2 m is reported here.
    if (map.grid.spec.cellM > args->request.cellM) {
        std::cerr << withArgs(uiText("app", "nimbrela: 階が広いため、地図のセルを %1 m にしました"),
                              {decimalText(map.grid.spec.cellM, 3)})
                  << "\n";
    }
    // The summary runs across three statements (point count, optional error, newline) to form one
    // line.
    std::cerr << withArgs(uiText("app", "nimbrela: %1 の地図: %2 点"),
                          {mapKindName(kind), std::to_string(map.points.values.size())});
    if (map.errorDb)
        std::cerr << withArgs(uiText("app", "、推定誤差 ±%1 %2"), {decimalText(*map.errorDb, 1), mapErrorUnit(kind)});
    std::cerr << "\n";
    const std::vector<std::string> fits = fitLines(map);
    for (size_t i = 0; i < std::min(fits.size(), kFitLines); ++i) std::cerr << "nimbrela:   " << fits[i] << "\n";
    // The assumed-noise note is printed only for SNR maps where some point lacked a noise value.
    if (kind == MapKind::Snr && map.points.noiseAssumed) {
        std::cerr << withArgs(uiText("app", "nimbrela: 雑音の値がない点は %1 dBm と仮定しています"),
                              {std::to_string(args->request.options.assumedNoiseDbm)})
                  << "\n";
    }

    // CSV output ignores the scale; PNG and PDF use it.
    const ColourScale scale = args->range.value_or(defaultScale(kind));
    Status written;
    switch (args->format) {
    case OutputFormat::Csv: written = writeTextFile(args->out, gridCsv(map.grid)); break;
    case OutputFormat::Png: {
        PictureOptions picture;
        picture.scale = scale;
        picture.style.reachM = args->request.interpolation.reachM;
        picture.style.unknownAboveDb = args->request.unknownAboveDb;
        // Outdoor floors pass their area's rotation so the picture is turned to match.
        if (const OutdoorArea* area = project.outdoorArea(floor->id)) picture.outdoorRotationDeg = area->rotationDeg;
        written = writePng(args->out, mapPicture(*floor, map, kind, picture));
        break;
    }
    // The check above guarantees documentWriter is set whenever this case is reached.
    case OutputFormat::Pdf: written = documentWriter(args->out, project, *floor, map, kind, scale); break;
    }
    // Every case assigns written, so its state here is the writer's result; a failure gives status
    // 1.
    if (!written.ok()) {
        std::cerr << "nimbrela: " << written.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace nimbrela
