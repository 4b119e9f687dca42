/*
 * Turns the service's adapter list into InterfaceInfo items, keeps which adapter is selected by
 * GUID, and fetches scan bytes. Every public call opens its own WlanSession, lists the adapters
 * through enumerate, resolves the target with chooseInterface and lets the session close on
 * return; only selectedGuid_ and hasSelectedGuid_ carry over between calls.
 */
#include "wlan/WlanClient.h"

#include <algorithm>
#include <cstdio>

#include "wlan/AsciiText.h"
#include "base/UiText.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

// The connection buffer must reach past the six BSSID bytes.
constexpr size_t kMinConnectionBytes = layout::kConnBssid + 6;

// Ranks adapter states for pickBestInterface: connected before associating before authenticating
// before disconnected, any other state last.
int scoreOfState(int32_t state) {
    switch (state) {
    case layout::kStateConnected: return 100;
    case layout::kStateAssociating: return 80;
    case layout::kStateAuthenticating: return 70;
    case layout::kStateDisconnected: return 40;
    default: return 10;
    }
}

}  // namespace

// The numbers follow the WLAN_INTERFACE_STATE order; an unknown state shows its number in the
// label.
std::string interfaceStateName(int32_t state) {
    switch (state) {
    case 0: return uiText("wlan", "未接続");
    case 1: return uiText("wlan", "接続中");
    case 2: return uiText("wlan", "アドホック");
    case 3: return uiText("wlan", "切断中");
    case 4: return uiText("wlan", "切断済み");
    case 5: return uiText("wlan", "アソシエート中");
    case 6: return uiText("wlan", "検出中");
    case 7: return uiText("wlan", "認証中");
    default: return uiText("wlan", "状態(") + std::to_string(state) + ")";
    }
}

std::string guidHexText(const Guid& guid) {
    std::string text;
    text.reserve(32);
    char pair[3];
    for (uint8_t b : guid) {
        // Two digits per byte with no separators; pair holds a third char for the terminator
        // snprintf writes.
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

std::vector<InterfaceInfo> decodeInterfaceList(Bytes list) {
    std::vector<InterfaceInfo> result;
    if (list.size() < layout::kInterfaceListHeader) return result;
    // Items that fit after the header; a count of 5 with room for only 2 whole items decodes 2.
    const uint64_t fits = (list.size() - layout::kInterfaceListHeader) / layout::kInterfaceInfoSize;
    const uint64_t count = std::min<uint64_t>(readDword(list, 0), fits);
    result.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const size_t base = layout::kInterfaceListHeader + i * layout::kInterfaceInfoSize;
        InterfaceInfo info;
        std::copy_n(list.begin() + base + layout::kInterfaceGuid, info.guid.size(), info.guid.begin());
        info.description =
            wideText(list.subspan(base + layout::kInterfaceDescription), layout::kInterfaceDescriptionBytes);
        info.state = readLong(list, base + layout::kInterfaceState);
        result.push_back(std::move(info));
    }
    return result;
}

WlanClient::WlanClient(WlanService& service) : service_(service) {}

bool WlanClient::enumerate(WlanSession& session, std::vector<InterfaceInfo>& interfaces) {
    Buffer list;
    if (session.enumInterfaces(list) != WlanError::None) return false;
    interfaces = decodeInterfaceList(list);
    return true;
}

int WlanClient::listInterfaces(std::vector<std::string>& texts, std::vector<std::string>& guidHex) {
    // Cleared first so a failed enumeration leaves both lists empty and returns 0; the two lists
    // stay index-aligned.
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
    // Cleared up front so a failed or empty enumeration leaves no selection and returns an empty
    // description.
    hasSelectedGuid_ = false;
    WlanSession session(service_);
    std::vector<InterfaceInfo> interfaces;
    if (!enumerate(session, interfaces) || interfaces.empty()) return {};
    // Disconnected (40) then connected (100) picks the second; two connected adapters keep the
    // first.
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
    // Only hex digits count, so braces and dashes in GUID text are skipped; only the leading
    // digits are used.
    for (char c : guidHex) {
        if (hexDigitValue(c) >= 0) digits += c;
    }
    // Too few digits drops the selection rather than keeping the old one.
    if (digits.size() < 32) {
        hasSelectedGuid_ = false;
        return;
    }
    for (size_t i = 0; i < selectedGuid_.size(); ++i) {
        selectedGuid_[i] = *hexByte(digits[2 * i], digits[2 * i + 1]);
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
    // True only when the scan request was accepted; the results are fetched later by readScan.
    return iface && session.scan(iface->guid) == WlanError::None;
}

ScanBytes WlanClient::readScan() {
    ScanBytes scan;
    // The session ends before anyone decodes: the service is not held meanwhile.
    WlanSession session(service_);
    const std::optional<InterfaceInfo> iface = chooseInterface(session);
    if (!iface) return scan;
    Buffer connection;
    // The connected BSSID is taken only when the query succeeds and the buffer reaches past its
    // six bytes at kConnBssid; otherwise it stays empty.
    if (session.queryInterface(iface->guid, WlanOpcode::CurrentConnection, connection) == WlanError::None &&
        connection.size() >= kMinConnectionBytes) {
        scan.connectedBssid = readMac(connection, layout::kConnBssid);
    }
    // A failed list call clears whatever the buffer received, so decoders see an empty list.
    if (session.getNetworkBssList(iface->guid, scan.bssList) != WlanError::None) scan.bssList.clear();
    scan.hostClockNow = service_.hostClockNow();
    return scan;
}

}  // namespace nimbrela
