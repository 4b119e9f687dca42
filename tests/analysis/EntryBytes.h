#pragma once

// A copied BSS list holding one entry with the given IEs, for the analysis tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "wlan/service/Layouts.h"

namespace nimbrela::testing {

using IeBytes = std::vector<uint8_t>;

// Concatenates elements written as byte lists.
inline IeBytes ies(std::initializer_list<IeBytes> elements) {
    IeBytes out;
    for (const IeBytes& e : elements) out.insert(out.end(), e.begin(), e.end());
    return out;
}

// One element: ID, length, body.
inline IeBytes element(uint8_t id, IeBytes body) {
    IeBytes out{id, static_cast<uint8_t>(body.size())};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// An extension element: ID 255, length, extension ID, content.
inline IeBytes extension(uint8_t extensionId, IeBytes content) {
    content.insert(content.begin(), extensionId);
    return element(255, content);
}

struct OneEntry {
    Buffer copy;
    size_t base = layout::kBssListHeader;
};

inline OneEntry oneEntry(const IeBytes& ieBytes, layout::BssFields fields = {}) {
    fields.ies = ieBytes;
    return OneEntry{layout::encodeBssList({fields})};
}

}  // namespace nimbrela::testing
