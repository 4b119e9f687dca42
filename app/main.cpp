// nimbrela: the Wi-Fi survey tool. Without a command it opens the scan window;
// `nimbrela scan` and the other commands work without a display.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SourceFactory.h"

int main(int argc, char** argv) {
    using namespace nimbrela;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.commandLine) {
        std::fprintf(stderr, "nimbrela: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    if (parsed.helpRequested) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    const CommandLine& cl = *parsed.commandLine;
    if (!cl.extra.empty()) {
        std::fprintf(stderr, "nimbrela: 不明なオプションです: %s\n", cl.extra.front().c_str());
        return 2;
    }
    SourceResult source = makeWlanService(cl);
    if (!source.service) {
        std::fprintf(stderr, "nimbrela: %s\n", source.error.c_str());
        return 1;
    }
    std::fprintf(stderr, "nimbrela: command '%s' is not available yet\n", cl.command.c_str());
    return 1;
}
