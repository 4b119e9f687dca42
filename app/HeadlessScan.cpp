/*
 * Runs scans without a window and prints them as CSV, JSON, a text table or one Prometheus scrape.
 * runScanCommand turns the command line into HeadlessScanOptions, loads the vendor table and
 * installs the stop signals. runHeadlessScan then picks an adapter and loops: it waits, reads and
 * decodes a scan, sorts it, prints it and asks for the next scan. In follow mode the wait is for a
 * results notice; otherwise it is the interval. The table pads its columns by terminal display
 * width measured from UTF-8, and the JSON is built by hand, key by key.
 */
#include "app/HeadlessScan.h"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>
#include <unordered_map>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "analysis/ClientTracker.h"
#include "analysis/MultiLinkDevices.h"
#include "analysis/Security.h"
#include "analysis/Vendors.h"
#include "app/ClientsOutput.h"
#include "app/SensorCycle.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "common/ApColumns.h"
#include "common/ApSort.h"
#include "common/CsvLine.h"
#include "common/FixedDecimal.h"
#include "common/IniSettingsStore.h"
#include "common/TextEscapes.h"
#include "base/UiText.h"
#include "wlan/Utf8.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

namespace {

// ---------------------------------------------------------------------------
// UTF-8

bool isWide(char32_t c) {
    // Code points in these ranges take two terminal columns; any other code point that is not
    // zero-width takes one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isZeroWidth(char32_t c) {
    // Code points in these ranges take no column, so a base character followed by one of them is
    // counted once.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x3099 && c <= 0x309A) ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// ---------------------------------------------------------------------------
// JSON

void jsonString(std::string& out, std::string_view text) { out += jsonQuoted(text); }

std::string apJson(const ApEntry& e) {
    // Keys are written in this fixed order; the first flag puts a comma before every key except
    // the first.
    std::string out = "{";
    bool first = true;
    const auto key = [&](const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    };
    const auto text = [&](const char* name, const std::string& value) {
        key(name);
        jsonString(out, value);
    };
    const auto number = [&](const char* name, int32_t value) {
        key(name);
        out += std::to_string(value);
    };
    text("ssid", std::string(ssidText(e)));
    text("bssid", e.bssid.text());
    text("band", std::string(bandText(e.band)));
    number("ch", e.channel);
    text("phy", e.phy);
    key("rssi");
    // An absent signal, MLD address or last-seen time is written as JSON null, not as a number or
    // a string.
    out += e.rssiDbm ? std::to_string(*e.rssiDbm) : "null";
    number("quality", e.qualityPercent);
    number("width", e.widthMhz);
    number("bssColor", e.bssColor);
    number("staCount", e.stationCount);
    number("chUtil", e.channelUtilisationPercent);
    text("sec", securityText(e));
    // Writes a JSON array of names, one for each selector, in the selectors' order; an empty list
    // gives [].
    const auto names = [&](const char* name, const std::vector<uint32_t>& selectors, auto nameOf) {
        key(name);
        out += '[';
        for (size_t i = 0; i < selectors.size(); ++i) {
            if (i > 0) out += ',';
            jsonString(out, nameOf(selectors[i]));
        }
        out += ']';
    };
    names("ciphers", e.rsnSuites.pairwise, cipherSuiteName);
    names("akms", e.rsnSuites.akms, akmSuiteName);
    text("pmf", pmfName(e.rsnSuites.pmf));
    number("maxRate", e.maxRateMbps);
    text("vendor", e.vendor);
    number("beacon", e.beaconIntervalMs);
    number("capInfo", e.capabilityInfo);
    text("uptime", uptimeText(e));
    text("country", e.country);
    number("eirp", e.eirpDbm);
    text("roam", roamText(e));
    text("meshId", e.meshId);
    text("chSpan", channelSpanText(e));
    text("ieCap", e.ieCap);
    key("connected");
    out += e.connected ? "true" : "false";
    key("mldAddress");
    if (e.mldAddress) {
        jsonString(out, e.mldAddress->text());
    } else {
        out += "null";
    }
    key("lastSeenMs");
    out += e.lastSeen ? std::to_string(e.lastSeen->count()) : "null";
    out += '}';
    return out;
}

// ---------------------------------------------------------------------------
// Table

// The table's columns, in its order.
constexpr ApColumnId kTableColumns[] = {
    kColSsid,   kColVendor,  kColBssid, kColBand,     kColChannel,     kColWidth,   kColPhy,    kColSecurity,
    kColRssi,   kColQuality, kColColor, kColStations, kColUtilisation, kColMaxRate, kColBeacon, kColCap,
    kColUptime, kColCountry, kColEirp,  kColRoam,     kColMesh,        kColLinks,   kColIeCap,  kColLastSeen,
};

void appendPadded(std::string& out, const std::string& text, size_t width, bool right) {
    // Pads by display width, not by bytes: "アイ" is six bytes but four columns, so a width-6 column
    // gives it two blanks. Text wider than the column gets no padding and pushes the rest of the
    // line along.
    const size_t used = displayWidth(text);
    const std::string pad(width > used ? width - used : 0, ' ');
    if (right) out += pad;
    out += text;
    if (!right) out += pad;
}

// Drops the blanks that padding left at a line's end.
void endLine(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Line ends here are a single '\n'.
    out += '\n';
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits on the source's results-ready descriptor until `until`: the moment its
// notice of new results came, or nullopt when the time ran out or a stop was
// asked for (checked every tenth of a second).
std::optional<SteadyTime> waitForResults(WlanService& service, int fd, SteadyTime until,
                                         const std::atomic<bool>* stop) {
    for (;;) {
        if (stop && stop->load()) return std::nullopt;
        // Rounded up, so 0.3 ms left becomes 1 ms and the wait is not cut short before its end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd pfd{fd, POLLIN, 0};
        // Each poll lasts at most 100 ms, so the stop flag is looked at again at least that often.
        const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
        if (ready <= 0) continue;  // time, a signal: both are checked above
        const SteadyTime noticed = std::chrono::steady_clock::now();
        // Other notices (a scan started) are taken and the wait goes on.
        if (service.takeResultsReady()) return noticed;
    }
}

}  // namespace

void appendJsonText(std::string& out, std::string_view text) { jsonString(out, text); }

size_t displayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = decodeUtf8(text, i);
        if (isZeroWidth(c)) continue;
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

std::string scanJson(const std::vector<ApEntry>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        out += apJson(entries[i]);
    }
    out += "]\n";
    return out;
}

std::string scanJson(const std::vector<ApEntry>& entries, const ClientReport& clients, int64_t nowUs) {
    // Maps each BSSID in the client report to its activity so that every entry finds its clients
    // in one lookup; an AP that has none gets a null pointer.
    std::unordered_map<MacAddress, const BssActivity*> byBssid;
    for (const BssActivity& b : clients.bsses) byBssid[b.bssid] = &b;
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        std::string ap = apJson(entries[i]);
        // apJson always ends with '}', so dropping it lets one more member be appended before the
        // brace is put back.
        ap.pop_back();  // the closing brace: the clients are one key more
        const auto it = byBssid.find(entries[i].bssid);
        out += ap + "," + bssClientsJson(it == byBssid.end() ? nullptr : it->second, nowUs) + "}";
    }
    out += "]\n";
    return out;
}

