#pragma once

// The adapter choice and the scan retrieval over one WLAN service. Each call
// is its own session (its own client handle); only the selected adapter persists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wlan/ApEntry.h"
#include "wlan/ByteReader.h"
#include "wlan/WlanSession.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

class VendorTable;

// One item of the adapter list as the service enumerates it.
struct InterfaceInfo {
    Guid guid{};
    std::string description;
    int32_t state = 0;  // WLAN_INTERFACE_STATE
};

// Decodes a WLAN_INTERFACE_INFO_LIST; the count is cut to the items the buffer holds.
std::vector<InterfaceInfo> decodeInterfaceList(Bytes list);

// Band text and channel number of a centre frequency in kHz ("?" and 0 outside the bands).
struct BandChannel {
    std::string band;
    int32_t ch = 0;
};
BandChannel bandAndChannel(uint32_t centerFrequencyKhz);

// The GUID as 32 upper-case hex digits, the bytes in memory order.
std::string guidHexText(const Guid& guid);

class WlanClient {
public:
    // `vendors` may be null: records then carry no vendor names.
    explicit WlanClient(WlanService& service, const VendorTable* vendors = nullptr);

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
    int getBssList(std::vector<ApEntry>& entries);

private:
    // Enumerates the interfaces; false when the session cannot.
    static bool enumerate(WlanSession& session, std::vector<InterfaceInfo>& interfaces);
    // Appends the radios that the Multiple BSSID elements of the first `scanned` records announce.
    void expandMultipleBssid(Bytes copy, size_t scanned, std::vector<ApEntry>& entries) const;
    std::string vendorOf(const std::string& bssid) const;

    WlanService& service_;
    const VendorTable* vendors_;
    Guid selectedGuid_{};
    bool hasSelectedGuid_ = false;
};

std::string interfaceStateName(int32_t state);
std::string phyTypeName(uint32_t phyType);
// Strongest first; equal RSSI keeps the scan order.
void sortByRssi(std::vector<ApEntry>& entries);

}  // namespace nimbrela
