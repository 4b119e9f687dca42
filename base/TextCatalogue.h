#pragma once

// The English texts of the interface, one table for the program with windows
// and the one without Qt. The build generates it from translations/nimbrela_en.ts
// (cmake/TextCatalogue.py): the finished translations, sorted bytewise by
// context, then by source text.

#include <span>

#include "base/UiText.h"

namespace nimbrela {

struct CatalogueEntry {
    const char* context;
    const char* source;
    const char* translation;
};

// The generated table.
std::span<const CatalogueEntry> englishCatalogue();

// The translation of `text` in `context`, or nullptr when `catalogue` has none.
const char* findInCatalogue(std::span<const CatalogueEntry> catalogue, const char* context, const char* text);

// Makes uiText answer in `language`; false (texts stay Japanese) when the
// catalogue holds no texts of that language.
bool installUiLanguage(UiLanguage language);

}  // namespace nimbrela
