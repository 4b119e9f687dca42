#pragma once

// The lengths the standard allows for each element the program reads, and
// for each extension element (where the length counts the extension ID
// byte). Elements and extensions not listed may have any length. The walk
// checks every element against this table before a parser sees it, so a
// parser can read every field its element's minimum length holds.

#include <cstdint>
#include <optional>
#include <span>

#include "wlan/ElementIds.h"
#include "wlan/ElementListCheck.h"
#include "wlan/IeWalker.h"

namespace nimbrela {

struct LengthRange {
    uint8_t min = 0;
    uint8_t max = 255;
    bool holds(uint8_t length) const { return length >= min && length <= max; }
};

// The range of the element with this ID; 0 to 255 for an ID the table does not list.
LengthRange elementLengthRange(uint8_t id);
// The range of the extension element with this extension ID, its ID byte included.
LengthRange extensionLengthRange(uint8_t extensionId);

// True when the element's length lies in its range: always for an unlisted
// ID, never for an extension element without its extension ID.
bool lengthFits(const InfoElement& e);

// Calls fn(const InfoElement&) for every whole element of `bytes` whose
// length fits; the others are counted, not yielded.
template <typename Fn>
ElementListCheck walkElements(std::span<const uint8_t> bytes, Fn&& fn) {
    ElementListCheck check;
    check.trailingBytes = walkIes(bytes, 0, bytes.size(), [&](const InfoElement& e) {
        if (lengthFits(e)) {
            fn(e);
            return;
        }
        if (check.malformedCount++ == 0) {
            const std::optional<uint8_t> extensionId =
                e.id == eid::kExtension && !e.body.empty() ? std::optional<uint8_t>(e.body[0]) : std::nullopt;
            check.firstMalformed = MalformedElement{e.id, extensionId, e.length};
        }
    });
    return check;
}

}  // namespace nimbrela
