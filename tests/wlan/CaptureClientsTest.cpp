// Every real capture of ../shared/captures that holds data frames, compared
// with Wireshark's dissector (tshark): the clients of each BSSID with their
// frame and retry counts as `nimbrela clients` prints them, and the air time
// of every frame as the decoder works it out. Skips when the captures or
// tshark are not there.

#include <gtest/gtest.h>
#include <pcap/pcap.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RealCaptures.h"
#include "wlan/capture/CaptureReader.h"

namespace {

namespace fs = std::filesystem;

using nimbrela::testing::quoted;
using nimbrela::testing::run;
using nimbrela::testing::sharedDir;
using nimbrela::testing::split;
using nimbrela::testing::upper;

// Reads SOURCES.tsv under the shared captures directory. The first line is skipped, and the first
// tab-separated column of each row names a file. Only names that are non-empty and exist on disk
// are kept, so a missing or empty list yields no captures and the tests below compare nothing.
std::vector<fs::path> realCaptures(const fs::path& shared) {
    std::vector<fs::path> files;
    std::ifstream sources(shared / "captures/SOURCES.tsv");
    std::string row;
    std::getline(sources, row);  // header
    while (std::getline(sources, row)) {
        const std::string name = split(row, '\t')[0];
        if (!name.empty() && fs::exists(shared / "captures" / name)) files.push_back(shared / "captures" / name);
    }
    return files;
}

// Frames and retries of one client of one BSSID.
struct Counts {
    long frames = 0;
    long retries = 0;
    bool operator==(const Counts&) const = default;
};
using Clients = std::map<std::string, std::map<std::string, Counts>>;  // BSSID -> client -> counts

// Lets gtest print Counts when an EXPECT_EQ on Clients fails.
std::ostream& operator<<(std::ostream& o, const Counts& c) { return o << c.frames << " frames, " << c.retries << " retries"; }

// Reads the first two hex digits as the first octet and tests its low bit, the group bit. For
// example, "01:00:5e..." gives 1 (group) and "a0:..." gives 0. Text shorter than two characters
// counts as no group address.
bool isGroup(const std::string& mac) {
    return mac.size() >= 2 && (std::strtol(mac.substr(0, 2).c_str(), nullptr, 16) & 1);
}

// The clients as Wireshark names them: the station address (wlan.staa) of a
// data frame to or from the DS that is no group address, and the sender of an
// association or reassociation request.
Clients tsharkClients(const std::string& file, long& dataFrames) {
    const std::string out = run("tshark -r " + quoted(file) +
                                " -Y '!(radiotap.flags.badfcs == 1)' -T fields -E separator=/t"
                                " -e wlan.fc.type -e wlan.fc.subtype -e wlan.fc.ds -e wlan.bssid -e wlan.staa"
                                " -e wlan.sa -e wlan.fc.retry 2>/dev/null");
    Clients clients;
    dataFrames = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto v = split(line, '\t');
        // Lines with a field count other than seven, or with no frame type (packets that are not
        // 802.11), are skipped. Base 0 in strtol accepts both decimal and 0x-prefixed hex output.
        if (v.size() != 7 || v[0].empty()) continue;
        const long type = std::strtol(v[0].c_str(), nullptr, 0), subtype = std::strtol(v[1].c_str(), nullptr, 0);
        const long ds = std::strtol(v[2].c_str(), nullptr, 0);
        std::string client;
        if (type == 2) {
            ++dataFrames;
            // A DS value of 1 or 2 means exactly one of ToDS and FromDS is set. Ad hoc (0) and WDS
            // (3) data frames still count toward dataFrames but name no client.
            if (ds == 1 || ds == 2) client = v[4];
        } else if (type == 0 && (subtype == 0 || subtype == 2)) {
            // Management subtypes 0 and 2 are association and reassociation requests, whose sender
            // address is taken as the client.
            client = v[5];
        }
        // Drops entries with no client, a group client, no BSSID or a group BSSID, and those whose
        // client is the BSSID itself, so an AP's own frames never count it as its own client.
        if (client.empty() || isGroup(client) || v[3].empty() || isGroup(v[3]) || client == v[3]) continue;
        // Both addresses are upper-cased so they match the keys that ourClients takes from the
        // JSON.
        Counts& c = clients[upper(v[3])][upper(client)];
        ++c.frames;
        // The retry flag is counted whether tshark writes it as "1" or "True".
        if (v[6] == "1" || v[6] == "True") ++c.retries;
    }
    return clients;
}

