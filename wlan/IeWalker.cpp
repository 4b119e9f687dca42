#include "wlan/IeWalker.h"

#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

IeArea ieAreaOf(std::span<const uint8_t> copy, size_t base) {
    if (base >= copy.size()) return {};
    // Both fields are read as signed 32-bit values: an offset or a size below 1
    // (negative ones included) means the entry carries no IEs.
    const int32_t offset = readLong(copy, base + layout::kBssIeOffset);
    const int32_t size = readLong(copy, base + layout::kBssIeSize);
    if (offset < 1 || size < 1) return {};
    const uint64_t total = copy.size();
    const uint64_t start = static_cast<uint64_t>(base) + static_cast<uint64_t>(offset);
    if (start >= total) return {};
    uint64_t end = start + static_cast<uint64_t>(size);
    if (end > total) end = total;
    return IeArea{static_cast<size_t>(start), static_cast<size_t>(end)};
}

}  // namespace nimbrela
