/*
 * Runs the plan command and the predicted heatmap that reuses it. runPlan checks the arguments,
 * opens the project and loads the floor's stored design, or starts an empty one. It applies the
 * command-line edits, may replan channels, calibrate and suggest APs, and saves the design when
 * anything changed. Then it prints the design and, if asked, writes a predicted map built from
 * this floor's APs plus those of the other floors. Argument and edit errors exit with 2, project,
 * calibration and file errors with 1, and success with 0.
 */
#include "app/PlanCommand.h"

#include <algorithm>
#include <iostream>

#include "app/OwnOptions.h"
#include "base/UiText.h"
#include "survey/maps/ColourScale.h"
#include "survey/planning/Calibration.h"
#include "survey/planning/DemoDesign.h"
#include "survey/planning/DesignEditor.h"
#include "survey/planning/DesignSuggestion.h"
#include "survey/planning/PredictionPicture.h"
#include "survey/project/DesignStore.h"
#include "survey/report/NumberText.h"
#include "survey/report/OutputFiles.h"

namespace nimbrela {

namespace {

using namespace survey;

// The command line's names of the default materials, in their order.
constexpr std::string_view kMaterialKeys[] = {"concrete", "brick", "plasterboard", "glass", "wood",
                                              "metal",    "lift",  "door",         "window"};

// Checked arguments of one run. cellM starts at 0.05 m, becomes 0.25 m for a CSV map, and an
// explicit --cell overrides both.
struct PlanArguments {
    std::string project;
    std::string floor;
    bool wallsFromDemo = false;
    bool apsFromDemo = false;
    bool calibrate = false;
    std::vector<std::string> materials;  // NAME,L24,L5,L6
    std::vector<std::string> walls;      // X1,Y1,X2,Y2,MATERIAL
    std::vector<std::string> aps;        // NAME,X,Y,BANDS[,HEIGHT]
    std::optional<RequirementProfile> suggest;
    size_t maxAps = 32;
    // The share of the floor the suggestion aims at, as a fraction: --share 95 gives 0.95.
    double share = 0.95;
    std::optional<MapKind> map;
    std::string out;
    double cellM = 0.05;
    bool onlyPredict = false;  // heatmap --predicted: no design is made
};

// Splits at every comma and keeps empty fields: "a,,b" gives three fields and "a," gives "a" and
// "". The result always has at least one field, which applyEdits relies on when it reads f[0].
std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> out;
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The three value-less flags are taken out first: they are not in the list OwnOptions knows, so
// OwnOptions would report them as unknown.
std::optional<PlanArguments> readArguments(const CommandLine& cl, std::string& error) {
    PlanArguments a;
    std::vector<std::string> rest;
    for (const std::string& arg : cl.extra) {
        if (arg == "--walls-from-demo") a.wallsFromDemo = true;
        else if (arg == "--aps-from-demo") a.apsFromDemo = true;
        else if (arg == "--calibrate") a.calibrate = true;
        else rest.push_back(arg);
    }
    const OwnOptions o(rest, {"--floor", "--wall", "--ap", "--material", "--suggest", "--max-aps", "--share", "--map",
                              "--out", "--cell"});
    const auto fail = [&](std::string message) -> std::optional<PlanArguments> {
        error = std::move(message);
        return std::nullopt;
    };
    if (!o.error().empty()) return fail(o.error());
    // Exactly one project file is required; with two or more, the error names the second.
    if (o.positional().size() != 1) {
        return fail(o.positional().empty() ? uiText("app", "プロジェクトファイルを指定してください")
                                           : uiText("app", "不明な引数です: ") + o.positional()[1]);
    }
    a.project = o.positional()[0];
    a.floor = o.last("--floor").value_or("");
    if (a.floor.empty()) return fail(uiText("app", "--floor で階の名前を指定してください"));
    a.materials = o.all("--material");
    a.walls = o.all("--wall");
    a.aps = o.all("--ap");
    if (const auto suggest = o.last("--suggest")) {
        if (*suggest != "voice" && *suggest != "data")
            return fail(uiText("app", "--suggest は voice か data です: ") + *suggest);
        a.suggest = builtInProfiles()[*suggest == "voice" ? 0 : 1];
    }
    if (const auto max = o.last("--max-aps")) {
        const auto v = parseDecimal(*max);
        // The value must be a whole number from 1 to 200; "3.5" fails because it differs from its
        // int cast.
        if (!v || *v < 1 || *v > 200 || *v != static_cast<int>(*v))
            return fail(uiText("app", "--max-aps は 1 から 200 の整数です: ") + *max);
        a.maxAps = static_cast<size_t>(*v);
    }
    if (const auto share = o.last("--share")) {
        const auto v = parseDecimal(*share);
        if (!v || *v <= 0 || *v > 100) return fail(uiText("app", "--share は 0 より大きく 100 までの % です: ") + *share);
        a.share = *v / 100;
    }
    if (const auto map = o.last("--map")) {
        a.map = mapKindNamed(*map);
        if (!a.map || *a.map == MapKind::Error)
            return fail(uiText("app", "予測の --map は signal、secondary、snr、overlap、rate のどれかです"));
        a.out = o.last("--out").value_or("");
        // A map needs an output file ending in .png or .csv; a missing --out reads as empty and
        // fails here.
        if (!endsWith(a.out, ".png") && !endsWith(a.out, ".csv"))
            return fail(uiText("app", "--out は .png か .csv のファイルです"));
        // CSV maps default to a coarser 0.25 m grid; --cell, read below, still overrides this.
        if (endsWith(a.out, ".csv")) a.cellM = 0.25;
    } else if (o.last("--out")) {
        return fail(uiText("app", "--out には --map で地図の種類を指定してください"));
    }
    if (const auto cell = o.last("--cell")) {
        const auto v = parseDecimal(*cell);
        if (!v || *v < 0.01 || *v > 10) return fail(uiText("app", "--cell は 0.01 から 10 メートルです: ") + *cell);
        a.cellM = *v;
    }
    return a;
}

// First matches the command-line key, whose position in kMaterialKeys is the index when the design
// has that many materials (for example "brick" is 1). Then it matches a stored name or its
// translated UI text, and returns nullopt when nothing matches.
std::optional<uint32_t> materialNamed(const FloorDesign& design, const std::string& name) {
    for (size_t i = 0; i < std::size(kMaterialKeys); ++i) {
        if (name == kMaterialKeys[i] && i < design.materials.size()) return static_cast<uint32_t>(i);
    }
    for (size_t i = 0; i < design.materials.size(); ++i) {
        if (design.materials[i].name == name || uiText("planning", design.materials[i].name.c_str()) == name)
            return static_cast<uint32_t>(i);
    }
    return std::nullopt;
}

// Applies the edits of the command line; an error for the user when one is wrong.
std::string applyEdits(const PlanArguments& a, FloorDesign& design) {
    // DesignEditor takes the design by move, so design must be assigned back from the editor
    // before it is read again.
    if (a.wallsFromDemo) {
        DesignEditor editor(std::move(design));
        editor.useDemoWalls();
        design = editor.design();
    }
    // The demo office's APs replace the planned APs rather than being added to them.
    if (a.apsFromDemo) design.aps = demoDesign().aps;
    // Materials are edited before walls, so a --wall may name a material added by --material in
    // the same run. An existing material keeps its index and only has its losses replaced.
    for (const std::string& text : a.materials) {
        const std::vector<std::string> f = fieldsOf(text);
        std::array<double, kBandCount> loss{};
        bool ok = f.size() == 4 && !f[0].empty();
        for (int b = 0; ok && b < kBandCount; ++b) {
            const auto v = parseDecimal(f[1 + b]);
            ok = v && *v >= 0 && *v <= 100;
            if (ok) loss[b] = *v;
        }
        // Returns at the first bad edit. Earlier edits stay in design, but runPlan exits with 2
        // before saving, so none reach the project.
        if (!ok) return uiText("app", "--material は 名前,2.4G,5G,6G の損失 (dB, 0–100) です: ") + text;
        if (const auto i = materialNamed(design, f[0])) design.materials[*i].lossDb = loss;
        else design.materials.push_back({f[0], loss});
    }
    for (const std::string& text : a.walls) {
        const std::vector<std::string> f = fieldsOf(text);
        std::array<double, 4> xy{};
        bool ok = f.size() == 5;
        for (size_t i = 0; ok && i < 4; ++i) {
            const auto v = parseDecimal(f[i]);
            ok = v && std::abs(*v) <= 1000;
            if (ok) xy[i] = *v;
        }
        // The material is looked up only when all four coordinates are numbers no larger than 1000
        // in absolute value; either failure gives the same message.
        const auto material = ok ? materialNamed(design, f[4]) : std::nullopt;
        if (!material) return uiText("app", "--wall は X1,Y1,X2,Y2,材質 です: ") + text;
        design.walls.push_back({{xy[0], xy[1]}, {xy[2], xy[3]}, *material});
    }
    for (const std::string& text : a.aps) {
        const std::vector<std::string> f = fieldsOf(text);
        const auto x = f.size() >= 4 ? parseDecimal(f[1]) : std::nullopt;
        const auto y = f.size() >= 4 ? parseDecimal(f[2]) : std::nullopt;
        // A fifth field sets the height; with exactly four fields it is 2.7, and more than five
        // fields fail below.
        const auto height = f.size() == 5 ? parseDecimal(f[4]) : std::optional<double>(2.7);
        PlannedAp ap;
        ap.name = f[0];
        bool ok = x && y && height && std::abs(*x) <= 1000 && std::abs(*y) <= 1000 && *height >= 0 && *height <= 100 &&
                  f.size() <= 5 && !ap.name.empty();
        // The bands field is split at '+', so "2.4G+5G" gives two radios. Each radio takes the
        // first channel listed for its band at 20 MHz for 2.4 GHz or 80 MHz otherwise. Any unknown
        // band fails the whole AP.
        for (size_t start = 0; ok && start <= f[3].size();) {
            const size_t plus = std::min(f[3].find('+', start), f[3].size());
            const Band band = bandFromText(f[3].substr(start, plus - start));
            ok = band != Band::Unknown;
            const std::vector<int32_t> channels = channelsFor(band, band == Band::Ghz2_4 ? 20 : 80);
            if (ok) ap.radios.push_back({band, channels.front(), band == Band::Ghz2_4 ? 20 : 80, 17, 3});
            start = plus + 1;
        }
        if (!ok) return uiText("app", "--ap は 名前,X,Y,帯域 (2.4G+5G+6G)[,高さ] です: ") + text;
        ap.at = {*x, *y};
        ap.heightM = *height;
        design.aps.push_back(std::move(ap));
    }
    return {};
}

// The planned APs of the other floors, as heard on this one.
std::vector<PlacedAp> apsHeardOn(ProjectStore& store, const Floor& floor, const FloorDesign& design,
                                 std::vector<FloorDesign>& others) {
    // The list starts with this floor's own planned APs. others must outlive the result, because
    // each added entry points at an AP inside it; that is why the caller owns it.
    std::vector<PlacedAp> out = ownAps(design);
    const auto& floors = store.project().floors;
    const auto indexOf = [&](int64_t id) {
        return std::find_if(floors.begin(), floors.end(), [&](const Floor& f) { return f.id == id; }) - floors.begin();
    };
    others.clear();
    others.reserve(floors.size());
    std::vector<int> away;
    for (const Floor& f : floors) {
        if (f.id == floor.id) continue;
        DesignRead read = loadDesign(store, f.id);
        if (!read.design) continue;
        others.push_back(std::move(*read.design));
        // The distance is how many positions apart the two floors are in the project's floor list,
        // for example 1 for neighbouring entries.
        away.push_back(static_cast<int>(std::abs(indexOf(f.id) - indexOf(floor.id))));
    }
    for (size_t i = 0; i < others.size(); ++i) {
        // Pointers are taken only after others is fully filled, so growth of the vector cannot
        // move the APs they point at.
        for (const PlannedAp& ap : others[i].aps) out.push_back({&ap, away[i]});
    }
    return out;
}

void printDesign(const FloorDesign& design) {
    std::cout << withArgs(uiText("app", "壁 %1 枚、計画 AP %2 台、距離の指数 %3"),
                          {std::to_string(design.walls.size()), std::to_string(design.aps.size()),
                           decimalText(design.model.exponent, 2)})
              << "\n";
    for (const PlannedAp& ap : design.aps) {
        std::cout << "  " << ap.name << " (" << decimalText(ap.at.xM, 1) << ", " << decimalText(ap.at.yM, 1) << ")";
        for (const PlannedRadio& r : ap.radios)
            std::cout << " " << bandText(r.band) << " ch" << r.ch << "/" << r.widthMhz << "MHz";
        std::cout << "\n";
    }
}

std::string rmseText(const std::optional<double>& v) { return v ? decimalText(*v, 2) + " dB" : "-"; }

// Fits on every other point and judges on the rest, then fits on all.
bool calibrateDesign(const Project& project, int64_t floorId, FloorDesign& design) {
    // Even-indexed points are used for fitting and odd-indexed ones for judging: with 5 points, 3
    // fit and 2 judge.
    const std::vector<const SurveyPoint*> points = mapPoints(project, floorId, {});
    std::vector<const SurveyPoint*> fit, judge;
    for (size_t i = 0; i < points.size(); ++i) (i % 2 == 0 ? fit : judge).push_back(points[i]);
    const auto half = calibrate(design, observationsOf(project, fit, design));
    const auto all = calibrate(design, observationsOf(project, points, design));
    // Both fits must succeed; otherwise nothing is printed, and runPlan exits with 1 without
    // saving.
    if (!half || !all) {
        std::cerr << uiText("app", "nimbrela: 校正には、設置済みの計画 AP が測定された調査点が要ります") << "\n";
        return false;
    }
    // The first line shows the judged points' error under the current design and under the half
    // fit, checking the fit on points it did not see.
    std::cout << withArgs(uiText("app", "校正: 点 %1 で当てはめ、別の点 %2 で検証した信号強度の誤差 (RMSE) %3 → %4"),
                          {std::to_string(fit.size()), std::to_string(judge.size()),
                           rmseText(signalMapRmse(project, judge, design)),
                           rmseText(signalMapRmse(project, judge, half->design))})
              << "\n";
    std::cout << withArgs(uiText("app", "校正: 全 %1 点の測定 %2 件で当てはめ、誤差 %3 → %4"),
                          {std::to_string(points.size()), std::to_string(all->observations),
                           rmseText(all->rmseBeforeDb), rmseText(all->rmseAfterDb)})
              << "\n";
    // Only the fit on all points is kept in the design.
    design = all->design;
    for (const WallMaterial& m : design.materials) {
        std::cout << "  " << uiText("planning", m.name.c_str()) << ": " << decimalText(m.lossDb[0], 1) << " / "
                  << decimalText(m.lossDb[1], 1) << " / " << decimalText(m.lossDb[2], 1) << " dB\n";
    }
    return true;
}

// onlyPredict marks the predicted heatmap command. That command needs --map and a stored design,
// and fails rather than starting an empty one.
int runPlan(const CommandLine& cl, bool onlyPredict) {
    std::string error;
    auto args = readArguments(cl, error);
    if (args) args->onlyPredict = onlyPredict;
    if (args && onlyPredict && !args->map) {
        args.reset();
        error = uiText("app", "予測の --map は signal、secondary、snr、overlap、rate のどれかです");
    }
    if (!args) {
        std::cerr << "nimbrela: " << error << "\n";
        return 2;
    }
    const OpenResult opened = ProjectStore::open(args->project);
    if (!opened.store) {
        std::cerr << "nimbrela: " << opened.error << "\n";
        return 1;
    }
    ProjectStore& store = *opened.store;
    const Floor* found = store.project().floorNamed(args->floor);
    if (!found) {
        std::cerr << uiText("app", "nimbrela: 階がありません: ") << args->floor << "\n";
        return 1;
    }
    const Floor floor = *found;
    DesignRead read = loadDesign(store, floor.id);
    if (!read.error.empty()) {
        std::cerr << "nimbrela: " << read.error << "\n";
        return 1;
    }
    if (!read.design && args->onlyPredict) {
        std::cerr << withArgs(uiText("app", "nimbrela: 階「%1」に計画がありません"), {floor.name}) << "\n";
        return 1;
    }
    FloorDesign design = read.design.value_or(FloorDesign{});
    // A floor without a stored design starts empty and counts as changed, so it is saved even with
    // no edits.
    bool changed = !read.design;
    if (const std::string e = applyEdits(*args, design); !e.empty()) {
        std::cerr << "nimbrela: " << e << "\n";
        return 2;
    }
    changed = changed || args->wallsFromDemo || args->apsFromDemo || !args->materials.empty() ||
              !args->walls.empty() || !args->aps.empty();
    // Neighbours are found from the floor's survey points against the edited design; they feed
    // both the channel plan and the suggestion.
    const std::vector<HeardNeighbour> neighbours =
        neighboursHeard(store.project(), mapPoints(store.project(), floor.id, {}), design);
    // Channels are replanned only when --ap added APs in this run.
    if (!args->aps.empty()) planChannels(design, neighbours);
    // Calibration runs after the edits and the channel plan, so it fits the edited design.
    if (args->calibrate) {
        if (!calibrateDesign(store.project(), floor.id, design)) return 1;
        changed = true;
    }
    const FloorExtent extent = floorExtent(store.project(), floor.id, 8.0);
    if (args->suggest) {
        SuggestionRequest request;
        request.profile = *args->suggest;
        request.targetShare = args->share;
        request.maxAps = args->maxAps;
        request.model = defaultSuggestedAp();
        request.neighbours = neighbours;
        // The suggestion replaces every planned AP. The result is then judged on a copy at 0.25 m
        // cells to print the share of area that meets the profile.
        const Suggestion s = suggestDesign(design, extent.widthM, extent.heightM, request);
        design.aps = s.aps;
        FloorDesign judged = design;
        const RequirementResult r = predictRequirement(judged, ownAps(judged), request.profile,
                                                       PredictionRequest{{}, extent.widthM, extent.heightM, 0.25});
        std::cout << withArgs(uiText("app", "提案 (貪欲法と間引き): AP %1 台で「%2」を満たす面積 %3 % (目標 %4 %)"),
                              {std::to_string(s.aps.size()), request.profile.name,
                               decimalText(100 * r.passShare(), 1), decimalText(100 * args->share, 0)})
                  << "\n";
        if (!s.met) std::cout << uiText("app", "提案: 目標に届きません。--max-aps を増やしてください") << "\n";
        changed = true;
    }
    // The design is saved before the map is written, so a failed map write still leaves the edits
    // in the project.
    if (changed) {
        if (Status s = saveDesign(store, floor.id, design); !s.ok()) {
            std::cerr << "nimbrela: " << s.error << "\n";
            return 1;
        }
    }
    printDesign(design);
    if (args->map) {
        std::vector<FloorDesign> others;
        // others holds the other floors' designs that aps points into, so it must live until
        // predictMap is done.
        const std::vector<PlacedAp> aps = apsHeardOn(store, floor, design, others);
        PredictionRequest request;
        request.options.kind = *args->map;
        request.widthM = extent.widthM;
        request.heightM = extent.heightM;
        request.cellM = args->cellM;
        const MapGrid grid = predictMap(design, aps, request);
        Status written;
        // The output's suffix picks CSV or PNG; readArguments has already checked that it ends
        // with one of them.
        if (endsWith(args->out, ".csv")) {
            written = writeTextFile(args->out, predictionCsv(grid));
        } else {
            PictureOptions picture;
            picture.scale = defaultScale(*args->map);
            written = writePng(args->out, predictionPicture(floor, design, grid, *args->map, picture));
        }
        if (!written.ok()) {
            std::cerr << "nimbrela: " << written.error << "\n";
            return 1;
        }
        // This report goes to standard error, while the design printed above went to standard
        // output.
        std::cerr << withArgs(uiText("app", "nimbrela: %1 の予測地図 (計画 AP %2 台) を書きました: %3"),
                              {mapKindName(*args->map), std::to_string(aps.size()), args->out})
                  << "\n";
    }
    return 0;
}

}  // namespace

int runPlanCommand(const CommandLine& cl) { return runPlan(cl, false); }

// Only an exact "--predicted" argument counts; "--predicted=x" does not.
bool predictedMapRequested(const CommandLine& cl) {
    return std::find(cl.extra.begin(), cl.extra.end(), "--predicted") != cl.extra.end();
}

// --predicted is removed because readArguments' OwnOptions would reject it as unknown.
int runPredictedMapCommand(const CommandLine& cl) {
    CommandLine plan = cl;
    plan.extra.clear();
    for (const std::string& arg : cl.extra) {
        if (arg != "--predicted") plan.extra.push_back(arg);
    }
    return runPlan(plan, true);
}

}  // namespace nimbrela
