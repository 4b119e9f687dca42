/*
 * Parses the program's arguments into a CommandLine, checked against two tables. optionTable holds
 * every option with its value placeholder and description. commandTable holds which of those
 * options each command accepts, and the window is the row with an empty name. parseCommandLine
 * first moves a leading `--lang` behind the command, then takes the command name. For each
 * argument it checks that the option is known and that the command accepts it. It then validates
 * the shared options into CommandLine fields and passes the options of one command through `extra`
 * for that command to read. The usage and help texts are built from the same tables.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/ApSort.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// The whole text must be a number. An empty string, trailing characters as in "12x", or a value
// beyond int64 makes it fail.
bool parseInt(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Switches of one command, which it reads itself from `extra`.
bool isOwnSwitch(std::string_view name) {
    // These take no value; the parser puts only their name in `extra`.
    return name == "--walls-from-demo" || name == "--aps-from-demo" || name == "--calibrate" || name == "--predicted" ||
           name == "--redact";
}

// "capture:" and "monitor:" are 8 characters, so `size() > 8` demands a non-empty file or
// interface name; "capture:" alone is rejected.
bool parseSource(const std::string& text, SourceSpec& source) {
    source.explicitlyChosen = true;
    if (text == "nl80211") {
        source.kind = SourceSpec::Kind::Nl80211;
    } else if (text == "demo") {
        source.kind = SourceSpec::Kind::Demo;
    } else if (text.rfind("capture:", 0) == 0 && text.size() > 8) {
        source.kind = SourceSpec::Kind::Capture;
        source.captureFile = text.substr(8);
    } else if (text.rfind("monitor:", 0) == 0 && text.size() > 8) {
        source.kind = SourceSpec::Kind::Monitor;
        source.monitorInterface = text.substr(8);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Every option, in the order the help lists them.
const std::vector<OptionInfo>& optionTable() {
    // The table is built once, on the first call, so the uiText descriptions keep the language in
    // force at that moment.
    static const std::vector<OptionInfo> options = {
        {"--source", "nl80211|demo|capture:FILE", uiText("app", "電波の取得元 (既定: nl80211)")},
        {"--data-dir", "DIR", uiText("app", "設定とログの置き場所")},
        {"--seed", "N", uiText("app", "デモ環境の乱数の種 (既定: 1)")},
        {"--replay-speed", "X", uiText("app", "キャプチャ再生の速さ (倍, 既定: 1)")},
        {"--format", "csv|json|table|prometheus", uiText("app", "出力形式 (既定: table)")},
        {"--count", "N", uiText("app", "スキャン回数 (既定: 1, 0 = 尽きるまで)")},
        {"--interval", "MS", uiText("app", "間隔 (ミリ秒, 既定: 1000, 0 = 待たない)")},
        {"--sort", "KEY", uiText("app", "並べ替えのキー (JSON のキー名)")},
        {"--reverse", "", uiText("app", "並べ替えを逆順にする")},
        {"--follow", "", uiText("app", "新しい結果の通知ですぐ出力する")},
        {"--polls", "N", uiText("app", "問い合わせの回数 (既定: 0 = 止めるまで)")},
        {"--listen", "ADDR:PORT", uiText("app", "待ち受けるアドレス (既定: 127.0.0.1:9877)")},
        {"--name", "SENSOR", uiText("app", "測定値の sensor ラベル (既定: ホスト名)")},
        {"--stale-scans", "N", uiText("app", "聞こえない BSS を外すスキャン数 (既定: 6)")},
        {"--max-bss", "N", uiText("app", "出す BSS の上限 (既定: 4096)")},
        {"--floor", "NAME", uiText("app", "階の名前")},
        {"--at", "X,Y", uiText("app", "測る場所 (メートル、何度でも)")},
        {"--plan", "FILE|demo", uiText("app", "階がまだないとき、その図面")},
        {"--scale", "M_PER_PX", uiText("app", "図面の縮尺 (1 ピクセルあたりのメートル)")},
        {"--scans", "N", uiText("app", "1 点あたりのスキャン回数 (既定: 2)")},
        {"--export", "csv|kml|geojson|wigle", uiText("app", "全測定値を CSV で標準出力へ書く")},
        {"--iperf", "HOST[:PORT]", uiText("app", "各点でこの iperf3 サーバと速度を測る")},
        {"--tests", "down,up,udp,latency", uiText("app", "測る項目 (既定: すべて)")},
        {"--seconds", "N", uiText("app", "iperf の各測定の秒数 (既定: 5)")},
        {"--require", "PROFILE:MAP<=N", uiText("app", "要件の速度・遅延の条件を変える")},
        {"--map", "KIND", uiText("app", "地図の種類 (signal、rate、tcp-down など)")},
        {"--band", "2.4G|5G|6G", uiText("app", "この帯域の AP だけ")},
        {"--ssid", "SSID", uiText("app", "この SSID の AP だけ")},
        {"--bssid", "BSSID", uiText("app", "この BSSID だけ")},
        {"--exclude", "ID,...", uiText("app", "地図から外す点の番号")},
        {"--out", "FILE", uiText("app", "書くファイル (.png、.csv、.pdf)")},
        {"--cell", "M", uiText("app", "格子の間隔 (m, 既定: CSV 0.25、PNG 0.05)")},
        {"--estimator", "model|idw|nearest", uiText("app", "点の間の推定 (既定: model)")},
        {"--reach", "M", uiText("app", "点からこれより遠い所は不明 (m, 既定: 8)")},
        {"--range", "LOW,HIGH", uiText("app", "色の範囲 (既定: 地図ごと)")},
        {"--walls-from-demo", "", uiText("app", "デモのオフィスの壁を使う")},
        {"--aps-from-demo", "", uiText("app", "デモのオフィスの AP を計画 AP にする")},
        {"--wall", "X1,Y1,X2,Y2,MATERIAL", uiText("app", "壁を足す (材質は concrete、glass など)")},
        {"--ap", "NAME,X,Y,BANDS[,HEIGHT]", uiText("app", "計画 AP を足す (帯域は 2.4G+5G+6G)")},
        {"--material", "NAME,L24,L5,L6", uiText("app", "材質の損失 (dB) を決める")},
        {"--calibrate", "", uiText("app", "階の調査に合わせてモデルを校正する")},
        {"--suggest", "voice|data", uiText("app", "要件を満たす AP とチャネルを提案する")},
        {"--max-aps", "N", uiText("app", "提案する AP の上限 (既定: 32)")},
        {"--share", "PERCENT", uiText("app", "要件を満たす面積の目標 (%, 既定: 95)")},
        {"--predicted", "", uiText("app", "測定でなく、階の計画から予測した地図を書く")},
        {"--lang", "ja|en", uiText("app", "表示の言語 (既定: 設定、なければ ja)")},
        {"--channels", "all|1,6,11|CH", uiText("app", "monitor:IFACE のチャネル (既定: all)")},
        {"--dwell", "MS", uiText("app", "1 チャネルの滞在 (ミリ秒, 既定: 200)")},
        {"--help", "", uiText("app", "この説明を表示する")},
        {"--ap-names", "FILE.csv", uiText("app", "AP の名前の表 (BSSID,名前) を取り込む")},
        {"--export-ap-names", "FILE.csv", uiText("app", "AP の名前の表を CSV に書く")},
        {"--version", "", uiText("app", "版を表示する")},
        {"--outdoor", "NAME", uiText("app", "屋外エリアの名前 (GPS の位置で記録)")},
        {"--gps", "[HOST:PORT]", uiText("app", "gpsd の場所 (既定: localhost:2947)")},
        {"--duration", "S", uiText("app", "記録する秒数")},
        {"--max-error", "M", uiText("app", "測位の誤差の上限 (m, 既定: 25)")},
        {"--origin", "LAT,LON", uiText("app", "新しい屋外エリアの原点 (既定: 最初の測位)")},
        {"--size", "M", uiText("app", "新しい屋外エリアの一辺 (m, 既定: 1000)")},
        {"--redact", "", uiText("app", "BSSID を塩付きハッシュにする")},
        {"--salt", "TEXT", uiText("app", "--redact の塩 (既定: 書き出しごとの乱数)")},
        {"--georef", "PX,PY,LAT,LON", uiText("app", "屋外の図面の既知の点 (2 回)")},
    };
    return options;
}

// Every command with the options it takes. A new command gets a row here (and
// a section in doc/nimbrela.1); a new option a row above and a name here.
const std::vector<CommandInfo>& commandTable() {
    // The lambda runs once, when the static is first initialised.
    static const std::vector<CommandInfo> commands = [] {
        const std::vector<CommandOption> source = {"--source", "--data-dir", "--seed", "--replay-speed",
                                                   "--channels", "--dwell"};
        // The shared source options are put in front of a command's own options, so its help lists
        // them first.
        const auto with = [&source](std::vector<CommandOption> own) {
            own.insert(own.begin(), source.begin(), source.end());
            return own;
        };
        // A row's options are either a bare name, or a name with a description that replaces the
        // general one in this command's help.
        return std::vector<CommandInfo>{
            {"", uiText("app", "スキャン窓を開く"), source},
            {"scan", uiText("app", "窓なしでスキャンし、結果を標準出力へ書く"),
             with({"--format",
                   "--count",
                   "--interval",
                   "--sort",
                   "--reverse",
                   "--follow",
                   {"--name", uiText("app", "prometheus 形式の sensor ラベル")},
                   "--stale-scans",
                   "--max-bss"})},
            {"roam", uiText("app", "窓なしで接続を追跡し、ローミングCSVを標準出力へ書く"),
             with({"--polls", "--interval"})},
            {"report", uiText("app", "1回スキャンし、診断レポートを標準出力へ書く"), source},
            {"adapter", uiText("app", "アダプタ詳細情報を標準出力へ書く"), source},
            {"link", uiText("app", "現在の接続とフレーム数を標準出力へ書く"), source},
            {"serve", uiText("app", "スキャンを続け、Prometheus 用の測定値を HTTP (/metrics) で出す"),
             with({"--listen",
                   "--name",
                   {"--interval", uiText("app", "スキャンの間隔 (ミリ秒, 既定: 10000)")},
                   "--stale-scans",
                   "--max-bss"})},
            {"survey", uiText("app", "窓なしでサイト調査の点を記録し、測定値を書き出す"),
             with({"--floor",
                   "--at",
                   "--plan",
                   "--scale",
                   "--scans",
                   {"--interval", uiText("app", "要求から読むまで (ミリ秒, 既定: 1000)")},
                   {"--export", uiText("app", "書き出す形式 (kml 等は屋外エリア)")},
                   "--outdoor",
                   "--gps",
                   "--duration",
                   "--max-error",
                   "--origin",
                   "--size",
                   {"--out", uiText("app", "書き出すファイル (既定: 標準出力)")},
                   "--redact",
                   "--salt",
                   "--georef",
                   "--ap-names",
                   "--export-ap-names",
                   "--iperf",
                   "--tests",
                   "--seconds",
                   "--require"}),
             "PROJECT"},
            {"heatmap",
             uiText("app", "調査の地図を PNG、CSV か PDF に書く"),
             {"--floor", "--map", "--band", "--ssid", "--bssid", "--exclude", "--out", "--cell", "--estimator", "--reach",
              "--range", "--predicted"},
             "PROJECT"},
            {"plan",
             uiText("app", "階の計画: 壁と計画 AP、校正、提案、予測地図"),
             {"--floor", "--walls-from-demo", "--aps-from-demo", "--wall", "--ap", "--material", "--calibrate",
              "--suggest", "--max-aps", "--share", "--map", "--out", "--cell"},
             "PROJECT"},
            {"clients", uiText("app", "全フレームから AP ごとのクライアントと通信時間を書く"),
             with({{"--format", uiText("app", "出力形式 csv|json|table (既定: table)")},
                   {"--count", uiText("app", "報告の回数 (既定: 1, 0 = 止めるまで)")},
                   {"--interval", uiText("app", "報告の間隔 (ミリ秒, 既定: 10000)")}})},
        };
    }();
    return commands;
}

// The empty name finds the window's row; an unknown name gives null.
const CommandInfo* findCommand(std::string_view name) {
    for (const CommandInfo& command : commandTable()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

namespace {

const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& option : optionTable()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

bool takesOption(const CommandInfo& command, std::string_view name) {
    for (const CommandOption& option : command.options) {
        if (option.name == name) return true;
    }
    return false;
}

// What a message calls a command: its name, or the windows.
std::string commandTitle(std::string_view command) {
    // The name gets a blank on each side so it can stand inside the message text.
    return command.empty() ? std::string(uiText("app", "スキャン窓")) : " " + std::string(command) + " ";
}

// "  --name VALUE   description" lines, the descriptions in one column for
// every help text.
std::string optionLines(const std::vector<CommandOption>& taken) {
    // The width is taken over all options, not just the ones being listed, so every help text puts
    // its descriptions in the same column.
    size_t width = 0;
    for (const OptionInfo& option : optionTable())
        width = std::max(width, option.name.size() + 1 + option.value.size());
    std::string text;
    for (const CommandOption& own : taken) {
        const OptionInfo* option = findOption(own.name);
        // A name that optionTable lacks is skipped rather than printed without a description.
        if (!option) continue;
        std::string left(option->name);
        if (!option->value.empty()) left += " " + std::string(option->value);
        const std::string_view description = own.description.empty() ? option->description : own.description;
        // `left` is never longer than `width`, because `width` is the maximum over every option,
        // so the count of blanks cannot wrap around. For `left` 10 wide and `width` 28, 20 blanks
        // follow.
        text += "  " + left + std::string(width + 2 - left.size(), ' ') + std::string(description) + "\n";
    }
    return text;
}

// Every help text ends with these three, although the tables do not list them for any command.
std::vector<CommandOption> withHelpAndVersion(std::vector<CommandOption> options) {
    options.push_back("--lang");
    options.push_back("--help");
    options.push_back("--version");
    return options;
}

}  // namespace

std::string usageText() {
    std::string text = uiText("app",
                              "使い方: nimbrela [コマンド] [オプション]\n"
                              "Wi-Fi のアクセスポイントを調べる。コマンドなしでスキャン窓を開く。\n"
                              "\n"
                              "コマンド:\n");
    size_t width = 0;
    // The window's empty name takes part but never widens the column.
    for (const CommandInfo& command : commandTable()) width = std::max(width, command.name.size());
    for (const CommandInfo& command : commandTable()) {
        if (command.name.empty()) continue;
        text += "  " + std::string(command.name) + std::string(width + 2 - command.name.size(), ' ') +
                std::string(command.summary) + "\n";
    }
    text += uiText("app", "\nスキャン窓のオプション:\n");
    // findCommand("") always finds the row with the empty name, so the dereference has a row to
    // point at.
    text += optionLines(withHelpAndVersion(findCommand("")->options));
    text += uiText("app", "\n各コマンドのオプションは nimbrela コマンド --help で表示します。\n");
    return text;
}

std::string commandHelpText(std::string_view name) {
    const CommandInfo* command = findCommand(name);
    // An unknown name, or the window's empty one, falls back to the general usage text.
    if (!command || command->name.empty()) return usageText();
    const std::string operands = command->operands.empty() ? std::string() : " " + std::string(command->operands);
    return withArgs(uiText("app", "使い方: nimbrela %1%2 [オプション]"), {command->name, operands}) + "\n" +
           std::string(command->summary) + uiText("app", "\n\nオプション:\n") +
           optionLines(withHelpAndVersion(command->options));
}

std::string versionText() { return std::string("nimbrela ") + NIMBRELA_VERSION + "\n"; }

std::string helpHint(std::string_view command) {
    const CommandInfo* known = findCommand(command);
    // For an unknown command the hint points at the general help, not at a help that does not
    // exist.
    const std::string program = known && !command.empty() ? "nimbrela " + std::string(command) : "nimbrela";
    return withArgs(uiText("app", "使い方は %1 --help で表示します。"), {program}) + "\n";
}

namespace {

// "--lang en scan …" means "scan --lang en …": the language may stand before
// the command, as it does for the windows.
std::vector<std::string> withLanguageAfterCommand(const std::vector<std::string>& args) {
    size_t optionEnd = 0;
    // With `--lang en scan …`, `optionEnd` is 2; with `--lang=en scan …` it is 1. The size checks
    // make sure an argument follows the option.
    if (!args.empty() && args[0] == "--lang" && args.size() > 2) optionEnd = 2;
    else if (!args.empty() && args[0].rfind("--lang=", 0) == 0 && args.size() > 1) optionEnd = 1;
    // The next argument must look like a command, not an option; otherwise the arguments stay as
    // given.
    if (optionEnd == 0 || args[optionEnd].empty() || args[optionEnd][0] == '-') return args;
    std::vector<std::string> moved{args[optionEnd]};
    // `{"--lang","en","scan","--count","3"}` becomes `{"scan","--lang","en","--count","3"}`.
    moved.insert(moved.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(optionEnd));
    moved.insert(moved.end(), args.begin() + static_cast<std::ptrdiff_t>(optionEnd) + 1, args.end());
    return moved;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& givenArgs) {
    const std::vector<std::string> args = withLanguageAfterCommand(givenArgs);
    ParseResult result;
    CommandLine cl;
    size_t i = 0;
    // A first argument not starting with '-' is the command; without one the command is empty,
    // which is the window.
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') cl.command = args[i++];
    result.command = cl.command;
    // On failure only `error` is set; `commandLine` keeps its default.
    const auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    const CommandInfo* command = findCommand(cl.command);
    if (!command) return fail(uiText("app", "不明なコマンドです: ") + cl.command);
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Only arguments starting with "--" are split at the first '='. `--name=` gives an empty
        // value, which the checks below can reject.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // The next argument, unless it is the next option ("--source --count 3").
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            // Only "--" marks the next option, so a value with a single leading dash, such as
            // "-5", is still taken as a value.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) return args[++i];
            return std::nullopt;
        };
        // Help and version end parsing at once. Later arguments are not checked, and only what was
        // read so far is returned.
        if (name == "--help" || name == "-h" || name == "--version") {
            result.helpRequested = name != "--version";
            result.versionRequested = name == "--version";
            result.commandLine = cl;
            return result;
        }
        // `--lang` is accepted for every command without looking in the command's table, after its
        // value is checked.
        if (name == "--lang") {  // every command takes it; main has chosen the language already
            const auto v = takeValue();
            if (!v || !uiLanguageFromCode(*v)) return fail(uiText("app", "--lang は ja か en です: ") + v.value_or(""));
            cl.language = *v;
            continue;
        }
        // An argument naming no known option falls through to the operand handling below.
        if (findOption(name)) {
            if (!takesOption(*command, name)) {
                return fail(
                    withArgs(uiText("app", "オプション %1 は%2では使えません"), {name, commandTitle(cl.command)}));
            }
            if (name == "--reverse" || name == "--follow") {  // switches: they take no value
                if (value) return fail(withArgs(uiText("app", "%1 は値を取りません"), {name}));
                (name == "--reverse" ? cl.reverse : cl.follow) = true;
                continue;
            }
            // A switch one command reads itself; --gps may go without its value.
            const bool bareGps = name == "--gps" && !value && (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0);
            if (isOwnSwitch(name) || bareGps) {
                if (value) return fail(withArgs(uiText("app", "%1 は値を取りません"), {name}));
                cl.extra.push_back(name);
                continue;
            }
            const auto v = takeValue();
            if (!v) return fail(withArgs(uiText("app", "オプション %1 に値がありません"), {name}));
            // One number is reused by every numeric check below.
            int64_t number = 0;
            if (name == "--source") {
                if (!parseSource(*v, cl.source)) return fail(uiText("app", "不明な取得元です: ") + *v);
            } else if (name == "--channels") {
                // Besides "all" and "1,6,11", any single channel number from 1 to 199 is accepted.
                if (*v != "all" && *v != "1,6,11" && !(parseInt(*v, number) && number > 0 && number < 200))
                    return fail(uiText("app", "--channels は all、1,6,11 かチャネル番号です: ") + *v);
                cl.source.channelPlan = *v;
            } else if (name == "--dwell") {
                if (!parseInt(*v, number) || number < 20 || number > 10000)
                    return fail(uiText("app", "--dwell は 20 から 10000 のミリ秒です: ") + *v);
                cl.source.dwellMs = static_cast<int>(number);
            } else if (name == "--data-dir") {
                if (v->empty()) return fail(uiText("app", "--data-dir にフォルダを指定してください"));
                cl.dataDir = *v;
            } else if (name == "--seed") {
                if (!parseInt(*v, number) || number < 0)
                    return fail(uiText("app", "--seed は 0 以上の整数です: ") + *v);
                cl.seed = static_cast<uint64_t>(number);
            } else if (name == "--replay-speed") {
                try {
                    size_t used = 0;
                    cl.replaySpeed = std::stod(*v, &used);
                    // `used` rejects a partial parse such as "2x". The negated `> 0` rejects 0,
                    // negative values and NaN. stod's own throws for text that is no number, or is
                    // out of range, are caught as well.
                    if (used != v->size() || !(cl.replaySpeed > 0)) throw std::invalid_argument(*v);
                } catch (const std::exception&) {
                    return fail(uiText("app", "--replay-speed は正の数です: ") + *v);
                }
            } else if (name == "--format") {
                if (*v != "csv" && *v != "json" && *v != "table" && *v != "prometheus") {
                    return fail(uiText("app", "不明な出力形式です: ") + *v);
                }
                cl.format = *v;
            } else if (name == "--sort") {
                if (!isApSortKey(*v)) return fail(uiText("app", "不明な並べ替えのキーです: ") + *v);
                cl.sortKey = *v;
            } else if (name == "--count") {
                // The upper bound keeps the value within int before the cast.
                if (!parseInt(*v, number) || number < 0 || number > 1000000000)
                    return fail(uiText("app", "--count は 0 以上の整数です: ") + *v);
                cl.count = static_cast<int>(number);
            } else if (name == "--interval") {
                if (!parseInt(*v, number) || number < 0 || number > 3600000)
                    return fail(uiText("app", "--interval は 0 以上のミリ秒です: ") + *v);
                cl.intervalMs = static_cast<int>(number);
            } else if (name == "--polls") {
                if (!parseInt(*v, number) || number < 0 || number > 1000000000)
                    return fail(uiText("app", "--polls は 0 以上の整数です: ") + *v);
                cl.polls = static_cast<int>(number);
            } else if (name == "--listen") {
                const std::optional<ListenAddress> address = parseListenAddress(*v);
                if (!address) return fail(uiText("app", "--listen は 127.0.0.1:9877 や [::1]:9877 の形です: ") + *v);
                cl.listen = *address;
            } else if (name == "--name") {
                if (v->empty()) return fail(uiText("app", "--name にセンサー名を指定してください"));
                cl.sensorName = *v;
            } else if (name == "--stale-scans") {
                if (!parseInt(*v, number) || number < 1 || number > 1000000)
                    return fail(uiText("app", "--stale-scans は 1 以上の整数です: ") + *v);
                cl.staleScans = static_cast<int>(number);
            } else if (name == "--max-bss") {
                if (!parseInt(*v, number) || number < 0 || number > 1000000)
                    return fail(uiText("app", "--max-bss は 0 以上の整数です: ") + *v);
                cl.maxBss = static_cast<int>(number);
            } else {
                // An option of one command only: the command reads its value itself.
                cl.extra.push_back(name);
                cl.extra.push_back(*v);
            }
            continue;
        }
        // Any other "--" argument is left in `extra` for the command to read or reject. A bare
        // argument is kept only if the command takes operands.
        if (arg.rfind("--", 0) == 0 || !command->operands.empty()) {
            // Subcommands with options or operands of their own read them from `extra`.
            cl.extra.push_back(arg);
            continue;
        }
        return fail(uiText("app", "不明な引数です: ") + arg);
    }
    // `cl` is copied into the result only after every argument was accepted.
    result.commandLine = cl;
    return result;
}

}  // namespace nimbrela
