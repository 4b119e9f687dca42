#pragma once

// What a walk over a list of information elements found besides the
// elements: bytes at the end that form no whole element, and elements whose
// length lies outside the range the standard gives them. An element ID the
// program does not know is neither.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace nimbrela {

enum class ElementListEnd : uint8_t {
    Whole,      // every byte belongs to a whole element of a valid length
    Truncated,  // bytes are left at the end that form no whole element
    Malformed,  // an element's length lies outside its range
};

struct MalformedElement {
    uint8_t id = 0;
    std::optional<uint8_t> extensionId;  // for an extension element that has one
    uint8_t length = 0;

    bool operator==(const MalformedElement&) const = default;
};

struct ElementListCheck {
    size_t trailingBytes = 0;                        // left after the last whole element
    std::optional<MalformedElement> firstMalformed;  // in list order
    size_t malformedCount = 0;

    // Malformed before truncated: a bad element says more than a cut end.
    ElementListEnd end() const {
        if (malformedCount > 0) return ElementListEnd::Malformed;
        return trailingBytes > 0 ? ElementListEnd::Truncated : ElementListEnd::Whole;
    }

    bool operator==(const ElementListCheck&) const = default;
};

}  // namespace nimbrela
