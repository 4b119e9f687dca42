#pragma once

// Texts the user reads are written in Japanese in the code and pass through
// uiText(context, text), which returns them in the interface language. Both
// programs install the English catalogue as the translator when English is
// chosen (base/TextCatalogue.h); without one (most tests) every text stays as
// written. lupdate collects the texts: it reads uiText as
// translate, and UI_TEXT_NOOP as QT_TRANSLATE_NOOP for texts kept in tables
// and translated where they are shown. The context is the module's folder.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#define UI_TEXT_NOOP(context, text) text

namespace nimbrela {

enum class UiLanguage { Japanese, English };

// "ja" or "en", as --lang and the setting write them; nullopt for anything else.
std::optional<UiLanguage> uiLanguageFromCode(std::string_view code);

// The translation of `text`, or an empty string when there is none.
using TextTranslator = std::string (*)(const char* context, const char* text);

// Installs the translator (nullptr: texts as written). Set once at start, before threads.
void setTextTranslator(TextTranslator translator);

// `text` in the interface language; lives as long as the program.
const char* uiText(const char* context, const char* text);

// `pattern` with %1 … %9 replaced by the arguments, so that a translation can
// put the numbers where its language wants them.
std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace nimbrela
