/*
 * Runs the clients report. The source must keep an air log, and the command first picks an adapter
 * through a WlanClient. It then feeds the log's frames into one ClientTracker and prints the
 * tracker's report as CSV, JSON or a table. A capture is fed whole once and stamped with its last
 * frame's time. A live source is waited on in steps of at most 100 ms, read, fed up to its current
 * capture time and printed, repeating `count` times or until it is stopped or exhausted.
 * runClientsCommand builds the options from the command line, with a stop flag and sleep taken
 * from one StopSignals.
 */
#include "app/ClientsCommand.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <thread>

#include "analysis/ClientTracker.h"
#include "app/ClientsOutput.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "base/UiText.h"
#include "common/CsvLine.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

namespace {

// The capture time of the source's clock; the latest frame's when it keeps none.
int64_t clockUsOf(const WlanService& service, const AirLog& log) {
    // The host clock is divided by 10 to give the microseconds that the log's `replayUs` uses.
    if (const auto now = service.hostClockNow()) return static_cast<int64_t>(*now / 10);
    // With neither a clock nor any frame, the report is stamped 0.
    return log.frames.empty() ? 0 : log.frames.back().replayUs;
}

}  // namespace

int runClientsReport(WlanService& service, const ClientsOptions& options, std::ostream& out, std::ostream& err) {
    // The format is checked before the source is touched, so a bad `--format` costs nothing and
    // gives the usage status 2.
    if (options.format != "csv" && options.format != "json" && options.format != "table") {
        err << uiText("app", "nimbrela: clients の出力形式は csv、json か table です: ") << options.format << "\n";
        return 2;
    }
    const AirLog* log = service.airLog();
    if (!log) {
        err << uiText("app", "nimbrela: この取得元はフレームを聞きません。capture:FILE か monitor:IFACE を使ってください\n");
        return 2;
    }
    WlanClient client(service);
    if (pickCommandAdapter(client, err).empty()) return kNoAdapterStatus;
    ClientTracker tracker;
    // Every report is flushed at once, and the stream's state after the flush is the result. A
    // write that failed, for example into a closed pipe, therefore ends the loop with status 1
    // instead of reporting on.
    const auto print = [&](int64_t nowUs) {
        const ClientReport report = tracker.report();
        if (options.format == "csv") out << clientsCsv(report, nowUs);
        else if (options.format == "json") out << clientsJson(report, nowUs);
        else out << clientsTable(report, nowUs);
        out.flush();
        return static_cast<bool>(out);
    };
    if (options.wholeLog) {
        // The largest int64 as the cutoff takes in every frame whatever its time, so the whole
        // capture is counted once.
        tracker.addFrom(*log, std::numeric_limits<int64_t>::max());
        return print(log->frames.empty() ? 0 : log->frames.back().replayUs) ? 0 : 1;
    }
    const auto stopped = [&] { return options.stop && options.stop->load(); };
    // A count of 0 never ends the loop by count; only a stop or an exhausted source does. With
    // `count` 3, three reports are printed.
    for (int done = 0; options.count == 0 || done < options.count; ++done) {
        if (stopped()) break;
        // A live source is heard for an interval before each report; one whose stream ended is reported at once.
        constexpr int kStepMs = 100;
        // Waiting in slices of at most 100 ms means a stop signal or the end of the stream is
        // noticed within one slice. With an interval of 250 the sleeps are 100, 100 and 50; with 0
        // there is no wait.
        for (int waited = 0; waited < options.intervalMs && !stopped() && !service.exhausted(); waited += kStepMs) {
            if (options.sleep) options.sleep(std::min(kStepMs, options.intervalMs - waited));
            else std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kStepMs, options.intervalMs - waited)));
        }
        (void)client.readScan();  // a live source takes in what it heard meanwhile
        // The tracker is fed only frames up to this time, and the printed ages count back from it,
        // so both use the same clock.
        const int64_t nowUs = clockUsOf(service, *log);
        tracker.addFrom(*log, nowUs);
        // Successive table reports are set apart by one blank line, never before the first.
        if (options.format == "table" && done > 0) out << "\n";
        if (!print(nowUs)) return 1;
        // An exhausted source has nothing more to hear, so the loop ends after printing what it
        // had.
        if (service.exhausted()) break;
    }
    // A stream that broke, or a helper that refused, says why.
    if (const std::string reason = service.lastErrorText(); !reason.empty() && service.exhausted()) {
        err << "nimbrela: " << reason << "\n";
        return 1;
    }
    return 0;
}

int runClientsCommand(const CommandLine& commandLine, const ProgramPaths&) {
    int exitCode = 0;
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;
    ClientsOptions options;
    options.format = commandLine.format;
    // Only a capture file is reported as a whole log; nl80211, demo and monitor sources are
    // reported in the loop.
    options.wholeLog = commandLine.source.kind == SourceSpec::Kind::Capture;
    options.count = commandLine.count;
    options.intervalMs = commandLine.interval(10000);
    // The options keep a pointer to the flag and a lambda that refers to `signals`, so `signals`
    // must outlive the report; as a local it does until the return.
    const StopSignals signals;
    options.stop = &signals.flag();
    options.sleep = [&signals](int ms) { signals.sleep(ms); };
    return runClientsReport(*service, options, std::cout, std::cerr);
}

}  // namespace nimbrela
