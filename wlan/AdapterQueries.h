#pragma once

// What the selected wireless adapter is and can do: its name, GUID, state,
// current channel, radio switches and supported authentication/cipher pairs,
// gathered in one call for the adapter information window.

#include <cstdint>
#include <string>

#include "base/UiText.h"
#include "wlan/WlanSession.h"

namespace nimbrela {

class WlanClient;

// A snapshot of the adapter. Texts the adapter cannot give keep "不明" or "".
struct AdapterInfo {
    bool found = false;                              // an adapter was found and read
    std::string description;                         // the adapter's description
    std::string guidText;                            // "{1a2b3c4d-5e6f-7a8b-0123-456789abcdef}"
    std::string stateText = uiText("wlan", "不明");  // interface state name
    int32_t channel = 0;                             // current channel; 0 when not associated or unreadable
    std::string radioText = uiText("wlan", "不明");  // "ソフト:ON ハード:OFF"
    std::string pairsText;                           // "Open/None, WPA2-PSK/CCMP(AES)", "" when unreadable
};

// Reads the adapter that WlanClient's choice points at (the selected one when
// it is still present, else the first), in a session of its own.
AdapterInfo queryAdapterInfo(WlanClient& client);

// Queries in a session; each gives its neutral value on failure.
std::string radioStateText(WlanSession& session, const Guid& guid);
int32_t queryChannel(WlanSession& session, const Guid& guid);
std::string authCipherPairsText(WlanSession& session, const Guid& guid);

// Registry form, lower case: {Data1-Data2-Data3-bytes 8..9-bytes 10..15}.
std::string guidText(const Guid& guid);

// Names the system gives to the values.
std::string radioStateName(uint32_t state);       // 1 "ON", 2 "OFF", else "不明"
std::string authAlgorithmName(int32_t auth);      // "WPA2-PSK", "Auth(n)" for others
std::string cipherAlgorithmName(int32_t cipher);  // "CCMP(AES)", "Ciph(n)" for others

}  // namespace nimbrela
