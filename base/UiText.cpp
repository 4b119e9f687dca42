/*
 * Holds the installed translator and caches its answers, so uiText can return const char* pointers
 * that stay valid after the call. withArgs fills numbered placeholders. With no translator, uiText
 * returns its argument unchanged and never touches the cache.
 */
#include "base/UiText.h"

#include <mutex>
#include <unordered_map>

namespace nimbrela {

namespace {

// Read by uiText without the lock, so setTextTranslator must run before other threads call uiText.
TextTranslator gTranslator = nullptr;

// Translations handed out as const char*: the map's nodes never move.
struct TranslationCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::string> texts;
};

TranslationCache& cache() {
    // A function-local static, built on first use.
    static TranslationCache c;
    return c;
}

}  // namespace

std::optional<UiLanguage> uiLanguageFromCode(std::string_view code) {
    if (code == "ja") return UiLanguage::Japanese;
    if (code == "en") return UiLanguage::English;
    return std::nullopt;
}

void setTextTranslator(TextTranslator translator) { gTranslator = translator; }

const char* uiText(const char* context, const char* text) {
    if (!gTranslator) return text;
    // Context and text are joined with \x04, so the same text in two contexts gets two cache
    // entries.
    std::string key = std::string(context) + '\x04' + text;
    TranslationCache& c = cache();
    const std::lock_guard lock(c.mutex);
    auto found = c.texts.find(key);
    if (found == c.texts.end()) {
        std::string translation = gTranslator(context, text);
        // An empty translation caches the original text. Each key reaches the translator once, and
        // later calls return the same pointer.
        found = c.texts.emplace(std::move(key), translation.empty() ? std::string(text) : std::move(translation)).first;
    }
    return found->second.c_str();
}

std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only %1 to %9 with a matching argument are replaced: "%1 of %2" with {"3","5"} gives "3
        // of 5". A %3 there, a %0 or a trailing % is copied as it stands.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace nimbrela
