#include "wlan/WlanClient.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "analysis/Capabilities.h"
#include "analysis/IeWalker.h"
#include "analysis/Vendors.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

constexpr const char* kHiddenSsid = "(ステルス)";
constexpr const char* kUnnamedMbssid = "(MBSSID)";
// Header plus one entry: anything shorter holds no record.
constexpr size_t kMinBssListBytes = layout::kBssListHeader + layout::kBssEntrySize;
// The connection buffer must reach past the six BSSID bytes.
constexpr size_t kMinConnectionBytes = layout::kConnBssid + 6;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A BSSID text as a number, so that texts differing only in case are equal;
// a text that is no BSSID keeps its own key above the 48-bit range.
uint64_t bssidKey(std::string_view bssid) {
    uint64_t key = 0;
    if (bssid.size() != 17) return std::hash<std::string_view>{}(bssid) | (1ull << 63);
    for (size_t i = 0; i < 17; i += 3) {
        const int high = hexValue(bssid[i]);
        const int low = hexValue(bssid[i + 1]);
        if (high < 0 || low < 0 || (i + 2 < 17 && bssid[i + 2] != ':')) {
            return std::hash<std::string_view>{}(bssid) | (1ull << 63);
        }
        key = (key << 8) | static_cast<uint64_t>(high * 16 + low);
    }
    return key;
}

int scoreOfState(int32_t state) {
    switch (state) {
    case layout::kStateConnected: return 100;
    case layout::kStateAssociating: return 80;
    case layout::kStateAuthenticating: return 70;
    case layout::kStateDisconnected: return 40;
    default: return 10;
    }
}

// One Nontransmitted BSSID Profile of a Multiple BSSID element.
struct NontransmittedProfile {
    std::string name;  // "" when the profile carries no usable SSID
    int bssidIndex = 0;
};

NontransmittedProfile readProfile(std::span<const uint8_t> profile) {
    NontransmittedProfile result;
    walkBody(profile, 0, [&](const InfoElement& e) {
        if (e.id == 0) {
            if (e.length == 0) {
                result.name = kHiddenSsid;
            } else if (e.length <= 32) {
                result.name = ansiText(e.body, 0, e.length);
            }
        } else if (e.id == 85 && e.length > 0) {
            result.bssidIndex = e.body[0];
        }
    });
    return result;
}

// The BSSID of the nontransmitted radio with index k under a MaxBSSID indicator m:
// the low m bits of the last octet count on by k, modulo 2^m.
std::string derivedBssid(const std::string& transmitted, int m, int k) {
    if (transmitted.size() != 17) return {};
    const int high = hexValue(transmitted[15]);
    const int low = hexValue(transmitted[16]);
    if (high < 0 || low < 0) return {};
    const unsigned v = static_cast<unsigned>(high * 16 + low);
    const unsigned mask = (1u << m) - 1u;
    const unsigned octet = ((v & ~mask) + ((v + static_cast<unsigned>(k)) & mask)) & 0xFFu;
    char last[3];
    std::snprintf(last, sizeof last, "%02X", octet);
    return transmitted.substr(0, 15) + last;
}

}  // namespace

std::string interfaceStateName(int32_t state) {
    switch (state) {
    case 0: return "未接続";
    case 1: return "接続中(認証待ち)";
    case 2: return "検出中";
    case 3: return "切断中";
    case 4: return "切断済み";
    case 5: return "アソシエート中";
    case 6: return "ローミング中";
    case 7: return "認証中";
    default: return "状態(" + std::to_string(state) + ")";
    }
}

std::string phyTypeName(uint32_t phyType) {
    static const char* const kNames[] = {"?",    "FHSS", "DSSS", "IR",   "11a",  "11b",
                                         "11g",  "11n",  "11ac", "11ad", "11ax", "11be"};
    return phyType < std::size(kNames) ? kNames[phyType] : "?";
}

BandChannel bandAndChannel(uint32_t centerFrequencyKhz) {
    const int64_t mhz = centerFrequencyKhz / 1000;
    // C++ division truncates toward zero, as the channel rule asks (2400 MHz is channel -1).
    if (mhz >= 2400 && mhz <= 2500) return {"2.4G", mhz == 2484 ? 14 : static_cast<int32_t>((mhz - 2407) / 5)};
    if (mhz >= 5945 && mhz <= 7125) return {"6G", static_cast<int32_t>((mhz - 5950) / 5)};
    if (mhz >= 5000 && mhz <= 5944) return {"5G", static_cast<int32_t>((mhz - 5000) / 5)};
    return {"?", 0};
}

