// Any bytes as an nl80211 survey message from the kernel, and as the
// service's channel survey answer: the parsing never reads outside the
// message or the buffer and never crashes.

#include <linux/netlink.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/service/SurveyLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nimbrela;
    // The message as the receive path hands it on: aligned, its length the
    // bytes that arrived (at least a header's room, so the length can be read).
    std::vector<uint64_t> aligned((std::max(size, sizeof(nlmsghdr)) + 7) / 8, 0);
    if (size > 0) std::memcpy(aligned.data(), data, size);
    auto* header = reinterpret_cast<nlmsghdr*>(aligned.data());
    header->nlmsg_len = static_cast<uint32_t>(size);
    if (const auto s = parseSurvey(header); s && s->activeMs && s->busyMs) {
        volatile uint64_t sum = *s->activeMs + *s->busyMs;  // the values are really there
        (void)sum;
    }
    (void)layout::decodeChannelSurvey(Buffer(data, data + size));
    return 0;
}
