// Replays every real capture of ../shared/captures through the headless scan
// and compares the result, BSS by BSS, with Wireshark's dissector (tshark).
// Skips when the captures or tshark are not there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RealCaptures.h"
#include "analysis/Security.h"

namespace {

namespace fs = std::filesystem;

using nimbrela::testing::quoted;
using nimbrela::testing::run;
using nimbrela::testing::split;
using nimbrela::testing::upper;

// ---- our JSON: arrays of flat objects with string, number, boolean and null
// values and arrays of strings (kept as one text, the strings joined by ",")
using Record = std::map<std::string, std::string>;

// Appends the decoded text to out rather than replacing it, and starts at s[i], which must be the
// opening quote. On return i is one past the closing quote, so the caller resumes right after the
// string.
bool parseString(const std::string& s, size_t& i, std::string& out) {
    if (s[i] != '"') return false;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character of the input is the only escape that fails.
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
            out += static_cast<char>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
            i += 4;
            break;
        default: out += s[i];
        }
    }
    ++i;
    return true;
}

// Takes one line of the scan's JSON output and turns every '{'…'}' object in it into a Record.
// Anything outside an object, such as the enclosing '[' and the commas between objects, is skipped
// one character at a time.
std::vector<Record> parseScan(const std::string& line) {
    std::vector<Record> records;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '{') {
            ++i;
            continue;
        }
        Record r;
        ++i;
        while (i < line.size() && line[i] != '}') {
            if (line[i] == ',') {
                ++i;
                continue;
            }
            std::string key, value;
            // If a key is not a quoted string, parsing stops and the records completed so far are
            // returned.
            if (!parseString(line, i, key)) return records;
            // The colon is skipped without any whitespace handling, so the line must be compact
            // JSON with ':' right after the key.
            ++i;  // ':'
            if (line[i] == '"') {
                parseString(line, i, value);
            } else if (line[i] == '[' && i + 1 < line.size() && line[i + 1] == '{') {
                // an array of objects (an AP's clients): compared in CaptureClientsTest
                for (int depth = 0; i < line.size();) {
                    // The object array is consumed but not kept; its key is still stored, with an
                    // empty value, at the assignment below.
                    std::string skipped;
                    if (line[i] == '"') {
                        // Strings are skipped whole so that brackets or braces inside them do not
                        // change the depth.
                        parseString(line, i, skipped);
                        continue;
                    }
                    // For example "[{}]" goes to depth 1 at '[', 2 at '{', 1 at '}' and 0 at ']'.
                    // The loop then breaks with i just past the ']'.
                    depth += line[i] == '[' || line[i] == '{' ? 1 : line[i] == ']' || line[i] == '}' ? -1 : 0;
                    ++i;
                    if (depth == 0) break;
                }
            } else if (line[i] == '[') {
                // An array of strings keeps its commas, so ["a","b"] is stored as the text a,b.
                // This is the form the ciphers and akms fields are compared in.
                for (++i; i < line.size() && line[i] != ']';) {
                    if (line[i] == ',') {
                        value += line[i++];
                        continue;
                    }
                    if (!parseString(line, i, value)) return records;
                }
                // Steps past the closing ']'.
                ++i;
            } else {
                while (i < line.size() && line[i] != ',' && line[i] != '}') value += line[i++];
            }
            // Numbers, true, false and null are kept as their raw text, so a JSON null reads back
            // as the string "null".
            r[key] = value;
        }
        // Steps past the '}' before storing the record, so the outer loop resumes after this
        // object.
        ++i;
        records.push_back(r);
    }
    return records;
}

// ---- what Wireshark says about the last beacon or probe response of each BSSID
const char* const kFields[] = {
    "wlan.bssid",
    "wlan.ssid",
    "radiotap.channel.freq",
    "wlan.ds.current_channel",
    "wlan.ht.info.primarychannel",
    "radiotap.dbm_antsignal",
    "wlan.country_info.code",
    "wlan.qbss.scount",
    "wlan.qbss.cu",
    "wlan.rsn.pcs.type",
    "wlan.rsn.akms.type",
    "wlan.rsn.capabilities.mfpr",
    "wlan.rsn.capabilities.mfpc",
    "wlan.ht.info.secchanoffset",
    "wlan.ht.info.chanwidth",
    "wlan.vht.op.channelwidth",
    "wlan.vht.op.channelcenter0",
    "wlan.vht.op.channelcenter1",
    "wlan.ext_tag.he_operation.6ghz_operation_information_present",
    "wlan.ext_tag.he_operation.vht_op_info_present",
    "wlan.ext_tag.he_operation.co_hosted_bss",
    "wlan.ext_tag.he_operation.6ghz.control.channel_width",
    "wlan.ext_tag.he_operation.6ghz.primary_channel",
    "wlan.ext_tag.bss_color_information.bss_color",
    "wlan.ext_tag.bss_color_information.bss_color_disabled",
};

