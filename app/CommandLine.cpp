#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace nimbrela {

namespace {

bool parseInt(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseSource(const std::string& text, SourceSpec& source) {
    source.explicitlyChosen = true;
    if (text == "nl80211") {
        source.kind = SourceSpec::Kind::Nl80211;
    } else if (text == "demo") {
        source.kind = SourceSpec::Kind::Demo;
    } else if (text.rfind("capture:", 0) == 0 && text.size() > 8) {
        source.kind = SourceSpec::Kind::Capture;
        source.captureFile = text.substr(8);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string usageText() {
    return "使い方: nimbrela [コマンド] [オプション]\n"
           "\n"
           "コマンド:\n"
           "  (なし)            スキャン窓を開く\n"
           "  scan              窓なしでスキャンし、結果を標準出力へ書く\n"
           "  roam              窓なしで接続を追跡し、ローミングCSVを標準出力へ書く\n"
           "  report            1回スキャンし、診断レポートを標準出力へ書く\n"
           "  adapter           アダプタ詳細情報を標準出力へ書く\n"
           "  link              現在の接続とフレーム数を標準出力へ書く\n"
           "  serve             スキャンを続け、Prometheus 用の測定値を HTTP (/metrics) で出す\n"
           "\n"
           "オプション:\n"
           "  --source nl80211|demo|capture:FILE   電波の取得元 (既定: nl80211)\n"
           "  --data-dir DIR                       設定とログの置き場所\n"
           "  --seed N                             デモ環境の乱数の種\n"
           "  --replay-speed X                     キャプチャ再生の速さ (倍)\n"
           "  --format csv|json|table|prometheus   scan の出力形式 (既定: table)\n"
           "  --count N                            scan の回数 (0 = 取得元が尽きるまで)\n"
           "  --interval MS                        scan と roam (既定: 1000)、serve (既定: 10000) の間隔 (ミリ秒)\n"
           "  --polls N                            roam の問い合わせ回数 (0 = 止めるまで)\n"
           "  --listen ADDR:PORT                   serve の待ち受け先 (既定: 127.0.0.1:9877)\n"
           "  --name SENSOR                        serve の sensor ラベル (既定: ホスト名)\n"
           "  --stale-scans N                      serve: 聞こえなくなった BSS をこの回数のスキャンで外す (既定: 6)\n"
           "  --max-bss N                          serve: 出す BSS の上限 (既定: 4096)\n"
           "  --help                               この説明\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine cl;
    size_t i = 0;
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') cl.command = args[i++];
    const auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (name == "--help" || name == "-h") {
            result.helpRequested = true;
            result.commandLine = cl;
            return result;
        }
        if (name == "--source" || name == "--data-dir" || name == "--seed" || name == "--replay-speed" ||
            name == "--format" || name == "--count" || name == "--interval" || name == "--polls" ||
            name == "--listen" || name == "--name" || name == "--stale-scans" || name == "--max-bss") {
            const auto v = takeValue();
            if (!v) return fail("オプション " + name + " に値がありません");
            int64_t number = 0;
            if (name == "--source") {
                if (!parseSource(*v, cl.source)) return fail("不明な取得元です: " + *v);
            } else if (name == "--data-dir") {
                if (v->empty()) return fail("--data-dir にフォルダを指定してください");
                cl.dataDir = *v;
            } else if (name == "--seed") {
                if (!parseInt(*v, number) || number < 0) return fail("--seed は 0 以上の整数です: " + *v);
                cl.seed = static_cast<uint64_t>(number);
            } else if (name == "--replay-speed") {
                try {
                    size_t used = 0;
                    cl.replaySpeed = std::stod(*v, &used);
                    if (used != v->size() || !(cl.replaySpeed > 0)) throw std::invalid_argument(*v);
                } catch (const std::exception&) {
                    return fail("--replay-speed は正の数です: " + *v);
                }
            } else if (name == "--format") {
                if (*v != "csv" && *v != "json" && *v != "table" && *v != "prometheus") {
                    return fail("不明な出力形式です: " + *v);
                }
                cl.format = *v;
            } else if (name == "--count") {
                if (!parseInt(*v, number) || number < 0 || number > 1000000000) return fail("--count は 0 以上の整数です: " + *v);
                cl.count = static_cast<int>(number);
            } else if (name == "--interval") {
                if (!parseInt(*v, number) || number < 0 || number > 3600000) return fail("--interval は 0 以上のミリ秒です: " + *v);
                cl.intervalMs = static_cast<int>(number);
            } else if (name == "--polls") {
                if (!parseInt(*v, number) || number < 0 || number > 1000000000) return fail("--polls は 0 以上の整数です: " + *v);
                cl.polls = static_cast<int>(number);
            } else if (name == "--listen") {
                const std::optional<ListenAddress> address = parseListenAddress(*v);
                if (!address) return fail("--listen は 127.0.0.1:9877 や [::1]:9877 の形です: " + *v);
                cl.listen = *address;
            } else if (name == "--name") {
                if (v->empty()) return fail("--name にセンサー名を指定してください");
                cl.sensorName = *v;
            } else if (name == "--stale-scans") {
                if (!parseInt(*v, number) || number < 1 || number > 1000000) return fail("--stale-scans は 1 以上の整数です: " + *v);
                cl.staleScans = static_cast<int>(number);
            } else if (name == "--max-bss") {
                if (!parseInt(*v, number) || number < 0 || number > 1000000) return fail("--max-bss は 0 以上の整数です: " + *v);
                cl.maxBss = static_cast<int>(number);
            }
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            // Subcommands with options of their own read them from `extra`.
            cl.extra.push_back(arg);
            continue;
        }
        return fail("不明な引数です: " + arg);
    }
    result.commandLine = cl;
    return result;
}

}  // namespace nimbrela
