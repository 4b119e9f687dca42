#include "common/RowFlow.h"

#include <algorithm>

namespace nimbrela {

std::vector<RowSpan> flowRow(const std::vector<RowSpan>& designed, const std::vector<int>& needed, int gap) {
    std::vector<RowSpan> out;
    out.reserve(designed.size());
    for (size_t i = 0; i < designed.size(); ++i) {
        RowSpan s = designed[i];
        if (i < needed.size()) s.width = std::max(s.width, needed[i]);
        if (!out.empty()) s.left = std::max(s.left, out.back().left + out.back().width + gap);
        out.push_back(s);
    }
    return out;
}

}  // namespace nimbrela
