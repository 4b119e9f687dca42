#include "survey/planning/FloorDesign.h"

#include "base/UiText.h"

namespace nimbrela::survey {

const std::vector<WallMaterial>& defaultMaterials() {
    // Typical figures for office buildings; a survey calibrates them. The
    // names are kept untranslated in the project and translated where shown.
    static const std::vector<WallMaterial> materials = {
        {UI_TEXT_NOOP("planning", "コンクリート"), {12, 16, 18}},
        {UI_TEXT_NOOP("planning", "レンガ"), {8, 11, 13}},
        {UI_TEXT_NOOP("planning", "石膏ボード"), {3, 4, 5}},
        {UI_TEXT_NOOP("planning", "ガラス"), {2, 3, 4}},
        {UI_TEXT_NOOP("planning", "木"), {4, 6, 7}},
        {UI_TEXT_NOOP("planning", "金属"), {25, 30, 32}},
        {UI_TEXT_NOOP("planning", "エレベーターシャフト"), {20, 25, 28}},
        {UI_TEXT_NOOP("planning", "ドア"), {3, 4, 5}},
        {UI_TEXT_NOOP("planning", "窓"), {2, 3, 4}},
    };
    return materials;
}

uint32_t channelCentreMhz(Band band, int32_t ch) {
    switch (band) {
    case Band::Ghz2_4: return ch == 14 ? 2484 : static_cast<uint32_t>(2407 + 5 * ch);
    case Band::Ghz5: return static_cast<uint32_t>(5000 + 5 * ch);
    case Band::Ghz6: return static_cast<uint32_t>(5950 + 5 * ch);
    case Band::Unknown: break;
    }
    return 0;
}

}  // namespace nimbrela::survey