std::string guidHexText(const Guid& guid) {
    std::string text;
    text.reserve(32);
    char pair[3];
    for (uint8_t b : guid) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

std::vector<InterfaceInfo> decodeInterfaceList(Bytes list) {
    std::vector<InterfaceInfo> result;
    if (list.size() < layout::kInterfaceListHeader) return result;
    const uint64_t fits = (list.size() - layout::kInterfaceListHeader) / layout::kInterfaceInfoSize;
    const uint64_t count = std::min<uint64_t>(readDword(list, 0), fits);
    result.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const size_t base = layout::kInterfaceListHeader + i * layout::kInterfaceInfoSize;
        InterfaceInfo info;
        std::copy_n(list.begin() + base + layout::kInterfaceGuid, info.guid.size(), info.guid.begin());
        info.description = wideText(list.subspan(base + layout::kInterfaceDescription),
                                    layout::kInterfaceDescriptionBytes);
        info.state = readLong(list, base + layout::kInterfaceState);
        result.push_back(std::move(info));
    }
    return result;
}

void sortByRssi(std::vector<ApEntry>& entries) {
    // A stable sort gives exactly what an insertion sort that moves each record in
    // front of every earlier, strictly weaker one gives: equal RSSI keeps scan order.
    // The keys are sorted, then each record moves once: records are large.
    std::vector<std::pair<int32_t, uint32_t>> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) order[i] = {entries[i].rssi, static_cast<uint32_t>(i)};
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ApEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [rssi, index] : order) sorted.push_back(std::move(entries[index]));
    entries.swap(sorted);
}

WlanClient::WlanClient(WlanService& service, const VendorTable* vendors) : service_(service), vendors_(vendors) {}

bool WlanClient::enumerate(WlanSession& session, std::vector<InterfaceInfo>& interfaces) {
    Buffer list;
    if (session.enumInterfaces(list) != kWlanOk) return false;
    interfaces = decodeInterfaceList(list);
    return true;
}

int WlanClient::listInterfaces(std::vector<std::string>& texts, std::vector<std::string>& guidHex) {
    texts.clear();
    guidHex.clear();
    WlanSession session(service_);
    std::vector<InterfaceInfo> interfaces;
    if (!enumerate(session, interfaces)) return 0;
    for (const InterfaceInfo& info : interfaces) {
        texts.push_back(info.description + " [" + interfaceStateName(info.state) + "]");
        guidHex.push_back(guidHexText(info.guid));
    }
    return static_cast<int>(texts.size());
}

std::string WlanClient::pickBestInterface() {
    hasSelectedGuid_ = false;
    WlanSession session(service_);
    std::vector<InterfaceInfo> interfaces;
    if (!enumerate(session, interfaces) || interfaces.empty()) return {};
    const InterfaceInfo* best = &interfaces.front();
    for (const InterfaceInfo& info : interfaces) {
        // A later adapter must score strictly more to win.
        if (scoreOfState(info.state) > scoreOfState(best->state)) best = &info;
    }
    selectedGuid_ = best->guid;
    hasSelectedGuid_ = true;
    return best->description;
}

void WlanClient::selectInterface(std::string_view guidHex) {
    std::string digits;
    for (char c : guidHex) {
        if (hexValue(c) >= 0) digits += c;
    }
    if (digits.size() < 32) {
        hasSelectedGuid_ = false;
        return;
    }
    for (size_t i = 0; i < selectedGuid_.size(); ++i) {
        selectedGuid_[i] = static_cast<uint8_t>(hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]));
    }
    hasSelectedGuid_ = true;
}

std::optional<InterfaceInfo> WlanClient::chooseInterface(WlanSession& session) const {
    std::vector<InterfaceInfo> interfaces;
    if (!enumerate(session, interfaces) || interfaces.empty()) return std::nullopt;
    if (hasSelectedGuid_) {
        for (InterfaceInfo& info : interfaces) {
            if (info.guid == selectedGuid_) return std::move(info);
        }
    }
    return std::move(interfaces.front());
}

bool WlanClient::requestScan() {
    WlanSession session(service_);
    const std::optional<InterfaceInfo> iface = chooseInterface(session);
    return iface && session.scan(iface->guid) == kWlanOk;
}