using Frame = std::map<std::string, std::string>;

// Runs tshark on beacons (subtype 8) and probe responses (subtype 5), leaving out frames flagged
// with a bad FCS. It prints one tab-separated row per frame, in the order of kFields. A field that
// occurs several times in one frame has all its values joined by ','.
std::map<std::string, Frame> tsharkLastFrames(const std::string& file) {
    std::string command =
        "tshark -r " + quoted(file) +
        " -Y '(wlan.fc.type_subtype == 8 || wlan.fc.type_subtype == 5) && !(radiotap.flags.badfcs == 1)'"
        " -T fields -E separator=/t -E occurrence=a -E aggregator=,";
    for (const char* f : kFields) command += std::string(" -e ") + f;
    command += " 2>/dev/null";
    std::map<std::string, Frame> last;
    std::istringstream lines(run(command));
    std::string line;
    while (std::getline(lines, line)) {
        const auto values = split(line, '\t');
        // Rows with an unexpected column count, or with no BSSID in column 0, are dropped.
        if (values.size() != std::size(kFields) || values[0].empty()) continue;
        Frame f;
        // Every field of kFields is present in each Frame, possibly empty, so the later f.at
        // lookups find a key.
        for (size_t i = 0; i < values.size(); ++i) f[kFields[i]] = values[i];
        // A later frame of the same BSSID overwrites the earlier one, so the map holds each
        // BSSID's last frame. The key is uppercased to match the scan records, which are
        // uppercased the same way.
        last[upper(values[0])] = f;
    }
    return last;
}

// Keeps the first of the values tshark joined with ','.
std::string first(const std::string& list) { return split(list, ',')[0]; }
// Base 0 also reads "0x…" as hex. Text with no leading number, including an empty string, gives 0.
long number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 0); }

// The SSID text as this program shows it, for SSIDs that are plain UTF-8; nullopt otherwise.
std::optional<std::string> ssidText(const std::string& hex) {
    // tshark writes an SSID element of length 0 as "<MISSING>".
    if (hex.empty() || hex == "<MISSING>") return std::string("(ステルス)");
    // SSIDs not given as an even-length hex string return nullopt, and then no SSID comparison is
    // made.
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || hex.size() % 2) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    // An SSID element carries at most 32 bytes, so anything beyond that is cut.
    if (bytes.size() > 32) bytes.resize(32);
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Control bytes are shown as '.'; for example the bytes 41 09 42 give "A.B".
        if (c < 0x20) {
            out += '.';
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            return std::nullopt;  // non-ASCII: Shift-JIS and UTF-8 decoding are unit-tested elsewhere
        }
    }
    return out;
}

// 2.4 GHz: (2437-2407)/5 = 6, and 2484 is the special case 14. 6 GHz: (6135-5950)/5 = 37. 5 GHz:
// (5180-5000)/5 = 36. Any other frequency gives 0.
int channelOfMhz(long mhz) {
    if (mhz >= 2400 && mhz <= 2500) return mhz == 2484 ? 14 : static_cast<int>((mhz - 2407) / 5);
    if (mhz >= 5945 && mhz <= 7125) return static_cast<int>((mhz - 5950) / 5);
    if (mhz >= 5000 && mhz <= 5944) return static_cast<int>((mhz - 5000) / 5);
    return 0;
}

// Only the first AKM and the first pairwise cipher count. For example, AKMs "2,8" with cipher "4"
// give "WPA2-PSK(AES)". An unlisted AKM type falls back to "WPA2", and an unlisted cipher shows as
// "(?)".
std::string securityText(const Frame& f) {
    const std::string akm = f.at("wlan.rsn.akms.type");
    const std::string pcs = f.at("wlan.rsn.pcs.type");
    const long t = akm.empty() ? 0 : number(first(akm));
    std::string text = (t == 1 || t == 3 || t == 5) ? "WPA2-802.1X"
                       : t == 2                     ? "WPA2-PSK"
                       : (t == 8 || t == 9)         ? "WPA3-SAE"
                       : t == 18                    ? "WPA3-OWE"
                                                    : "WPA2";
    if (!pcs.empty()) {
        const long c = number(first(pcs));
        text += std::string("(") + (c == 4 ? "AES" : c == 2 ? "TKIP" : c == 8 ? "GCMP" : "?") + ")";
    }
    return text;
}

