/*
 * Reads one wireless adapter through a WLAN session and turns its answers into display texts:
 * channel, radio switches, supported auth/cipher pairs and GUID. Each query checks the error code
 * and the answer's size before reading, and returns a neutral value ("", 0 or the unknown text)
 * when either check fails. queryAdapterInfo opens its own session, picks the interface through the
 * client and runs the queries one after another. A failed query leaves only its own field neutral.
 */
#include "wlan/AdapterQueries.h"

#include <algorithm>
#include <cstdio>

#include "wlan/ByteReader.h"
#include "base/UiText.h"
#include "wlan/WlanClient.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

// The most pairs the adapter text lists.
constexpr uint32_t kMaxPairs = 32;
// A radio-state answer must reach the first PHY entry's hardware state.
constexpr size_t kRadioStateMinBytes = 16;
// Below this a pair list has not even its count.
constexpr size_t kPairListMinBytes = 4;

}  // namespace

std::string radioStateName(uint32_t state) {
    switch (state) {
    // Any value other than on and off, including 0, shows the localised unknown text.
    case layout::kRadioOn: return "ON";
    case layout::kRadioOff: return "OFF";
    default: return uiText("wlan", "不明");
    }
}

std::string authAlgorithmName(int32_t auth) {
    switch (auth) {
    case 1: return "Open";
    case 2: return "SharedKey";
    case 3: return "WPA";
    case 4: return "WPA-PSK";
    case 6: return "WPA2";
    case 7: return "WPA2-PSK";
    case 8: return "WPA3";
    case 9: return "WPA3-SAE";
    case 10: return "OWE";
    // Values not listed keep their number in the text, e.g. 5 gives "Auth(5)".
    default: return "Auth(" + std::to_string(auth) + ")";
    }
}

std::string cipherAlgorithmName(int32_t cipher) {
    switch (cipher) {
    case 0: return "None";
    case 1: return "WEP40";
    case 2: return "TKIP";
    case 4: return "CCMP(AES)";
    case 5: return "WEP104";
    case 8: return "GCMP";
    case 9: return "GCMP256";
    case 256: return "WEP";
    default: return "Ciph(" + std::to_string(cipher) + ")";
    }
}

std::string guidText(const Guid& guid) {
    const Bytes b(guid);
    // The formatted GUID is 38 characters, so 40 bytes leaves room for the terminating NUL.
    char text[40];
    // The first three fields are read little-endian and the last eight bytes are printed in their
    // stored order.
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  static_cast<unsigned>(readDword(b, 0)), static_cast<unsigned>(readWord(b, 4)),
                  static_cast<unsigned>(readWord(b, 6)), guid[8], guid[9], guid[10], guid[11], guid[12], guid[13],
                  guid[14], guid[15]);
    return text;
}

int32_t queryChannel(WlanSession& session, const Guid& guid) {
    Buffer buf;
    if (session.queryInterface(guid, WlanOpcode::ChannelNumber, buf) != WlanError::None) return 0;
    // An answer shorter than one dword reads as channel 0, the same as a failed query.
    if (buf.size() < 4) return 0;
    return static_cast<int32_t>(readDword(Bytes(buf), 0));
}

std::string radioStateText(WlanSession& session, const Guid& guid) {
    Buffer buf;
    if (session.queryInterface(guid, WlanOpcode::RadioState, buf) != WlanError::None) return uiText("wlan", "不明");
    const Bytes bytes(buf);
    // An answer whose first dword is zero, or that is too short to hold the first entry's hardware
    // state, gives the unknown text.
    if (bytes.size() < kRadioStateMinBytes || readDword(bytes, 0) == 0) return uiText("wlan", "不明");
    const size_t first = layout::kRadioPhyEntries;
    // Only the first entry is read: software state at offset +4 and hardware state at +8.
    return uiText("wlan", "ソフト:") + radioStateName(readDword(bytes, first + 4)) + uiText("wlan", " ハード:") +
           radioStateName(readDword(bytes, first + 8));
}

std::string authCipherPairsText(WlanSession& session, const Guid& guid) {
    Buffer buf;
    if (session.queryInterface(guid, WlanOpcode::SupportedInfrastructureAuthCipherPairs, buf) != WlanError::None) return {};
    const Bytes bytes(buf);
    if (bytes.size() < kPairListMinBytes) return {};
    // The announced count is capped at kMaxPairs, so a count of 1000 lists at most 32 pairs.
    const uint32_t n = std::min(readDword(bytes, 0), kMaxPairs);
    std::string text;
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = layout::kPairListHeader + i * layout::kPairSize;
        // A pair whose bytes lie past the end of the answer is skipped, not read as zeros.
        if (bytes.size() < at + layout::kPairSize) continue;  // announced but not delivered
        text += authAlgorithmName(readLong(bytes, at)) + "/" + cipherAlgorithmName(readLong(bytes, at + 4));
        if (i + 1 < n) text += ", ";
    }
    return text;
}

AdapterInfo queryAdapterInfo(WlanClient& client) {
    AdapterInfo info;
    WlanSession session(client.service());
    const std::optional<InterfaceInfo> chosen = client.chooseInterface(session);
    // With no interface to choose, found stays false and every text keeps its default.
    if (!chosen) return info;
    info.description = chosen->description;
    info.guidText = guidText(chosen->guid);
    info.stateText = interfaceStateName(chosen->state);
    info.channel = queryChannel(session, chosen->guid);
    info.radioText = radioStateText(session, chosen->guid);
    info.pairsText = authCipherPairsText(session, chosen->guid);
    info.found = true;
    return info;
}

}  // namespace nimbrela
