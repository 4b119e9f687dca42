// nimbrela: the Wi-Fi survey tool. Without a command it opens the scan window;
// `nimbrela scan` and the other commands work without a display.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CheckedOutput.h"
#include "app/ClientsCommand.h"
#include "app/CommandLine.h"
#include "app/DetailCommands.h"
#include "app/HeadlessScan.h"
#include "app/HeatmapCommand.h"
#include "app/PlanCommand.h"
#include "app/LinkCommand.h"
#include "app/ProgramPaths.h"
#include "app/RoamCommand.h"
#include "app/ServeCommand.h"
#include "app/SourceFactory.h"
#include "app/SurveyCommand.h"
#include "app/UiLanguageChoice.h"
#include "base/TextCatalogue.h"
#include "base/UiText.h"
#ifdef NIMBRELA_WITH_GUI
#include "app/GuiMain.h"
#endif

namespace {

using nimbrela::CommandLine;
using nimbrela::ProgramPaths;

// A command's name and its runner. Runners that need no ProgramPaths are wrapped in captureless
// lambdas, which convert to this function pointer.
struct Command {
    std::string_view name;
    int (*run)(const CommandLine&, const ProgramPaths&);
};

// One line per command.
const Command kCommands[] = {
    {"scan", nimbrela::runScanCommand},
    {"link", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runLinkCommand(cl); }},
    {"roam", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runRoamCommand(cl); }},
    {"report", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runReportCommandLine(cl); }},
    {"adapter", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runAdapterCommandLine(cl); }},
    {"survey", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runSurveyCommand(cl); }},
#ifdef NIMBRELA_WITH_GUI
    {"heatmap", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runHeatmapCommandWithPdf(cl); }},
#else
    {"heatmap", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runHeatmapCommand(cl); }},
#endif
    {"serve", nimbrela::runServeCommand},
    {"plan", [](const CommandLine& cl, const ProgramPaths&) { return nimbrela::runPlanCommand(cl); }},
    {"clients", nimbrela::runClientsCommand},
};

int runCommandLine(int argc, char** argv) {
    using namespace nimbrela;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // argc may be 0, and then an empty path is passed.
    const UiLanguage language = chooseUiLanguage(args, currentExecutablePath(argc > 0 ? argv[0] : ""));
    // False only when English was asked for and the catalogue is empty; the message is written in
    // English because the texts stay Japanese then.
    if (!installUiLanguage(language)) std::fprintf(stderr, "nimbrela: the English texts could not be loaded.\n");
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.commandLine) {
        std::fprintf(stderr, "nimbrela: %s\n%s", parsed.error.c_str(), helpHint(parsed.command).c_str());
        return 2;
    }
    // Help takes precedence over version when both were asked for.
    if (parsed.helpRequested || parsed.versionRequested) {
        std::cout << (parsed.helpRequested ? commandHelpText(parsed.command) : versionText());
        return 0;
    }
    const CommandLine& cl = *parsed.commandLine;
    const ProgramPaths paths = resolveProgramPaths(currentExecutablePath(argc > 0 ? argv[0] : ""), cl.dataDir);
    // The first entry whose name equals cl.command runs, and its status becomes the program's
    // status.
    for (const Command& command : kCommands) {
        if (command.name == cl.command) return command.run(cl, paths);
    }
    if (!cl.command.empty()) {
        // A command of the help table that this program does not run.
        std::fputs(
            (withArgs(uiText("app", "nimbrela: 不明なコマンドです: %1"), {cl.command}) + "\n" + helpHint("")).c_str(),
            stderr);
        return 2;
    }
    // With no command, any leftover argument is an unknown option; only a bare invocation reaches
    // the window.
    if (!cl.extra.empty()) {
        std::fputs(
            (withArgs(uiText("app", "nimbrela: 不明なオプションです: %1"), {cl.extra.front()}) + "\n" + helpHint(""))
                .c_str(),
            stderr);
        return 2;
    }
#ifdef NIMBRELA_WITH_GUI
    return runScanWindow(cl, paths, argc, argv);
#else
    std::fputs(uiText("app", "nimbrela: この版にはウィンドウがありません。nimbrela scan を使ってください。\n"), stderr);
    return 1;
#endif
}

// Every command prints through std::cout; its buffer keeps the first failed
// write, so that a full disk or a closed pipe ends with the reason and status 1.
class CheckedStandardOutput {
public:
    // sink_ is declared before previous_, so it is already constructed when its address goes to
    // rdbuf. The destructor restores the old buffer, so later output bypasses sink_.
    CheckedStandardOutput() : previous_(std::cout.rdbuf(&sink_)) {}
    ~CheckedStandardOutput() { std::cout.rdbuf(previous_); }
    // finishOutput combines the command's status with the state of sink_ and reports a failed
    // write on std::cerr.
    int finish(int status) { return nimbrela::finishOutput(std::cout, sink_, std::cerr, status); }

private:
    nimbrela::CheckedOutput sink_;
    std::streambuf* previous_;
};

}  // namespace

int main(int argc, char** argv) {
    CheckedStandardOutput output;
    // The whole command runs inside output's lifetime, so every std::cout write it makes passes
    // through the checked buffer.
    return output.finish(runCommandLine(argc, argv));
}
