/*
 * Finds an entry's IE area from its 32-bit offset (counted from base) and size, widened so their
 * sums cannot overflow. A zero field or a start at or past the copy's end gives an empty IeArea;
 * the end is clipped to the copy.
 */
#include "analysis/IeWalker.h"

#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

IeArea ieAreaOf(std::span<const uint8_t> copy, size_t base) {
    const uint64_t offset = static_cast<uint32_t>(readLong(copy, base + layout::kBssIeOffset));
    const uint64_t size = static_cast<uint32_t>(readLong(copy, base + layout::kBssIeSize));
    if (offset < 1 || size < 1) return {};
    const uint64_t total = copy.size();
    const uint64_t start = base + offset;
    if (start >= total) return {};
    uint64_t end = start + size;
    if (end > total) end = total;
    return IeArea{static_cast<size_t>(start), static_cast<size_t>(end)};
}

}  // namespace nimbrela
