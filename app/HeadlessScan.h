#pragma once

// `nimbrela scan`: the scan cycle without a window. Each cycle refreshes from
// what the service holds (the decoded scan, strongest first), prints that scan, then
// requests the next one, so each print shows what the previous request found.
//
// Formats:
//   csv    the scan CSV log exactly: the header line once, then one line per AP
//          (CR LF line ends, as the log file has them)
//   json   one line per scan holding a JSON array with one object per AP; the
//          keys are the ApEntry field names ("lastSeenMs": how many ms before
//          the scan the AP was last heard, null when the source does not say);
//          a source that hears every frame adds "clients", the AP's clients
//          heard so far (see app/ClientsOutput.h)
//   table  a titled, aligned table per scan (wide characters count two columns)
//   prometheus  one scrape after the last scan (the text `nimbrela serve` serves)

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ClientTracker.h"
#include "app/CommandLine.h"
#include "app/ProgramPaths.h"
#include "common/Clock.h"
#include "common/CsvLine.h"
#include "metrics/SensorMetrics.h"
#include "wlan/ApEntry.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

class VendorTable;

struct HeadlessScanOptions {
    std::string format = "table";  // csv, json, table or prometheus
    int count = 1;                 // scans to print; 0 = until the source is exhausted
    int intervalMs = 1000;         // pause between scans; 0 = none
    std::string sortKey;           // a JSON key to sort each scan by; empty = strongest first
    bool reverse = false;          // the sort key's order turned round
    // Prints each scan as soon as the source says it has new results (the
    // kernel finished a scan, whoever asked for it), saying on `err` how long
    // after the notice it was out; the interval paces the scan requests. Sources
    // without such notices are read at the interval.
    bool follow = false;
    std::function<void(int ms)> sleep;        // empty: really sleep
    const std::atomic<bool>* stop = nullptr;  // set from a signal handler: end after the scan being printed
    SensorMetricsOptions sensor;              // the Prometheus format's sensor
};

// Runs the cycle on `service`, each scan stamped with the clock's wall time;
// messages go to `err`. A scan is printed whole and flushed before a stop
// request ends the cycle; output that cannot be written ends it too. Returns
// the exit status (1 when the output failed).
int runHeadlessScan(WlanService& service, const VendorTable* vendors, const HeadlessScanOptions& options,
                    const Clock& clock, std::ostream& out, std::ostream& err);

// Says once on `err` that the adapter refused a scan request (`reported` remembers),
// with the service's words for the refusal: call it right after the request.
void reportRefusedScanOnce(bool accepted, const WlanService& service, bool& reported, std::ostream& err);

// The `scan` command: builds the source the command line names and prints to
// stdout, with the maker names of oui.txt in `paths`, else of the system's OUI
// registry, else of the built-in table. SIGTERM, SIGINT and SIGHUP end it
// after a whole scan.
int runScanCommand(const CommandLine& commandLine, const ProgramPaths& paths);

// Text of one scan in each format.
std::string scanJson(const std::vector<ApEntry>& entries);
std::string scanTable(const std::vector<ApEntry>& entries);
// The JSON with each AP's clients (`"clients":[...]`, the last key) from a
// source that hears every frame; `nowUs` is the report's capture time.
std::string scanJson(const std::vector<ApEntry>& entries, const ClientReport& clients, int64_t nowUs);

// Text as a JSON string, quotes included, appended to `out`.
void appendJsonText(std::string& out, std::string_view text);

// Terminal columns of a UTF-8 text: East Asian wide and fullwidth characters
// count two, combining marks none.
size_t displayWidth(std::string_view text);

}  // namespace nimbrela
