/*
 * Renders a ClientReport as CSV lines, one JSON line, or a text table, with every age counted back
 * from the given `nowUs`. JSON is appended to one string. JsonObject writes its opening brace when
 * built, its closing brace when destroyed, and the commas between members. jsonArray writes
 * brackets and commas while a callback writes each element into the same string. Nesting therefore
 * follows the C++ scopes. Table cells are padded by display width in alignedRows, so columns stay
 * aligned with wide Japanese text.
 */
#include "app/ClientsOutput.h"

#include "app/HeadlessScan.h"
#include "base/UiText.h"
#include "common/ClientTexts.h"
#include "common/CsvLine.h"
#include "common/FixedDecimal.h"
#include "wlan/service/BssFromIes.h"

namespace nimbrela {

namespace {

// A frequency with no channel number becomes the JSON literal null rather than a number.
std::string channelJson(uint32_t freqMhz) {
    const auto channel = channelFromFrequency(freqMhz);
    return channel ? std::to_string(*channel) : "null";
}

// A frame stamped after `nowUs` counts as age 0. Seen at 1 500 000 µs with now at 4 250 000 µs
// gives "2750".
std::string ageMs(int64_t seenUs, int64_t nowUs) { return std::to_string(nowUs > seenUs ? (nowUs - seenUs) / 1000 : 0); }

// ---- JSON

class JsonObject {
public:
    // The braces come from the constructor and destructor, so the string is complete only after
    // the object is destroyed.
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonObject() { out_ += '}'; }
    // Copying is deleted because a copy would write a second closing brace.
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // A comma is written before every member but the first. The string comes back so that the
    // caller appends exactly one value after the key.
    std::string& key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        return out_;
    }
    void text(const char* name, const std::string& value) { appendJsonText(key(name), value); }
    void raw(const char* name, const std::string& value) { key(name) += value; }
    void flag(const char* name, bool value) { key(name) += value ? "true" : "false"; }
    // A member written whole elsewhere: `"name":value`.
    void member(const std::string& keyAndValue) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += keyAndValue;
    }
    void optionalNumber(const char* name, std::optional<int8_t> value) {
        // std::to_string receives the int8_t as an int, so -67 prints as the number -67 and not as
        // a character.
        key(name) += value ? std::to_string(*value) : "null";
    }

private:
    std::string& out_;
    bool first_ = true;
};

template <typename Items, typename Each>
void jsonArray(std::string& out, const Items& items, Each each) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        each(item);
    }
    out += ']';
}

void clientJson(std::string& out, const ClientSummary& c, int64_t nowUs) {
    JsonObject o(out);
    o.text("mac", c.mac.text());
    o.flag("randomised", c.randomised());
    o.optionalNumber("rssi", c.rssiDbm);
    // The lambda appends to `out`, the same string that `key` returned, so the rates land right
    // after the key.
    jsonArray(o.key("ratesMbps"), c.ratesKbps, [&out](uint32_t kbps) { out += rateMbpsText(kbps); });
    o.raw("frames", std::to_string(c.frames));
    o.raw("retries", std::to_string(c.retries));
    o.raw("retryPct", fixedDecimal(c.retryPercent(), 1));
    o.raw("lastSeenMs", ageMs(c.lastSeenUs, nowUs));
}

// ---- table

void appendPadded(std::string& out, const std::string& text, size_t width) {
    // The padding is measured by display width, not bytes, so wide characters count as the columns
    // they fill. Text wider than `width` gets no padding.
    out += text;
    const size_t used = displayWidth(text);
    if (used < width) out.append(width - used, ' ');
}