// The width the operation elements give: the HE 6 GHz Operation Information
// when its presence bit is set, else VHT, else HT.
std::optional<int> expectedWidth(const Frame& f) {
    // The low two bits of the HE 6 GHz control width index 20/40/80/160; for example 3 gives 160.
    if (first(f.at("wlan.ext_tag.he_operation.6ghz_operation_information_present")) == "1")
        return std::vector<int>{20, 40, 80,
                                160}[number(first(f.at("wlan.ext_tag.he_operation.6ghz.control.channel_width"))) & 3];
    if (!f.at("wlan.vht.op.channelwidth").empty()) {
        const long w = number(first(f.at("wlan.vht.op.channelwidth")));
        const long c0 = number(first(f.at("wlan.vht.op.channelcenter0")));
        const long c1 = number(first(f.at("wlan.vht.op.channelcenter1")));
        // VHT width 1 means 80 MHz, or 160 MHz when the second centre is 8 channels from the first
        // (for example 42 and 50). Width 2 gives 160 and width 3 gives 80. Width 0 gives 0, which
        // falls through to the HT check.
        const int vht = w == 1 ? (c1 == 0 ? 80 : std::labs(c1 - c0) == 8 ? 160 : 80) : w == 2 ? 160 : w == 3 ? 80 : 0;
        if (vht > 0) return vht;
    }
    if (!f.at("wlan.ht.info.secchanoffset").empty()) {
        const long s = number(first(f.at("wlan.ht.info.secchanoffset")));
        const long staWidth = number(first(f.at("wlan.ht.info.chanwidth")));
        // HT is 40 MHz only when the secondary channel lies above (1) or below (3) and the STA
        // channel width bit is 1; otherwise it is 20.
        return ((s == 1 || s == 3) && staWidth == 1) ? 40 : 20;
    }
    return 20;
}

