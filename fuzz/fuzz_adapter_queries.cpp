// Any bytes as the service's answers to the adapter queries: the decoding
// never reads outside a buffer and never crashes.

#include <cstddef>
#include <cstdint>

#include "wlan/AdapterQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nimbrela;
    if (size < 4) return 0;
    // The first bytes choose how the input is cut into the four answers.
    const size_t cuts[3] = {data[0] * 8u, data[1] * 2u, data[2] * 2u};
    const uint8_t selector = data[3];
    data += 4;
    size -= 4;
    const auto take = [&](size_t n) {
        n = n < size ? n : size;
        Buffer b(data, data + n);
        data += n;
        size -= n;
        return b;
    };
    FakeWlanService service;
    service.interfaces = take(cuts[0]);
    // Let short inputs still reach the per-adapter queries.
    if (selector & 1) {
        Buffer list = layout::encodeInterfaceList({{}, {}});
        for (size_t i = 0; i < service.interfaces.size() && i < list.size(); ++i) list[i] ^= service.interfaces[i];
        layout::putU32(list, 0, selector >> 1);
        service.interfaces = list;
    }
    service.queries[WlanOpcode::RadioState] = take(cuts[1]);
    service.queries[WlanOpcode::ChannelNumber] = take(8);
    service.queries[WlanOpcode::SupportedInfrastructureAuthCipherPairs] = take(size);
    WlanClient client(service);
    const AdapterInfo info = queryAdapterInfo(client);
    (void)info;
    return 0;
}