std::string scanTable(const std::vector<ApEntry>& entries) {
    constexpr size_t kColumnCount = std::size(kTableColumns);
    const auto column = [](size_t c) -> const ApColumn& { return kApColumns[kTableColumns[c]]; };
    const std::vector<int32_t> links = linkCounts(entries);
    // All cells are rendered first, because each column's width is the widest of its title and all
    // its cells.
    std::vector<std::vector<std::string>> cells(entries.size(), std::vector<std::string>(kColumnCount));
    size_t widths[kColumnCount];
    // Widths start at the translated title's width, so an empty scan still prints an aligned
    // header row.
    for (size_t c = 0; c < kColumnCount; ++c) widths[c] = displayWidth(uiText("common", column(c).title.data()));
    for (size_t r = 0; r < entries.size(); ++r) {
        RowFacts facts;
        // linkCounts is read by row index, one count per entry.
        facts.linkCount = links[r];
        for (size_t c = 0; c < kColumnCount; ++c) {
            cells[r][c] = column(c).text(entries[r], facts);
            widths[c] = std::max(widths[c], displayWidth(cells[r][c]));
        }
    }
    std::string out;
    const auto row = [&](const auto& textOf) {
        for (size_t c = 0; c < kColumnCount; ++c) {
            // Columns are separated by two blanks.
            if (c > 0) out += "  ";
            appendPadded(out, textOf(c), widths[c], column(c).alignRight);
        }
        endLine(out);
    };
    row([&](size_t c) { return std::string(uiText("common", column(c).title.data())); });
    for (size_t r = 0; r < entries.size(); ++r) row([&](size_t c) { return cells[r][c]; });
    return out;
}

