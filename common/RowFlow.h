#pragma once

// Controls placed in rows at designed positions, made as wide as their
// captions need: a control that grows pushes the ones after it in its row to
// the right, as far as the gap before them does not take the push.

#include <vector>

namespace nimbrela {

struct RowSpan {
    int left = 0;
    int width = 0;
    bool operator==(const RowSpan&) const = default;
};

// `designed` in left-to-right order and the least width each one needs; the
// spans they get, `gap` pixels apart at least.
std::vector<RowSpan> flowRow(const std::vector<RowSpan>& designed, const std::vector<int>& needed, int gap);

}  // namespace nimbrela