// Rows of cells in columns as wide as their widest cell, two blanks apart.
std::string alignedRows(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
    // Rows may differ in length; `widths` grows to the longest row, and each column takes its
    // widest cell.
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line = indent;
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            appendPadded(line, row[c], widths[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace

std::string clientsCsvHeader() {
    // 13 columns; client lines and probing lines both fill all of them, leaving some empty.
    return "Kind,BSSID,SSID,CH,Station,Randomised,RSSI(dBm),Rates(Mbps),Frames,Retries,Retry(%),LastSeen(s),"
           "ProbedSSIDs";
}

std::string clientsCsv(const ClientReport& report, int64_t nowUs) {
    std::string out = clientsCsvHeader() + std::string(kCsvLineEnd);
    for (const BssActivity& bss : report.bsses) {
        for (const ClientSummary& c : bss.clients) {
            // SSIDs come from the air, so they go through csvUntrustedField. The ProbedSSIDs
            // column stays empty for clients, which is why the line ends in a comma before the
            // line end.
            out += "client," + bss.bssid.text() + "," + csvUntrustedField(bss.shownSsid()) + "," +
                   channelNumberText(bss.freqMhz) + "," + c.mac.text() + "," + (c.randomised() ? "1" : "0") + "," +
                   signalDbmText(c.rssiDbm) + "," + csvField(rateListText(c.ratesKbps)) + "," + std::to_string(c.frames) +
                   "," + std::to_string(c.retries) + "," + fixedDecimal(c.retryPercent(), 1) + "," +
                   ageText(c.lastSeenUs, nowUs) + "," + std::string(kCsvLineEnd);
        }
    }
    for (const ProbingStation& p : report.probing) {
        // Probing lines leave BSSID, SSID and CH empty, put the probe count in the Frames column,
        // and leave Rates, Retries and Retry(%) empty.
        out += "probing,,,," + p.mac.text() + "," + (p.randomised() ? "1" : "0") + "," + signalDbmText(p.rssiDbm) + ",," +
               std::to_string(p.probes) + ",,," + ageText(p.lastSeenUs, nowUs) + "," +
               csvUntrustedField(probedSsidsText(p)) + std::string(kCsvLineEnd);
    }
    return out;
}

std::string bssClientsJson(const BssActivity* bss, int64_t nowUs) {
    std::string out = "\"clients\":";
    // A null `bss` gives an empty array. The static vector gives the conditional an lvalue of the
    // same type as `bss->clients`, with no copy.
    static const std::vector<ClientSummary> none;
    jsonArray(out, bss ? bss->clients : none, [&](const ClientSummary& c) { clientJson(out, c, nowUs); });
    return out;
}

std::string clientsJson(const ClientReport& report, int64_t nowUs) {
    std::string out;
    {
        // The block ends `top`'s life before the newline is appended, so the closing brace comes
        // before it.
        JsonObject top(out);
        jsonArray(top.key("bsses"), report.bsses, [&](const BssActivity& b) {
            JsonObject o(out);
            o.text("bssid", b.bssid.text());
            o.text("ssid", b.shownSsid());
            o.flag("hidden", b.hiddenSsid);
            const auto revealed = b.revealedSsid();
            // An SSID that was never revealed is written as null, so the key is present for every
            // BSS.
            if (revealed) o.text("revealedSsid", *revealed);
            else o.raw("revealedSsid", "null");
            o.raw("ch", channelJson(b.freqMhz));
            o.raw("freq", std::to_string(b.freqMhz));
            o.raw("frames", std::to_string(b.frames));
            o.raw("airtimeUs", std::to_string(b.airtimeUs));
            o.raw("deauth", std::to_string(b.deauthentications));
            o.raw("disassoc", std::to_string(b.disassociations));
            o.flag("deauthFlood", b.deauthFlood);
            o.member(bssClientsJson(&b, nowUs));
        });
        jsonArray(top.key("probing"), report.probing, [&](const ProbingStation& p) {
            JsonObject o(out);
            o.text("mac", p.mac.text());
            o.flag("randomised", p.randomised());
            o.optionalNumber("rssi", p.rssiDbm);
            jsonArray(o.key("ssids"), p.ssids, [&out](const std::string& s) { appendJsonText(out, s); });
            o.flag("wildcard", p.asksForAny);
            o.raw("probes", std::to_string(p.probes));
            o.raw("lastSeenMs", ageMs(p.lastSeenUs, nowUs));
        });
        jsonArray(top.key("channels"), report.channels, [&](const ChannelAirtime& c) {
            JsonObject o(out);
            o.raw("freq", std::to_string(c.freqMhz));
            o.raw("ch", channelJson(c.freqMhz));
            o.raw("frames", std::to_string(c.frames));
            o.raw("airtimeUs", std::to_string(c.airtimeUs));
            o.raw("observedUs", std::to_string(c.observedUs));
            const auto busy = c.busyPercent();
            // A channel with no busy share is written as null; otherwise the share is written with
            // two decimals.
            o.raw("busyPct", busy ? fixedDecimal(*busy, 2) : "null");
        });
    }
    // Each report is exactly one line.
    return out + "\n";
}

std::string clientsTable(const ClientReport& report, int64_t nowUs) {
    std::string out;
    const std::vector<std::string> clientTitles = {
        uiText("app", "クライアント"), uiText("app", "信号(dBm)"), uiText("app", "速度(Mbps)"),
        uiText("app", "フレーム"),    uiText("app", "再送(%)"),   uiText("app", "最終(秒前)")};
    for (const BssActivity& b : report.bsses) {
        // A BSS is shown only if it has clients, a deauthentication flood or a revealed name.
        if (b.clients.empty() && !b.deauthFlood && !b.revealedSsid()) continue;
        // A BSS with no SSID to show is written as "-".
        out += "BSSID " + b.bssid.text() + "  " + (b.shownSsid().empty() ? "-" : b.shownSsid()) + "  CH " +
               channelNumberText(b.freqMhz);
        if (const std::string marks = bssMarksText(b); !marks.empty()) out += "  [" + marks + "]";
        out += "\n";
        std::vector<std::vector<std::string>> rows = {clientTitles};
        for (const ClientSummary& c : b.clients)
            rows.push_back({stationText(c.mac), signalDbmText(c.rssiDbm), rateListText(c.ratesKbps),
                            std::to_string(c.frames), fixedDecimal(c.retryPercent(), 1), ageText(c.lastSeenUs, nowUs)});
        // The header row and the client rows are written only when there are clients. A BSS shown
        // for its flood or its revealed name prints its heading line alone.
        if (!b.clients.empty()) out += alignedRows(rows, "  ");
    }
    if (!report.probing.empty()) {
        out += uiText("app", "接続していない端末 (プローブ要求)") + std::string("\n");
        std::vector<std::vector<std::string>> rows = {
            {uiText("app", "端末"), uiText("app", "信号(dBm)"), uiText("app", "要求した SSID"), uiText("app", "最終(秒前)")}};
        for (const ProbingStation& p : report.probing)
            rows.push_back({stationText(p.mac), signalDbmText(p.rssiDbm), probedSsidsText(p), ageText(p.lastSeenUs, nowUs)});
        out += alignedRows(rows, "  ");
    }
    if (!report.channels.empty()) {
        out += uiText("app", "チャネルの通信時間") + std::string("\n");
        std::vector<std::vector<std::string>> rows = {
            {"CH", "MHz", uiText("app", "フレーム"), uiText("app", "通信時間(ms)"), uiText("app", "使用率(%)")}};
        for (const ChannelAirtime& c : report.channels)
            rows.push_back({channelNumberText(c.freqMhz), std::to_string(c.freqMhz), std::to_string(c.frames),
                            fixedDecimal(static_cast<double>(c.airtimeUs) / 1000.0, 1), percentText(c.busyPercent())});
        out += alignedRows(rows, "  ");
    }
    return out;
}

}  // namespace nimbrela