// The clients in `nimbrela clients --format json`: the objects of each BSS's "clients" array.
std::string field(const std::string& object, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    const size_t at = object.find(marker);
    if (at == std::string::npos) return {};
    size_t from = at + marker.size(), to = from;
    if (object[from] == '"') {
        to = object.find('"', from + 1);
        return object.substr(from + 1, to - from - 1);
    }
    while (to < object.size() && object[to] != ',' && object[to] != '}' && object[to] != ']') ++to;
    return object.substr(from, to - from);
}

Clients ourClients(const std::string& json) {
    Clients clients;
    const std::string bssKey = "{\"bssid\":\"";
    for (size_t at = json.find(bssKey); at != std::string::npos; at = json.find(bssKey, at + 1)) {
        // A MAC address as text is 17 characters (six pairs and five colons), read straight after
        // the opening quote.
        const std::string bssid = json.substr(at + bssKey.size(), 17);
        const size_t listAt = json.find("\"clients\":[", at);
        if (listAt == std::string::npos) break;
        // Each client object ends with "}" and holds no nested object; its rates are a number list.
        size_t p = listAt + 11;
        while (p < json.size() && json[p] == '{') {
            const size_t end = json.find('}', p);
            const std::string object = json.substr(p, end - p + 1);
            // Each client's frames and retries are stored under its mac. A client listed twice
            // under one BSSID keeps only its last counts.
            clients[bssid][field(object, "mac")] = {std::strtol(field(object, "frames").c_str(), nullptr, 10),
                                                    std::strtol(field(object, "retries").c_str(), nullptr, 10)};
            p = end + 1;
            if (p < json.size() && json[p] == ',') ++p;
        }
    }
    return clients;
}

