#pragma once

// Walks information elements: those of one BSS entry's IE area, or any byte
// range of them. Only elements that lie wholly inside the range (and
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

// Walks the elements inside one element's body (subelements, profiles).
template <typename Fn>
void walkBody(std::span<const uint8_t> body, size_t from, Fn&& fn) {
    walkIes(body, from, body.size(), std::forward<Fn>(fn));
}

}  // namespace nimbrela
