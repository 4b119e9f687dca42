#pragma once

// Our texts are UTF-8 std::strings; Qt wants QString at the edge.

#include <QString>
#include <string_view>

namespace nimbrela {

inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace nimbrela
