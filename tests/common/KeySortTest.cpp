/*
 * Checks sortByKey, which orders KeyedIndex pairs of a 64-bit key and an index. Results must match
 * std::sort on scan-shaped keys of many sizes, and pairs with equal keys must keep their input
 * order.
 */
#include "common/KeySort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace nimbrela {
namespace {

// Keys shaped like the table's: a band byte over a BSSID whose maker prefix
// few radios differ in, with repeated keys.
std::vector<KeyedIndex> keysLikeAScan(size_t n, uint32_t seed) {
    // A fixed seed makes every run build the same keys.
    std::mt19937 random(seed);
    std::vector<KeyedIndex> items;
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t band = random() % 3;
        const uint64_t maker = random() % 2 ? 0x001D73 : 0xF09FC2;
        const uint64_t device = random() % std::max<size_t>(n / 4, 1);
        // The band sits from bit 48 up and the maker prefix in bits 24 to 47. The device, fewer
        // than n/4 values so keys repeat, goes from bit 8, and the low byte is 0, 3, 6 or 9.
        items.emplace_back(band << 48 | maker << 24 | device << 8 | (random() % 4) * 3, i);
    }
    return items;
}

TEST(KeySort, OrdersAsAComparisonSortWouldForEverySize) {
    for (const size_t n : {0, 1, 2, 63, 64, 65, 300, 3000}) {
        for (const uint32_t seed : {1u, 2u}) {
            std::vector<KeyedIndex> items = keysLikeAScan(n, seed);
            std::vector<KeyedIndex> expected = items;
            // Indexes are unique, so std::sort on the pairs gives the stable order by key.
            std::sort(expected.begin(), expected.end());
            sortByKey(items);
            EXPECT_EQ(items, expected) << n << " entries, seed " << seed;
        }
    }
}

TEST(KeySort, KeepsTheOrderOfEqualKeysAndHandlesExtremeBytes) {
    std::vector<KeyedIndex> items;
    for (uint32_t i = 0; i < 200; ++i)
        items.emplace_back(i % 3 == 0 ? ~uint64_t{0} : (i % 3 == 1 ? 0 : 0x80ULL << 56), 199 - i);
    sortByKey(items);
    for (size_t i = 1; i < items.size(); ++i) {
        ASSERT_LE(items[i - 1].first, items[i].first);
        if (items[i - 1].first == items[i].first) EXPECT_GT(items[i - 1].second, items[i].second) << "moved at " << i;
    }
    EXPECT_EQ(items.front().first, 0u);
    EXPECT_EQ(items.back().first, ~uint64_t{0});
}

}  // namespace
}  // namespace nimbrela
