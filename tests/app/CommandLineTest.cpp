/*
 * Checks the command line at three levels: `parseCommandLine` on argument vectors, the command and
 * option tables against each command's help text, the usage text and the manual page, and the
 * built headless program together with the bash completion script. The parser tests feed a vector
 * and inspect either the `CommandLine` it yields or the error text when it yields none. The table
 * test builds one argument vector per command and option from `kSampleValues`, so adding an option
 * to the table needs a sample value here. The program tests start real processes in a scratch
 * directory and compare their stdout, stderr and exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessScan.h"
#include "support/ProgramRun.h"

namespace nimbrela {
namespace {

using testing::builtProgram;
using testing::readWholeFile;
using testing::runProgram;
using testing::ScratchDir;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

TEST(CommandLine, ReadsTheOptionsOfEachCommand) {
    // Returns a default `CommandLine` on failure so the checks below report mismatches instead of
    // dereferencing an empty optional.
    const auto parse = [](std::vector<std::string> args) {
        const ParseResult parsed = parseCommandLine(args);
        EXPECT_TRUE(parsed.commandLine) << parsed.error;
        return parsed.commandLine.value_or(CommandLine{});
    };
    // No command word means the window program's options, hence the empty command; `--name=value`
    // and `--name value` are both accepted.
    const CommandLine windows = parse({"--source", "capture:office.pcapng", "--replay-speed=2.5", "--seed", "7"});
    EXPECT_EQ(windows.command, "");
    EXPECT_EQ(windows.source.kind, SourceSpec::Kind::Capture);
    EXPECT_EQ(windows.source.captureFile, "office.pcapng");
    EXPECT_EQ(windows.replaySpeed, 2.5);
    EXPECT_EQ(windows.seed, 7u);

    const CommandLine scan = parse({"scan", "--format=json", "--count", "3", "--interval", "0", "--data-dir", "d"});
    EXPECT_EQ(scan.format, "json");
    EXPECT_EQ(scan.count, 3);
    EXPECT_EQ(scan.intervalMs, 0);
    EXPECT_EQ(scan.dataDir, "d");
    EXPECT_EQ(scan.sortKey, "");
    EXPECT_FALSE(scan.reverse);

    const CommandLine sorted = parse({"scan", "--sort", "ssid", "--reverse", "--count", "2"});
    EXPECT_EQ(sorted.sortKey, "ssid");
    EXPECT_TRUE(sorted.reverse);
    EXPECT_EQ(sorted.count, 2) << "--reverse takes no value, so the next option is read";
    EXPECT_FALSE(sorted.follow);
    EXPECT_TRUE(parse({"scan", "--follow", "--count", "0"}).follow);

    // The language may stand before the command; before the windows' options it stays theirs.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--lang", "en", "scan", "--count", "1"},
                                                 std::vector<std::string>{"--lang=en", "scan", "--count", "1"}}) {
        const CommandLine early = parse(args);
        EXPECT_EQ(early.command, "scan");
        EXPECT_EQ(early.language, "en");
        EXPECT_EQ(early.count, 1);
    }
    const CommandLine windowsInEnglish = parse({"--lang", "en", "--seed", "3"});
    EXPECT_EQ(windowsInEnglish.command, "");
    EXPECT_EQ(windowsInEnglish.seed, 3u);

    // Options no table knows are left to the command, which refuses them.
    EXPECT_EQ(parse({"report", "--verbose"}).extra, std::vector<std::string>{"--verbose"});
}

TEST(CommandLine, WrongLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"frobnicate"}, "不明なコマンドです: frobnicate"},
        {{"frobnicate", "--help"}, "frobnicate"},
        {{"report", "--count", "3"}, "オプション --count は report では使えません"},
        {{"--format", "csv"}, "オプション --format はスキャン窓では使えません"},
        {{"scan", "--count"}, "--count に値がありません"},
        {{"scan", "--source", "--count", "3"}, "--source に値がありません"},
        {{"scan", "stray"}, "不明な引数です: stray"},
        {{"scan", "--source", "wifi"}, "wifi"},
        {{"--seed", "-1"}, "--seed"},
        {{"--replay-speed", "0"}, "--replay-speed"},
        {{"scan", "--sort", "SSID"}, "不明な並べ替えのキーです: SSID"},
        {{"scan", "--reverse=1"}, "--reverse は値を取りません"},
        {{"scan", "--follow=yes"}, "--follow は値を取りません"},
        {{"report", "--reverse"}, "オプション --reverse は report では使えません"},
    };
    // Each line must fail and the error must contain the expected text; some cases check only that
    // the bad word or option is named.
    for (const Case& c : cases) {
        const ParseResult parsed = parseCommandLine(c.args);
        EXPECT_FALSE(parsed.commandLine) << c.args.front();
        EXPECT_TRUE(contains(parsed.error, c.message)) << parsed.error;
    }
    // Even a refused line reports the command word it saw.
    EXPECT_EQ(parseCommandLine({"frobnicate"}).command, "frobnicate");
}

TEST(CommandLine, HelpAndVersionStopTheLineWhereTheyStand) {
    // Parsing stops at `--help`: the unknown option before it and the bad count after it do not
    // stop the parse from succeeding with help requested.
    const ParseResult help = parseCommandLine({"scan", "--bogus", "--help", "--count", "x"});
    ASSERT_TRUE(help.commandLine);
    EXPECT_TRUE(help.helpRequested);
    EXPECT_EQ(help.command, "scan");
    const ParseResult version = parseCommandLine({"roam", "--version"});
    ASSERT_TRUE(version.commandLine);
    EXPECT_TRUE(version.versionRequested);
    EXPECT_FALSE(version.helpRequested);
}

// A value each option accepts, to try every option on every command.
const std::map<std::string_view, std::string> kSampleValues = {
    {"--source", "demo"},
    {"--data-dir", "/tmp/survey"},
    {"--seed", "3"},
    {"--replay-speed", "2"},
    {"--channels", "1,6,11"},
    {"--dwell", "100"},
    {"--format", "csv"},
    {"--count", "2"},
    {"--interval", "0"},
    {"--polls", "1"},
    {"--listen", "[::1]:9877"},
    {"--name", "floor-2"},
    {"--stale-scans", "3"},
    {"--max-bss", "100"},
    {"--floor", "3F"},
    {"--at", "12.5,4"},
    {"--plan", "demo"},
    {"--scale", "0.02"},
    {"--scans", "3"},
    {"--export", "csv"},
    {"--iperf", "192.0.2.7:5201"},
    {"--tests", "down,latency"},
    {"--seconds", "2"},
    {"--require", "voice:jitter<=20"},
    {"--map", "signal"},
    {"--band", "5G"},
    {"--ssid", "Office"},
    {"--bssid", "02:00:5E:00:00:01"},
    {"--exclude", "4,7"},
    {"--out", "map.png"},
    {"--cell", "0.5"},
    {"--estimator", "idw"},
    {"--reach", "6"},
    {"--range", "-90,-30"},
    {"--sort", "ssid"},
    {"--reverse", ""},  // a switch: no value
    {"--follow", ""},
    {"--lang", "en"},
    {"--outdoor", "campus"},
    {"--gps", "localhost:2947"},
    {"--duration", "10"},
    {"--max-error", "25"},
    {"--origin", "35.68,139.76"},
    {"--size", "500"},
    {"--redact", ""},
    {"--salt", "pepper"},
    {"--georef", "10,20,35.68,139.76"},
    {"--walls-from-demo", ""},
    {"--aps-from-demo", ""},
    {"--calibrate", ""},
    {"--wall", "0,0,10,0,concrete"},
    {"--ap", "AP1,5,5,2.4G+5G"},
    {"--material", "glass,2,3,4"},
    {"--suggest", "data"},
    {"--max-aps", "4"},
    {"--share", "90"},
    {"--predicted", ""},
    {"--ap-names", "names.csv"},
    {"--export-ap-names", "names.csv"},
};

TEST(CommandLine, EachCommandTakesExactlyTheOptionsItsHelpLists) {
    // Help lists an option as two spaces, its name and a space, so the same text is looked for
    // both here and in the per-command check.
    for (const OptionInfo& option : optionTable()) {
        const bool someCommandTakesIt =
            std::any_of(commandTable().begin(), commandTable().end(), [&](const CommandInfo& c) {
                return contains(commandHelpText(c.name), "  " + std::string(option.name) + " ");
            });
        EXPECT_TRUE(someCommandTakesIt) << option.name;
    }
    for (const CommandInfo& command : commandTable()) {
        const std::string help = commandHelpText(command.name);
        const std::string title = command.name.empty() ? "(the windows)" : std::string(command.name);
        for (const OptionInfo& option : optionTable()) {
            const bool listed = contains(help, "  " + std::string(option.name) + " ");
            // Help and version must appear in every help text but are left out of the parse check.
            if (option.name == "--help" || option.name == "--version") {
                EXPECT_TRUE(listed) << title << " " << option.name;
                continue;
            }
            const auto sample = kSampleValues.find(option.name);
            // A new option without a sample value fails the test here rather than parsing with a
            // missing value.
            ASSERT_NE(sample, kSampleValues.end()) << "add a sample value for " << option.name;
            std::vector<std::string> args{std::string(option.name)};
            // An empty sample marks a switch, which is passed without a value.
            if (!sample->second.empty()) args.push_back(sample->second);
            // The window program's entry has an empty name, so no command word is put in front of
            // the option.
            if (!command.name.empty()) args.insert(args.begin(), std::string(command.name));
            // The option must parse exactly when the command's help lists it: a listed option that
            // is refused, or an unlisted one that is accepted, fails.
            EXPECT_EQ(parseCommandLine(args).commandLine.has_value(), listed) << title << " " << option.name;
        }
        // Help lines are measured by `displayWidth`, not by bytes, and must fit 80 columns.
        for (const std::string& line : lines(help)) EXPECT_LE(displayWidth(line), 80u) << line;
    }
    for (const CommandInfo& command : commandTable()) {
        // The usage text lists each named command with two spaces on both sides.
        if (!command.name.empty()) EXPECT_TRUE(contains(usageText(), "  " + std::string(command.name) + "  "));
    }
}

TEST(CommandLine, TheManualDescribesEveryCommandAndOption) {
    std::string page = readWholeFile(std::string(NIMBRELA_SOURCE_DIR) + "/doc/nimbrela.1");
    ASSERT_FALSE(page.empty());
    // Removing every backslash turns roff's escaped option names such as `\-\-seed` into `--seed`,
    // so the plain name can be searched for.
    page.erase(std::remove(page.begin(), page.end(), '\\'), page.end());  // roff's "\-"
    for (const CommandInfo& command : commandTable()) {
        if (!command.name.empty())
            EXPECT_TRUE(contains(page, "\n.B " + std::string(command.name) + "\n")) << command.name;
    }
    for (const OptionInfo& option : optionTable()) EXPECT_TRUE(contains(page, std::string(option.name))) << option.name;
}

// ---------------------------------------------------------------------------
// The program itself

TEST(CommandLineProgram, HelpAndVersionOnEveryCommand) {
    ScratchDir scratch;
    const std::string program = builtProgram("app/nimbrela-headless");
    for (const CommandInfo& command : commandTable()) {
        // For the window program the name is empty, leaving a double space before the option,
        // which the shell ignores.
        const std::string prefix = program + " " + std::string(command.name) + " ";
        const testing::ProgramRun help = runProgram(prefix + "--help", scratch);
        EXPECT_EQ(help.status, 0) << command.name;
        EXPECT_EQ(help.out, commandHelpText(command.name));
        EXPECT_EQ(help.err, "");
        const testing::ProgramRun version = runProgram(prefix + "--version", scratch);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, versionText());
    }
    // The version text must start with "nimbrela ".
    EXPECT_EQ(versionText().rfind("nimbrela ", 0), 0u);

    // A refused option exits with status 2, writes nothing to stdout, and names both the option
    // and the command's help.
    const testing::ProgramRun wrong = runProgram(program + " report --count 3", scratch);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_TRUE(contains(wrong.err, "--count")) << wrong.err;
    EXPECT_TRUE(contains(wrong.err, "nimbrela report --help")) << wrong.err;
}

// The bash completion asks the program it completes for its commands and options.
TEST(CommandLineProgram, BashCompletionOffersWhatTheHelpLists) {
    ScratchDir scratch;
    // A directory and a capture file in the scratch directory give the completion real paths to
    // offer.
    std::filesystem::create_directory(scratch.path() / "surveys");
    std::ofstream(scratch.path() / "office.pcapng") << "x";
    const std::string dir = scratch.path().string();
    struct Case {
        std::string words;  // COMP_WORDS after the program, the last one being completed
        std::string offered;
    };
    // The commands are offered in table order, and the capture case splits `capture:` at the colon
    // because bash breaks completion words on colons.
    const Case cases[] = {
        {"''", "scan roam report adapter link serve survey heatmap plan clients"},
        {"ro", "roam"},
        {"scan --fo", "--format --follow"},
        {"scan --fol", "--follow"},
        {"scan --format ''", "csv json table prometheus"},
        {"report --", "--source --data-dir --seed --replay-speed --channels --dwell --lang --help --version"},
        {"--lang ''", "ja en"},
        {"--source ''", "nl80211 demo capture:"},
        {"--data-dir " + dir + "/s", dir + "/surveys"},
        {"scan --source capture : " + dir + "/off", dir + "/office.pcapng"},
        {"--seed ''", ""},
    };
    const std::filesystem::path script = scratch.path() / "complete.sh";
    for (const Case& c : cases) {
        // The script puts the built program's path first in COMP_WORDS so the completion queries
        // that program, points COMP_CWORD at the last word, calls `_nimbrela` and prints COMPREPLY
        // on one line.
        std::ofstream(script) << "source " << NIMBRELA_SOURCE_DIR << "/data/completion/nimbrela\n"
                              << "COMP_WORDS=(" << builtProgram("app/nimbrela-headless") << " " << c.words << ")\n"
                              << "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                              << "_nimbrela\n"
                              << "echo ${COMPREPLY[@]}\n";
        // `--norc --noprofile` keeps the user's shell setup from changing what is offered.
        const testing::ProgramRun run = runProgram("bash --norc --noprofile " + script.string(), scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        // A value with no candidates, such as a seed, prints only the newline.
        EXPECT_EQ(run.out, c.offered + "\n") << c.words;
    }
}

}  // namespace
}  // namespace nimbrela
