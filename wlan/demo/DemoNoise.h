#pragma once

// Deterministic noise for the demo environment: every "random" figure is a
// hash of the seed and of where and when it is needed, so a run depends only
// on the seed and on the sequence of calls, never on the wall clock.

#include <cstdint>

namespace nimbrela::demo {

// The splitmix64 finaliser: a well-mixed 64-bit value from any 64-bit input.
constexpr uint64_t mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr uint64_t noiseHash(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    return mix64(seed ^ mix64(a ^ mix64(b ^ mix64(c))));
}

// A whole number in lo..hi (inclusive) from a hash.
constexpr int noiseRange(uint64_t hash, int lo, int hi) {
    return lo + static_cast<int>(hash % static_cast<uint64_t>(hi - lo + 1));
}

// True with the given chance in percent.
constexpr bool noiseChance(uint64_t hash, int percent) { return static_cast<int>(hash % 100) < percent; }

}  // namespace nimbrela::demo
