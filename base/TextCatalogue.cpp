/*
 * Looks up English texts in the sorted catalogue by binary search on the pair (context, source).
 * When English is chosen and the catalogue has entries, that lookup is installed as uiText's
 * translator.
 */
#include "base/TextCatalogue.h"

#include <algorithm>
#include <cstring>

namespace nimbrela {

namespace {

// Orders by context, then by source, using strcmp, which matches the table's bytewise sort;
// lower_bound depends on this order.
int compareKeys(const CatalogueEntry& entry, const char* context, const char* text) {
    const int byContext = std::strcmp(entry.context, context);
    return byContext != 0 ? byContext : std::strcmp(entry.source, text);
}

std::string translateToEnglish(const char* context, const char* text) {
    const char* translation = findInCatalogue(englishCatalogue(), context, text);
    // A missing entry gives an empty string, which uiText treats as a signal to keep the Japanese
    // text.
    return translation ? translation : "";
}

}  // namespace

const char* findInCatalogue(std::span<const CatalogueEntry> catalogue, const char* context, const char* text) {
    // The comparator ignores its int argument and compares each entry with (context, text). The
    // entry found is a match only if it compares equal.
    const auto found = std::lower_bound(catalogue.begin(), catalogue.end(), 0, [&](const CatalogueEntry& entry, int) {
        return compareKeys(entry, context, text) < 0;
    });
    return found != catalogue.end() && compareKeys(*found, context, text) == 0 ? found->translation : nullptr;
}

bool installUiLanguage(UiLanguage language) {
    if (language == UiLanguage::English && !englishCatalogue().empty()) {
        setTextTranslator(translateToEnglish);
        return true;
    }
    setTextTranslator(nullptr);
    // Japanese needs no catalogue and always succeeds; English with an empty catalogue clears the
    // translator and returns false.
    return language == UiLanguage::Japanese;
}

}  // namespace nimbrela