void reportRefusedScanOnce(bool accepted, const WlanService& service, bool& reported, std::ostream& err) {
    // Once one refusal has been reported, later refusals are silent for the rest of the run.
    if (accepted || reported) return;
    // The cached results are still read.
    err << uiText("app", "nimbrela: スキャン要求が受け付けられませんでした。保持されている結果を使います");
    // Who refused, in their own words (polkit, the helper, the kernel).
    if (const std::string reason = service.lastErrorText(); !reason.empty())
        err << uiText("app", " (理由: ") << reason << ")";
    err << "\n";
    reported = true;
}

int runHeadlessScan(WlanService& service, const VendorTable* vendors, const HeadlessScanOptions& options,
                    const Clock& clock, std::ostream& out, std::ostream& err) {
    // The format is checked before an adapter is picked, so a bad --format exits with 2 and prints
    // nothing on out.
    if (options.format != "csv" && options.format != "json" && options.format != "table" &&
        options.format != "prometheus") {
        err << uiText("app", "nimbrela: 不明な出力形式です: ") << options.format << "\n";
        return 2;
    }
    WlanClient client(service);
    // No usable adapter ends the run with kNoAdapterStatus before any CSV header is printed.
    if (pickCommandAdapter(client, err).empty()) return kNoAdapterStatus;
    if (options.format == "csv") out << scanCsvHeader() << kCsvLineEnd;
    // The Prometheus format prints one scrape, after the last scan.
    std::optional<SensorCycle> sensor;
    // In Prometheus mode each pass only scans through the sensor and polls the link; nothing is
    // printed until the loop ends.
    if (options.format == "prometheus") sensor.emplace(client, vendors, clock, options.sensor);

    std::vector<ApEntry> entries;
    // A source that hears every frame gives each AP's clients in the JSON.
    const AirLog* air = options.format == "json" ? service.airLog() : nullptr;
    ClientTracker clients;
    ScanDecoder decoder;  // scan after scan of one source: unchanged elements are not read again
    bool refusalReported = false;
    const auto stopped = [&] { return options.stop && options.stop->load(); };
    // -1 means the source gives no notices; follow mode then falls back to sleeping for the
    // interval.
    const int readyFd = options.follow ? service.resultsReadyFd() : -1;
    if (options.follow && readyFd < 0) err << "nimbrela: この取得元は新しい結果を知らせません。間隔ごとに読みます\n";
    SteadyTime nextRequest{};
    // A count of 0 runs until the source is exhausted. With a count of 3 the passes are done = 0,
    // 1 and 2, and only the last two wait first.
    for (int done = 0; options.count == 0 ? !service.exhausted() : done < options.count; ++done) {
        if (stopped()) break;
        std::optional<SteadyTime> noticed;
        // The first pass never waits. With notices, the wait ends at nextRequest, which is the
        // interval after the last request, or earlier if a notice comes.
        if (done > 0 && readyFd >= 0) {
            noticed = waitForResults(service, readyFd, nextRequest, options.stop);
            if (stopped()) break;
        } else if (done > 0 && options.intervalMs > 0) {
            // A sleep function given by the caller replaces the thread sleep.
            if (options.sleep) options.sleep(options.intervalMs);
            else sleepMs(options.intervalMs);
            if (stopped()) break;
        }
        if (sensor) {
            reportRefusedScanOnce(sensor->scan(), service, refusalReported, err);
            sensor->pollLink();
            continue;
        }
        entries = decoder.decode(client.readScan(), vendors);
        sortByRssi(entries);
        // sortByRssi sets the default order, and then sortApEntries applies --sort and --reverse
        // on top of it.
        sortApEntries(entries, options.sortKey, options.reverse);
        const WallTime now = clock.wallTime();
        if (options.format == "csv") {
            // A scan that found nothing adds no lines, as in the log file.
            const std::string dateTime = csvDateTime(now);
            for (const ApEntry& e : entries) out << csvLine(e, dateTime) << kCsvLineEnd;
        } else if (options.format == "json" && air) {
            // A missing host clock reading gives 0. The reading divided by ten is the microsecond
            // time that the tracker and the client JSON take.
            const int64_t clockUs = static_cast<int64_t>(service.hostClockNow().value_or(0) / 10);
            // The tracker is declared outside the loop, so what it gathers carries over from scan
            // to scan.
            clients.addFrom(*air, clockUs);
            out << scanJson(entries, clients.report(), clockUs);
        } else if (options.format == "json") {
            out << scanJson(entries);
        } else {
            // A blank line separates one scan's table from the next.
            if (done > 0) out << "\n";
            out << withArgs(uiText("app", "# スキャン %1  %2  %3 AP"),
                            {std::to_string(done + 1), csvDateTime(now), std::to_string(entries.size())})
                << "\n";
            out << scanTable(entries);
        }
        // A scan is passed on before the command waits for the next one; a
        // replay with no interval never waits, and fills whole buffers instead
        // of writing each scan of a line or two on its own.
        if (options.intervalMs > 0 || readyFd >= 0) out.flush();
        // A failed output stream ends the run with 1 at once.
        if (!out) return 1;  // the caller names the reason
        if (noticed) {
            // The time from the notice to the end of output is reported on err in milliseconds,
            // with two decimals.
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - *noticed;
            err << "nimbrela: 新しい結果の通知から出力まで " << fixedDecimal(took.count(), 2) << " ms\n";
            continue;  // the interval alone asks for scans
        }
        // Each printed scan is followed by a request for the next, and nextRequest becomes now
        // plus the interval.
        reportRefusedScanOnce(client.requestScan(), service, refusalReported, err);
        nextRequest = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.intervalMs);
    }
    // The single Prometheus scrape is printed after the loop, also when the loop ended on a stop.
    if (sensor) out << sensor->render();
    return 0;
}

int runScanCommand(const CommandLine& commandLine, const ProgramPaths& paths) {
    int exitCode = 0;
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;
    HeadlessScanOptions options;
    options.format = commandLine.format;
    options.count = commandLine.count;
    // scan waits 1000 ms between scans when --interval is not given.
    options.intervalMs = commandLine.interval(1000);
    options.sortKey = commandLine.sortKey;
    options.reverse = commandLine.reverse;
    options.follow = commandLine.follow;
    IniSettingsStore settings(paths.settingsFile());
    // The settings file is read only for the Prometheus sensor options.
    if (options.format == "prometheus") options.sensor = sensorOptionsOf(commandLine, settings);
    const VendorTable vendors = VendorTable::deferred(paths.settingsDir, kSystemOuiRegistry, paths.vendorCacheFile());
    const SystemClock clock{};
    const StopSignals signals;
    // The stop flag and the sleep both belong to signals, which outlives runHeadlessScan because
    // that call returns before this frame ends.
    options.stop = &signals.flag();
    options.sleep = [&signals](int ms) { signals.sleep(ms); };
    return runHeadlessScan(*service, &vendors, options, clock, std::cout, std::cerr);
}

}  // namespace nimbrela
