/*
 * Produces the text of the report and adapter commands for a WlanService, and prints it for the
 * command-line entry points. Each run picks the best interface through a WlanClient. The report
 * decodes one scan and builds the diagnostic report from it. The adapter command adds the scan
 * route, which it reads over a handle of its own. runOnSource opens the source the command line
 * names, runs one of the two commands and writes that command's out and err texts.
 */
#include "app/DetailCommands.h"

#include <functional>
#include <iostream>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "common/CsvLine.h"
#include "scan/ScanTexts.h"
#include "views/AdapterText.h"
#include "views/ReportInput.h"
#include "views/ReportText.h"
#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "base/UiText.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

CommandOutput runReportCommand(WlanService& service, const Clock& clock) {
    CommandOutput result;
    WlanClient client(service);
    client.pickBestInterface();
    // Reads the picked interface's results once, with no vendor table, then sorts them strongest
    // first before the report input is made from them.
    std::vector<ApEntry> apList = decodeScan(client.readScan(), nullptr);
    sortByRssi(apList);
    // An empty scan gives no report at all: the message goes to err and the exit code is 1.
    if (apList.empty()) {
        result.err = std::string(uiText("scan", kReportNeedsScanMessage.data())) + "\n";
        result.exitCode = 1;
        return result;
    }
    const ReportInput input = reportInputOf(apList);
    result.out = buildDiagnosticReport(input.aps, input.bad24, csvDateTime(clock.wallTime())).text;
    return result;
}

namespace {

std::string scanRouteOf(WlanService& service, const Guid& iface) {
    WlanHandle handle = 0;
    // A handle that fails to open gives an empty route, which leaves the route line out; an opened
    // handle is closed before the route is returned.
    if (service.openHandle(handle) != WlanError::None) return {};
    std::string route = service.scanRouteText(handle, iface);
    service.closeHandle(handle);
    return route;
}

}  // namespace

CommandOutput runAdapterCommand(WlanService& service) {
    CommandOutput result;
    WlanClient client(service);
    client.pickBestInterface();
    const AdapterInfo info = queryAdapterInfo(client);
    // The check below appends CR LF only when the text lacks it at its end, so "a" becomes "a\r\n"
    // while "a\r\n" stays as it is; an empty text also gets one.
    result.out = adapterText(info, [&client] { return queryConnection(client); });
    // A printed text ends with a line end, also the two-line not-found text.
    if (result.out.size() < 2 || result.out.compare(result.out.size() - 2, 2, "\r\n") != 0) result.out += "\r\n";
    // Which way a scan request would go (the kernel's source names one).
    if (info.found && client.hasSelectedGuid()) {
        const std::string route = scanRouteOf(service, client.selectedGuid());
        if (!route.empty()) result.out += uiText("app", "スキャン要求: ") + route + "\r\n";
    }
    // A missing adapter still prints its not-found text, but the command exits with 1.
    result.exitCode = info.found ? 0 : 1;
    return result;
}

namespace {

int runOnSource(const CommandLine& commandLine, const std::function<CommandOutput(WlanService&)>& run) {
    int exitCode = 0;
    // A source that cannot be opened ends the run with the exit code openCommandSource set.
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;
    // A signal waits until the text is out whole.
    const StopSignals signals;
    const CommandOutput result = run(*service);
    // Standard output is flushed before the error text is written.
    std::cout << result.out << std::flush;
    std::cerr << result.err;
    return result.exitCode;
}

}  // namespace

int runReportCommandLine(const CommandLine& commandLine) {
    const SystemClock clock{};
    // The clock lives in this frame and the lambda holds it by reference, which stays valid
    // because runOnSource calls the lambda before it returns.
    return runOnSource(commandLine, [&clock](WlanService& service) { return runReportCommand(service, clock); });
}

int runAdapterCommandLine(const CommandLine& commandLine) { return runOnSource(commandLine, runAdapterCommand); }

}  // namespace nimbrela
