// Arbitrary bytes through every analysis routine: once as the IE area of one
// well-formed entry (also decoded through getBssList), once as a whole copied
// BSS list whose entries point anywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/Capabilities.h"
#include "analysis/Diagnosis.h"
#include "analysis/Security.h"
#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

using namespace nimbrela;

namespace {

ApEntry analyseEntry(std::span<const uint8_t> copy, size_t base) {
    ApEntry record;
    record.ch = 36;
    record.width = channelWidth(copy, base);
    record.chSpan = chSpanText(copy, base, record.ch, record.width);
    record.ieCap = ieCapText(copy, base);
    record.bssColor = bssColorOf(copy, base);
    analyseIes(copy, base, record);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);

    // The bytes as the IEs of one entry.
    layout::BssFields fields;
    fields.ssid = {'f', 'u', 'z', 'z'};
    fields.bssid = {0x02, 0x11, 0x22, 0x33, 0x44, 0x56};
    fields.centerFrequencyKhz = 5180000;
    fields.capability = size > 0 ? data[0] : 0;
    fields.ies = bytes;
    const Buffer copy = layout::encodeBssList({fields, fields});
    std::vector<ApEntry> records{analyseEntry(copy, layout::kBssListHeader)};
    (void)rsnText(bytes);

    // The same through the scan retrieval, Multiple BSSID expansion included.
    FakeWlanService service;
    service.interfaces = layout::encodeInterfaceList({layout::InterfaceFields{}});
    service.bssList = copy;
    // The system's OUI registry when installed, as the program reads it.
    static const VendorTable vendors = loadVendorTable("").table;
    WlanClient client(service, &vendors);
    std::vector<ApEntry> scanned;
    client.getBssList(scanned);
    records.insert(records.end(), scanned.begin(), scanned.end());

    // The bytes as a whole copied list: every entry base, offsets and sizes as they fall.
    for (size_t base = layout::kBssListHeader; base < size; base += layout::kBssEntrySize) {
        records.push_back(analyseEntry(bytes, base));
    }

    for (size_t i = 0; i < records.size(); ++i) {
        const int32_t flags = diagnoseAp(records, i);
        (void)diagnosisMarks(flags);
        (void)estimateSpeed(records[i].rssi, records[i].width, records[i].phy, static_cast<int32_t>(i % 6));
        (void)isWeakSecurity(records[i].sec);
        (void)vendors.lookup(records[i].bssid);
    }
    return 0;
}
