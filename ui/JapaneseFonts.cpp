/*
 * Asks fontconfig for every font sorted for a generic family with the Japanese language requested,
 * keeps the families whose language set covers Japanese, once each, and lets preferInstalled move
 * the named favourites to the front. The deleters hand fontconfig's pattern and font set back when
 * they go out of scope.
 */
#include "ui/JapaneseFonts.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace nimbrela {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// strcasecmp folds only ASCII case.
bool sameFamily(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameFamily(n, name); });
}

bool coversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

}  // namespace

std::vector<std::string> japaneseFamilies(const char* generic, FcConfig* config) {
    std::unique_ptr<FcPattern, PatternFree> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(generic)));
    // A name fontconfig cannot parse yields no families.
    if (!pattern) return {};
    // The language is added before the configuration's substitutions run, so the user's rules for
    // Japanese shape the sort; the default substitution then fills in what is still unset.
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Untrimmed: every font, not only those that add glyphs to the ones before.
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    std::vector<std::string> families;
    if (!fonts) return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // A matching language and one differing only in territory both count; only a different
        // language is left out.
        if (!coversJapanese(fonts->fonts[i]) ||
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) {
            continue;
        }
        const std::string name(reinterpret_cast<const char*>(family));
        // A family listed by several of its faces keeps the place of its first one.
        if (!contains(families, name)) families.push_back(name);
    }
    return families;
}

// Only installed families are returned, in their installed spelling: preferred {"IPAGothic", "X"}
// with installed {"Noto", "ipagothic"} gives {"ipagothic", "Noto"}.
std::vector<std::string> preferInstalled(const std::vector<std::string>& preferred,
                                         const std::vector<std::string>& installed) {
    std::vector<std::string> ordered;
    for (const std::string& name : preferred) {
        for (const std::string& family : installed) {
            if (sameFamily(family, name) && !contains(ordered, family)) ordered.push_back(family);
        }
    }
    for (const std::string& family : installed) {
        if (!contains(ordered, family)) ordered.push_back(family);
    }
    return ordered;
}

}  // namespace nimbrela
