#pragma once

// The adapter choice and the scan retrieval over one WLAN service. Each call
// is its own session (its own client handle); only the selected adapter persists.
// What the scan brings is handed on as the service's bytes: the analysis
// decodes them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wlan/ByteReader.h"
#include "wlan/MacAddress.h"
#include "wlan/WlanSession.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

// One item of the adapter list as the service enumerates it.
struct InterfaceInfo {
    Guid guid{};
    std::string description;
    int32_t state = 0;  // WLAN_INTERFACE_STATE
};

// Decodes a WLAN_INTERFACE_INFO_LIST; the count is cut to the items the buffer holds.
std::vector<InterfaceInfo> decodeInterfaceList(Bytes list);

// One scan result of the selected adapter as the service gives it.
struct ScanBytes {
    Buffer bssList;                            // WLAN_BSS_LIST; empty when the service gave none
    std::optional<MacAddress> connectedBssid;  // the BSS the adapter is associated with
    std::optional<uint64_t> hostClockNow;      // the source's clock when the list was read (100 ns units)
};

// The GUID as 32 upper-case hex digits, the bytes in memory order.
std::string guidHexText(const Guid& guid);

class WlanClient {
public:
    explicit WlanClient(WlanService& service);

    WlanService& service() { return service_; }

    // Adapter list: display texts and GUIDs as 32 upper-case hex digits.
    int listInterfaces(std::vector<std::string>& texts, std::vector<std::string>& guidHex);
    std::string pickBestInterface();
    void selectInterface(std::string_view guidHex);
    bool hasSelectedGuid() const { return hasSelectedGuid_; }
    const Guid& selectedGuid() const { return selectedGuid_; }

    // The interface every operation works on, enumerated on `session`: the
    // selected one while it is present, else the first; nullopt when the
    // session did not open or the service lists none.
    std::optional<InterfaceInfo> chooseInterface(WlanSession& session) const;
    bool requestScan();
    // The BSS list and the connected BSSID of the selected adapter; an empty
    // list when there is no adapter or the service fails.
    ScanBytes readScan();

private:
    // Enumerates the interfaces; false when the session cannot.
    static bool enumerate(WlanSession& session, std::vector<InterfaceInfo>& interfaces);

    WlanService& service_;
    Guid selectedGuid_{};
    bool hasSelectedGuid_ = false;
};

std::string interfaceStateName(int32_t state);

}  // namespace nimbrela
