#pragma once

// One scan of the demo environment scaled to a crowded hall, decoded with the
// built-in makers and sorted by signal as the scan window holds it: the table
// that benchmarks and tests of 300 to 3000 APs work on.

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/ScaledDemoService.h"

namespace nimbrela {

inline std::vector<ApEntry> scaledDemoScan(size_t aps) {
    // Raw entries never decode into fewer radios, so `aps` raw entries are enough.
    ScaledDemoService service(aps);
    WlanClient client(service);
    std::vector<std::string> texts, guids;
    client.listInterfaces(texts, guids);
    if (!guids.empty()) client.selectInterface(guids.front());
    client.requestScan();
    const VendorTable vendors = VendorTable::builtIn();
    std::vector<ApEntry> list = decodeScan(client.readScan(), &vendors);
    list.resize(std::min(list.size(), aps));
    sortByRssi(list);
    return list;
}

}  // namespace nimbrela
