/*
 * Runs the headless roam test. It picks the adapter and starts a roaming test on a live session.
 * It then polls the connection at the interval and streams the session's growing CSV text to the
 * output. At the end it prints the roam statistics on the error stream. runHeadlessRoam takes its
 * streams, clock, sleep and stop flag only from RoamCommandIo, so it can run without signals or
 * real time; runRoamCommand passes in the real ones.
 */
#include "app/RoamCommand.h"

#include <iostream>

#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "live/LiveSession.h"
#include "base/UiText.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

namespace {

// Prints the part of the CSV text that has not been printed yet.
void flushNewRows(const LiveSession& session, size_t& printed, std::ostream& out) {
    // `printed` is an offset into the CSV text: with 120 bytes printed and 180 held now, only the
    // last 60 are written.
    const std::string& csv = session.csvText();
    if (csv.size() <= printed) return;
    out << csv.substr(printed);
    out.flush();
    printed = csv.size();
}

// The statistics label, one line per figure.
std::string plainLines(const std::string& text) {
    std::string out;
    // Only carriage returns are dropped, so "a\r\nb" prints as the two lines "a" and "b".
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

int runHeadlessRoam(WlanService& service, const RoamCommandOptions& options, RoamCommandIo& io) {
    WlanClient client(service);
    const std::string adapter = pickCommandAdapter(client, io.err);
    if (adapter.empty()) return kNoAdapterStatus;
    io.err << withArgs(uiText("app", "nimbrela: %1 の接続を追跡します"), {adapter}) << "\n";

    LiveSession session(io.clock);
    session.showRealtime();
    session.startRoamTest();
    size_t printed = 0;
    // Prints whatever the session holds before any poll has run.
    flushNewRows(session, printed, io.out);

    const auto stopped = [&] { return io.stop && io.stop->load(); };
    for (int done = 0; options.polls == 0 || done < options.polls; ++done) {
        // Every poll but the first is preceded by a sleep, so 3 polls sleep twice. A stop that
        // arrives during a sleep ends the test before the next poll.
        if (done > 0) {
            if (io.sleep) io.sleep(options.intervalMs);
            if (stopped()) break;
        }
        session.poll(client);
        flushNewRows(session, printed, io.out);
        // A failed write, a stop or an exhausted source ends the loop right after the rows of this
        // poll are printed.
        if (!io.out || stopped() || service.exhausted()) break;
    }

    session.stopRoamTest();
    io.err << plainLines(session.roamStatsText()) << "\n";
    // The exit code depends only on the CSV stream, so a test ended by a signal still returns 0.
    return io.out ? 0 : 1;
}

int runRoamCommand(const CommandLine& commandLine) {
    int exitCode = 0;
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;
    const RoamCommandOptions options{commandLine.polls, commandLine.interval(1000)};
    // SIGTERM, SIGINT and SIGHUP end the test after the row being printed.
    const StopSignals signals;
    SystemClock clock;
    RoamCommandIo io{std::cout, std::cerr, clock, [&](int ms) { signals.sleep(ms); }, &signals.flag()};
    return runHeadlessRoam(*service, options, io);
}

}  // namespace nimbrela