TEST(CaptureClients, EveryRealCaptureAgreesWithWireshark) {
    const fs::path shared = sharedDir();
    if (shared.empty()) GTEST_SKIP() << "../shared/captures is not here";
    if (run("command -v tshark").empty()) GTEST_SKIP() << "tshark is not installed";
    // The headless binary must already be built. Its absence fails the test instead of skipping
    // it.
    const std::string binary = std::string(NIMBRELA_BINARY_DIR) + "/app/nimbrela-headless";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    // The process id makes the data directory unique, so parallel runs do not share stored state.
    // The directory is removed once all captures are done.
    const fs::path dataDir = fs::temp_directory_path() / ("nimbrela-clients-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    std::cout << "note: a client = the station of a data frame to or from the DS (no group address), or the sender "
                 "of an association request; frames and retries count those frames\n";

    int files = 0;
    long pairs = 0;
    for (const fs::path& file : realCaptures(shared)) {
        long dataFrames = 0;
        const Clients theirs = tsharkClients(file.string(), dataFrames);
        // Captures with no data frames for tshark are neither run nor counted in files.
        if (dataFrames == 0) continue;
        SCOPED_TRACE(file.filename().string());
        ++files;
        const std::string json =
            run(binary + " clients --source " + quoted("capture:" + file.string()) + " --format json --data-dir " +
                quoted(dataDir.string()) + " 2>/dev/null");
        ASSERT_FALSE(json.empty());
        const Clients ours = ourClients(json);
        for (const auto& [bssid, clients] : theirs) {
            SCOPED_TRACE(bssid);
            const auto it = ours.find(bssid);
            // Every BSSID that tshark gives clients must appear in our output, and its client map
            // must match exactly, counts included.
            ASSERT_NE(it, ours.end()) << "a BSSID with clients is missing";
            EXPECT_EQ(it->second, clients);
            pairs += static_cast<long>(clients.size());
        }
        for (const auto& [bssid, clients] : ours) {
            // The reverse check covers only BSSIDs for which we list clients, so BSSIDs printed
            // with an empty client list are allowed.
            if (!clients.empty()) EXPECT_TRUE(theirs.contains(bssid)) << bssid << " has clients Wireshark does not see";
        }
    }
    fs::remove_all(dataDir);
    std::cout << files << " captures with data frames, " << pairs << " clients compared\n";
    EXPECT_GT(files, 0);
}

// The air time of each frame: Wireshark's (wlan_radio.duration) where the
// capture gives a rate, else the Duration field.
TEST(CaptureClients, FrameDurationsAgreeWithWireshark) {
    const fs::path shared = sharedDir();
    if (shared.empty()) GTEST_SKIP() << "../shared/captures is not here";
    if (run("command -v tshark").empty()) GTEST_SKIP() << "tshark is not installed";
    long fromRate = 0, fromField = 0;
    for (const fs::path& file : realCaptures(shared)) {
        SCOPED_TRACE(file.filename().string());
        const std::string out = run("tshark -r " + quoted(file.string()) +
                                    " -T fields -E separator=/t -e frame.number -e radiotap.flags.badfcs"
                                    " -e wlan_radio.duration -e wlan.duration -e wlan.fc.type 2>/dev/null");
        std::map<long, std::vector<std::string>> theirs;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const auto v = split(line, '\t');
            // Rows are keyed by tshark's frame number and must have all five fields.
            if (v.size() == 5) theirs[std::strtol(v[0].c_str(), nullptr, 10)] = v;
        }

        char errbuf[PCAP_ERRBUF_SIZE] = {};
        pcap_t* pcap = pcap_open_offline(file.c_str(), errbuf);
        ASSERT_NE(pcap, nullptr) << errbuf;
        const int linkType = pcap_datalink(pcap);
        nimbrela::AirLog log;
        pcap_pkthdr* header = nullptr;
        const u_char* data = nullptr;
        // Packets are numbered from 1 in read order so they line up with tshark's frame.number.
        for (long number = 1; pcap_next_ex(pcap, &header, &data) == 1; ++number) {
            // caplen is the number of bytes captured and len the packet's original length, which
            // the air time is worked out from.
            const auto air = nimbrela::decodeAirPacket(linkType, std::span<const uint8_t>(data, header->caplen),
                                                       header->len, log);
            const auto it = theirs.find(number);
            // A missing row or an empty frame type means tshark saw no 802.11 frame, so the
            // decoder's result is not checked.
            if (it == theirs.end() || it->second[4].empty()) continue;  // no 802.11 frame for Wireshark either
            const auto& v = it->second;
            SCOPED_TRACE("frame " + std::to_string(number));
            if (v[1] == "1" || v[1] == "True") {
                EXPECT_FALSE(air.has_value()) << "a frame with a bad FCS is counted";
                continue;
            }
            ASSERT_TRUE(air.has_value());
            if (!v[2].empty()) {
                // When tshark gives a radio duration, which it does where the capture has a rate,
                // our air time must equal it exactly.
                EXPECT_EQ(air->airtimeUs, std::strtoul(v[2].c_str(), nullptr, 10));
                ++fromRate;
            } else {
                // Without one, the Duration field is expected, with an empty field taken as 0.
                EXPECT_EQ(air->airtimeUs, v[3].empty() ? 0 : std::strtoul(v[3].c_str(), nullptr, 10));
                ++fromField;
            }
        }
        pcap_close(pcap);
    }
    std::cout << fromRate << " frame durations from the rate, " << fromField << " from the Duration field compared\n";
    // At least one frame must have been checked against a rate-based duration, so a run on
    // captures without rates does not pass unnoticed.
    EXPECT_GT(fromRate, 0);
}

}  // namespace
