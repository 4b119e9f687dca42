#pragma once

// Sorting (key, index) pairs by key in linear time: a byte-wise radix sort
// that skips the bytes every key shares (the band, a maker's prefix), so a
// crowded venue of thousands of BSSIDs costs no more per entry than an
// office. Equal keys keep their order, so pairs appended in index order come
// out exactly as std::sort would put them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace nimbrela {

using KeyedIndex = std::pair<uint64_t, uint32_t>;

inline void sortByKey(std::vector<KeyedIndex>& items) {
    constexpr size_t kSmall = 64;  // below this a comparison sort is quicker than eight byte counts
    if (items.size() < kSmall) {
        for (size_t i = 1; i < items.size(); ++i) {
            const KeyedIndex moving = items[i];
            size_t j = i;
            for (; j > 0 && items[j - 1].first > moving.first; --j) items[j] = items[j - 1];
            items[j] = moving;
        }
        return;
    }
    // One pass counts every byte position at once.
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const KeyedIndex& item : items)
        for (size_t b = 0; b < 8; ++b) ++counts[b][(item.first >> (8 * b)) & 0xFF];
    std::vector<KeyedIndex> scratch(items.size());
    for (size_t b = 0; b < 8; ++b) {
        std::array<uint32_t, 256>& count = counts[b];
        if (count[(items.front().first >> (8 * b)) & 0xFF] == items.size()) continue;  // all keys share it
        uint32_t start = 0;
        for (uint32_t& c : count) start += std::exchange(c, start);
        for (const KeyedIndex& item : items) scratch[count[(item.first >> (8 * b)) & 0xFF]++] = item;
        items.swap(scratch);
    }
}

}  // namespace nimbrela
