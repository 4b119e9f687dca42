// Arbitrary bytes as the BSS list the WLAN service returns: decoding, the IE
// analysis, the Multiple BSSID expansion and the sort must never crash or read
// out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis/BssListDecoder.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

using namespace nimbrela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeWlanService service;
    service.interfaces = layout::encodeInterfaceList({{Guid{}, u"fuzz0", layout::kStateConnected}});
    layout::ConnectionFields connection;
    connection.bssid = {0x02, 0, 0, 0, 0, 1};
    service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(connection);
    service.bssList.assign(data, data + size);
    // Half of the inputs get a total size that matches, so the search reaches the entries quickly.
    if (size >= 8 && (data[size - 1] & 1)) layout::putU32(service.bssList, 0, static_cast<uint32_t>(size));

    WlanClient client(service);
    std::vector<ApEntry> entries = decodeScan(client.readScan(), nullptr);
    sortByRssi(entries);
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].rssiDbm < entries[i].rssiDbm) std::abort();
    }
    if (service.openHandles() != 0) std::abort();
    return 0;
}
