// Arbitrary bytes through every analysis routine: once as the IE area of one
// well-formed entry (also decoded as a scan, Multiple BSSID expansion
// included), once as a whole copied BSS list whose entries point anywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/ApEntryText.h"
#include "analysis/BssListDecoder.h"
#include "analysis/Diagnosis.h"
#include "analysis/MultiLinkDevices.h"
#include "analysis/Security.h"
#include "analysis/Speed.h"
#include "analysis/Vendors.h"
#include "wlan/service/Layouts.h"

using namespace nimbrela;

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
    (void)rsnText(bytes);

    // The same as a scan, Multiple BSSID expansion included, with the system's
    // OUI registry when installed, as the program reads it.
    static const VendorTable vendors = loadVendorTable("").table;
    std::vector<ApEntry> records = decodeScan(ScanBytes{copy, MacAddress(fields.bssid)}, &vendors);

    // The bytes as a whole copied list: every entry base, offsets and sizes as they fall.
    for (size_t base = layout::kBssListHeader; base < size; base += layout::kBssEntrySize) {
        records.push_back(decodeBssEntry(bytes, base));
    }

    // The Wi-Fi 7 devices the records name.
    const std::vector<int32_t> links = linkCounts(records);
    for (size_t i = 0; i < records.size(); ++i) {
        if (links[i] > 0 && !records[i].mldAddress) __builtin_trap();
        const int32_t flags = diagnoseAp(records, i);
        (void)diagnosisMarks(flags);
        (void)estimateSpeed(records[i].rssiDbm.value_or(0), records[i].widthMhz, records[i].phy,
                            static_cast<int32_t>(i % 6));
        (void)isWeakSecurity(securityText(records[i]));
        (void)vendors.lookup(records[i].bssid);
    }
    return 0;
}
