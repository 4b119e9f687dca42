/*
 * Turns the --iperf, --tests, --seconds and --require options into a test request and requirement
 * terms, and runs the active tests at one survey point. The option readers report the first bad
 * value through `error` and return nothing. measureAtPoint runs the tests on a worker thread while
 * this thread polls for a stop signal and turns it into a stop request. It then stores whatever
 * results came back before it reports the stop.
 */
#include "app/ActiveSurveyRun.h"

#include <chrono>
#include <thread>

#include "app/StopSignals.h"
#include "base/UiText.h"
#include "survey/active/ActiveRun.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela {

using namespace survey;

std::optional<ActiveRequest> activeRequestOf(const OwnOptions& o, std::string& error) {
    const auto server = o.last("--iperf");
    if (!server) {
        // --tests or --seconds without --iperf is an error, yet the result is still nullopt, so
        // callers must check `error` to tell it from a run with no active tests.
        if (o.last("--tests") || o.last("--seconds")) error = uiText("app", "--tests と --seconds には --iperf が要ります");
        return std::nullopt;
    }
    ActiveRequest request;
    const auto address = parseServerAddress(*server);
    if (!address) {
        error = uiText("app", "--iperf は HOST か HOST:PORT です: ") + *server;
        return std::nullopt;
    }
    request.server = *address;
    if (const auto tests = o.last("--tests")) {
        const auto list = parseTestList(*tests);
        if (!list) {
            error = uiText("app", "--tests は down、up、udp、latency をカンマで区切ります: ") + *tests;
            return std::nullopt;
        }
        request.tests = *list;
    }
    if (const auto seconds = o.last("--seconds")) {
        const auto v = parseDecimal(*seconds);
        // Example: 2.5 fails the whole-number check and 0 the lower bound; a value above
        // kMaxTestSeconds is rejected before the int cast.
        if (!v || *v < 1 || *v > kMaxTestSeconds || *v != static_cast<int>(*v)) {
            error = withArgs(uiText("app", "--seconds は 1 から %1 の整数です: "), {std::to_string(kMaxTestSeconds)}) +
                    *seconds;
            return std::nullopt;
        }
        request.seconds = static_cast<int>(*v);
    }
    return request;
}

std::vector<RequirementTerm> requirementTermsOf(const OwnOptions& o, std::string& error) {
    std::vector<RequirementTerm> out;
    // Every --require is parsed in order; the first bad term empties the list and sets `error`.
    for (const std::string& text : o.all("--require")) {
        const auto term = parseRequirementTerm(text);
        if (!term) {
            error = uiText("app", "--require は voice:jitter<=30 や data:tcp-down>=20 の形です: ") + text;
            return {};
        }
        out.push_back(*term);
    }
    return out;
}

bool measureAtPoint(ProjectStore& store, int64_t pointId, const ActiveRequest& request, WlanClient& client,
                    std::ostream& err) {
    const StopSignals signals;
    const std::string point = std::to_string(pointId);
    std::vector<ActiveResult> results;
    // Set by the worker once runActiveTests returns; atomic because this thread polls it.
    std::atomic<bool> done{false};
    // The tests run on a thread of their own so that this one can pass a
    // signal on as a stop request; the client is used by that thread alone
    // while it runs.
    std::jthread worker([&](std::stop_token stop) {
        results = runActiveTests(
            request, [&client] { return linkOf(queryConnection(client)); }, stop,
            [&](const ActiveProgress& p) {
                err << withArgs(uiText("app", "nimbrela: 点 %1: %2 を測っています (%3/%4、%5)"),
                                {point, activeTestLabel(p.test), std::to_string(p.index + 1),
                                 std::to_string(p.count), serverText(request.server)})
                    << "\n"
                    << std::flush;
            },
            [&](const ActiveResult& r) {
                err << "nimbrela: " << withArgs(uiText("app", "点 %1: "), {point}) << resultText(r) << "\n" << std::flush;
            });
        done = true;
    });
    // Polling every 50 ms bounds how long a signal waits before the stop is requested; asking
    // again while the flag stays set has no further effect.
    while (!done) {
        if (signals.flag()) worker.request_stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    worker.join();
    // Results are stored even after a stop, so the tests finished before the signal are kept; the
    // signal is checked afterwards, so a stopped run still returns false.
    if (Status s = store.recordActive(pointId, results); !s.ok()) {
        err << "nimbrela: " << s.error << "\n";
        return false;
    }
    if (signals.flag()) {
        err << uiText("app", "nimbrela: 中止しました") << "\n";
        return false;
    }
    return true;
}

}  // namespace nimbrela