std::string WlanClient::vendorOf(const std::string& bssid) const {
    return vendors_ ? vendors_->lookup(bssid) : std::string();
}

int WlanClient::getBssList(std::vector<ApEntry>& entries) {
    entries.clear();
    Buffer list;
    std::string connectedBssid;
    {
        // The session ends before the decoding: the service is not held meanwhile.
        WlanSession session(service_);
        const std::optional<InterfaceInfo> iface = chooseInterface(session);
        if (!iface) return 0;
        Buffer connection;
        if (session.queryInterface(iface->guid, WlanOpcode::CurrentConnection, connection) == kWlanOk &&
            connection.size() >= kMinConnectionBytes) {
            connectedBssid = macText(connection, layout::kConnBssid);
        }
        if (session.getNetworkBssList(iface->guid, list) != kWlanOk) return 0;
    }

    // The list is as long as its header says, but never longer than what arrived.
    const size_t total = std::min<size_t>(readDword(list, 0), list.size());
    if (total < kMinBssListBytes) return 0;
    const Bytes copy = Bytes(list).first(total);

    int64_t n = readLong(copy, 4);
    if (n < 1) return 0;
    if (static_cast<uint64_t>(total) < static_cast<uint64_t>(n) * layout::kBssEntrySize + layout::kBssListHeader) {
        n = static_cast<int64_t>((total - layout::kBssListHeader) / layout::kBssEntrySize);
        if (n < 1) return 0;
    }

    entries.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t base = layout::kBssListHeader + i * layout::kBssEntrySize;
        ApEntry& e = entries[i];
        const int32_t ssidLength = std::clamp<int32_t>(readLong(copy, base + layout::kBssSsidLength), 0, 32);
        e.ssid = ssidLength == 0 ? std::string(kHiddenSsid)
                                 : ansiText(copy, base + layout::kBssSsid, static_cast<size_t>(ssidLength));
        e.bssid = macText(copy, base + layout::kBssBssid);
        e.phy = phyTypeName(readDword(copy, base + layout::kBssPhyType));
        e.rssi = readLong(copy, base + layout::kBssRssi);
        e.quality = std::clamp<int32_t>(readLong(copy, base + layout::kBssLinkQuality), 0, 100);
        BandChannel bc = bandAndChannel(readDword(copy, base + layout::kBssCenterFrequency));
        e.band = std::move(bc.band);
        e.ch = bc.ch;
        e.width = channelWidth(copy, base);
        e.chSpan = chSpanText(copy, base, e.ch, e.width);
        e.ieCap = ieCapText(copy, base);
        e.bssColor = bssColorOf(copy, base);
        analyseIes(copy, base, e);
        e.vendor = vendorOf(e.bssid);
        e.connected = !connectedBssid.empty() && equalsIgnoreCase(connectedBssid, e.bssid);
    }

    expandMultipleBssid(copy, entries.size(), entries);
    return static_cast<int>(entries.size());
}

void WlanClient::expandMultipleBssid(Bytes copy, size_t scanned, std::vector<ApEntry>& entries) const {
    std::unordered_set<uint64_t> known;
    known.reserve(entries.size() * 2);
    for (const ApEntry& e : entries) known.insert(bssidKey(e.bssid));

    for (size_t i = 0; i < scanned; ++i) {
        const size_t base = layout::kBssListHeader + i * layout::kBssEntrySize;
        walkEntryIes(copy, base, [&](const InfoElement& element) {
            if (element.id != 71 || element.length == 0) return;
            const int m = element.body[0];
            if (m == 0 || m > 8) return;
            walkBody(element.body, 1, [&](const InfoElement& sub) {
                if (sub.id != 0 || sub.length <= 1) return;
                const NontransmittedProfile profile = readProfile(sub.body);
                if (profile.bssidIndex <= 0) return;
                std::string bssid = derivedBssid(entries[i].bssid, m, profile.bssidIndex);
                if (bssid.empty() || !known.insert(bssidKey(bssid)).second) return;
                ApEntry added = entries[i];
                added.ssid = profile.name.empty() ? std::string(kUnnamedMbssid) : profile.name;
                added.bssid = std::move(bssid);
                added.vendor = vendorOf(added.bssid);
                added.connected = false;
                added.staCount = -1;
                added.chUtil = -1;
                entries.push_back(std::move(added));
            });
        });
    }
}

}  // namespace nimbrela