TEST(CaptureEndToEnd, EveryRealCaptureAgreesWithWireshark) {
    const fs::path shared = nimbrela::testing::sharedDir();
    if (shared.empty()) GTEST_SKIP() << "../shared/captures is not here";
    if (run("command -v tshark").empty()) GTEST_SKIP() << "tshark is not installed";
    const std::string binary = std::string(NIMBRELA_BINARY_DIR) + "/app/nimbrela-headless";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    // The process id keeps the data directory of concurrent runs apart.
    const fs::path dataDir = fs::temp_directory_path() / ("nimbrela-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);

    // Where this program reads a field on purpose unlike Wireshark, the check follows our rule:
    std::cout << "note: channel = the one the AP announces (DS Parameter Set, HT Operation, HE 6 GHz Operation), else "
                 "radiotap\n"
                 "note: security = the first AKM suite and the first pairwise cipher only\n"
                 "note: utilisation = BSS Load byte x 100 / 255, truncated; Wireshark shows the raw byte\n"
                 "note: RSSI = the first radiotap antenna signal; 0 when the capture has none\n"
                 "note: EHT widths are not compared (Wireshark's field names vary between versions)\n";

    std::ifstream sources(shared / "captures/SOURCES.tsv");
    std::string row;
    // SOURCES.tsv has a header row; each later row names a capture file in its first column.
    std::getline(sources, row);  // header
    int files = 0, bsses = 0;
    while (std::getline(sources, row)) {
        const std::string name = split(row, '\t')[0];
        const fs::path file = shared / "captures" / name;
        // Rows whose file is not present are skipped and do not count toward files.
        if (name.empty() || !fs::exists(file)) continue;
        SCOPED_TRACE(name);
        ++files;
        // With --count 0 and --interval 0 the whole capture is scanned. Each output line is one
        // scan's JSON array, and stderr is discarded.
        const std::string ours =
            run(binary + " scan --source " + quoted("capture:" + file.string()) +
                " --format json --count 0 --interval 0 --data-dir " + quoted(dataDir.string()) + " 2>/dev/null");
        std::map<std::string, Record> last;
        // Every channel and band a BSSID showed in any scan: a hopping receiver's
        // stamp must not move an AP away from the channel it announces.
        std::map<std::string, std::set<std::string>> channelsShown, bandsShown;
        std::istringstream lines(ours);
        std::string line;
        while (std::getline(lines, line))
            for (const Record& r : parseScan(line)) {
                const std::string b = upper(r.at("bssid"));
                // Each BSSID keeps its record from the last scan line that contains it, in line
                // with tshark's last frame.
                last[b] = r;
                channelsShown[b].insert(r.at("ch"));
                bandsShown[b].insert(r.at("band"));
            }

        // Only BSSIDs that tshark reports are checked, so BSSIDs the scan shows beyond them are
        // not compared.
        for (const auto& [bssid, f] : tsharkLastFrames(file.string())) {
            SCOPED_TRACE(bssid);
            ++bsses;
            const auto it = last.find(bssid);
            // ASSERT ends the whole test at the first BSSID the scan does not report.
            ASSERT_NE(it, last.end()) << "a BSSID that sent a beacon or probe response is missing";
            const Record& r = it->second;
            if (const auto ssid = ssidText(f.at("wlan.ssid"))) EXPECT_EQ(r.at("ssid"), *ssid);

            // The channel the AP announces, else the one it was heard on.
            const std::string ds = f.at("wlan.ds.current_channel");
            const std::string ht = f.at("wlan.ht.info.primarychannel");
            const bool sixGhzInfo = first(f.at("wlan.ext_tag.he_operation.6ghz_operation_information_present")) == "1";
            const std::string heard = f.at("radiotap.channel.freq");
            // The precedence follows the note printed above: DS Parameter Set, then HT primary
            // channel, then the HE 6 GHz primary channel, then the radiotap frequency. It is 0
            // when none of these is given.
            const int channel =
                !ds.empty()   ? static_cast<int>(number(first(ds)))
                : !ht.empty() ? static_cast<int>(number(first(ht)))
                : sixGhzInfo  ? static_cast<int>(number(first(f.at("wlan.ext_tag.he_operation.6ghz.primary_channel"))))
                : heard.empty() ? 0
                                : channelOfMhz(number(first(heard)));
            EXPECT_EQ(number(r.at("ch")), channel);
            // When the AP announces its channel, every scan must have shown that one channel and a
            // single band, whatever frequency the receiver was tuned to.
            if (!ds.empty() || !ht.empty()) {
                EXPECT_EQ(channelsShown[bssid], std::set<std::string>{std::to_string(channel)});
                EXPECT_EQ(bandsShown[bssid].size(), 1u);
            }

            const std::string signal = f.at("radiotap.dbm_antsignal");
            // The scan writes a JSON null, which parseScan keeps as the text "null".
            if (signal.empty()) EXPECT_EQ(r.at("rssi"), "null");
            else EXPECT_EQ(number(r.at("rssi")), number(first(signal)));

            const std::string country = f.at("wlan.country_info.code");
            // Only the two letters of the country string are compared, not its environment byte.
            EXPECT_EQ(r.at("country"), country.empty() ? "" : first(country).substr(0, 2));

            const std::string stations = f.at("wlan.qbss.scount");
            // -1 stands for no BSS Load element.
            EXPECT_EQ(number(r.at("staCount")), stations.empty() ? -1 : number(first(stations)));
            const std::string load = f.at("wlan.qbss.cu");
            // For example, a byte of 128 gives 128*100/255 = 50.
            EXPECT_EQ(number(r.at("chUtil")), load.empty() ? -1 : number(first(load)) * 100 / 255);

            // The sec text is compared only when the frame carries an RSN pairwise cipher or AKM
            // list.
            if (!f.at("wlan.rsn.akms.type").empty() || !f.at("wlan.rsn.pcs.type").empty())
                EXPECT_EQ(r.at("sec"), securityText(f));
            // Every suite of the RSN element by name, and PMF from its capabilities.
            const auto names = [](const std::string& types, std::string (*nameOf)(uint32_t)) {
                std::string text;
                if (types.empty()) return text;
                for (const std::string& t : split(types, ','))
                    text += (text.empty() ? "" : ",") +
                            nameOf(nimbrela::suiteSelector(nimbrela::kIeee80211Oui, static_cast<uint8_t>(number(t))));
                return text;
            };
            EXPECT_EQ(r.at("ciphers"), names(f.at("wlan.rsn.pcs.type"), nimbrela::cipherSuiteName));
            EXPECT_EQ(r.at("akms"), names(f.at("wlan.rsn.akms.type"), nimbrela::akmSuiteName));
            // tshark may print these flags as 1 or as True. MFPR takes precedence over MFPC.
            const bool mfpr =
                first(f.at("wlan.rsn.capabilities.mfpr")) == "1" || first(f.at("wlan.rsn.capabilities.mfpr")) == "True";
            const bool mfpc =
                first(f.at("wlan.rsn.capabilities.mfpc")) == "1" || first(f.at("wlan.rsn.capabilities.mfpc")) == "True";
            EXPECT_EQ(r.at("pmf"), mfpr ? "required" : mfpc ? "capable" : "off");

            if (const auto width = expectedWidth(f)) EXPECT_EQ(number(r.at("width")), *width);

            const std::string colour = f.at("wlan.ext_tag.bss_color_information.bss_color");
            const long expectedColour = colour.empty() ? 0
                                        : first(f.at("wlan.ext_tag.bss_color_information.bss_color_disabled")) == "1"
                                            ? -1
                                            : number(first(colour));
            // 0 when there is no BSS Color element, and -1 when the element marks the colour as
            // disabled.
            EXPECT_EQ(number(r.at("bssColor")), expectedColour);
        }
    }
    fs::remove_all(dataDir);
    std::cout << files << " captures, " << bsses << " BSSIDs compared\n";
    // At least one capture from SOURCES.tsv must have been compared.
    EXPECT_GT(files, 0);
}

}  // namespace
