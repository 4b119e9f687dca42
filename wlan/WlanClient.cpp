#include "wlan/WlanClient.h"

// Placeholder: the scan retrieval is being written.

namespace nimbrela {

WlanClient::WlanClient(WlanService& service, const VendorTable* vendors) : service_(service), vendors_(vendors) {}

int WlanClient::listInterfaces(std::vector<std::string>& texts, std::vector<std::string>& guidHex) {
    texts.clear();
    guidHex.clear();
    return 0;
}
std::string WlanClient::pickBestInterface() { return {}; }
void WlanClient::selectInterface(std::string_view) {}
bool WlanClient::openWlanInterface(WlanHandle&, Guid&) { return false; }
bool WlanClient::requestScan() { return false; }
int WlanClient::getBssList(std::vector<ApEntry>& entries) {
    entries.clear();
    return 0;
}
std::string interfaceStateName(int32_t) { return {}; }
std::string phyTypeName(uint32_t) { return "?"; }
void sortByRssi(std::vector<ApEntry>&) {}

}  // namespace nimbrela
