#pragma once

// Walks information elements: those of one BSS entry in a copied BSS list, or
// any byte range of them. Only elements that lie wholly inside the range (and
// the copy) are yielded; the walk stops at the first element that would run
// past the end. This walk frames elements only; walkElements
// (wlan/ElementLengths.h) also checks each length against the standard's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace nimbrela {

struct InfoElement {
    uint8_t id = 0;
    uint8_t length = 0;
    std::span<const uint8_t> body;  // `length` bytes, inside the copy

    // Body byte i, or 0 when i lies past the body.
    uint8_t at(size_t i) const { return i < body.size() ? body[i] : 0; }
};

// The IE area [start, end) of the entry at `base`, clamped to the copy; empty
// when the entry has no IEs: offset or size below 1 (both are signed 32-bit
// fields), or a start outside the copy.
struct IeArea {
    size_t start = 0;
    size_t end = 0;
    bool empty() const { return end <= start; }
    size_t size() const { return empty() ? 0 : end - start; }
};

IeArea ieAreaOf(std::span<const uint8_t> copy, size_t base);

// Calls fn(const InfoElement&) for every whole element of [start, end).
// Gives how many bytes of the range are left after the last whole element.
template <typename Fn>
size_t walkIes(std::span<const uint8_t> bytes, size_t start, size_t end, Fn&& fn) {
    if (end > bytes.size()) end = bytes.size();
    size_t p = start;
    while (p + 2 <= end) {
        const uint8_t id = bytes[p];
        const uint8_t length = bytes[p + 1];
        if (p + 2 + length > end) break;
        fn(InfoElement{id, length, bytes.subspan(p + 2, length)});
        p += 2 + static_cast<size_t>(length);
    }
    return p < end ? end - p : 0;
}

// The bytes of the IE area of the entry at `base`; empty when it has none.
inline std::span<const uint8_t> entryIes(std::span<const uint8_t> copy, size_t base) {
    const IeArea area = ieAreaOf(copy, base);
    return area.empty() ? std::span<const uint8_t>() : copy.subspan(area.start, area.size());
}

// Walks the elements inside one element's body (subelements, profiles).
template <typename Fn>
void walkBody(std::span<const uint8_t> body, size_t from, Fn&& fn) {
    walkIes(body, from, body.size(), std::forward<Fn>(fn));
}

}  // namespace nimbrela
