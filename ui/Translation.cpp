/*
 * Makes uiText give either the Japanese source texts or English from a translation file in the
 * resources. That file is loaded on first need into one static translator and kept.
 */
#include "ui/Translation.h"

#include <QTranslator>

namespace nimbrela {

namespace {

QTranslator& englishTranslator() {
    static QTranslator translator;
    return translator;
}

std::string translateToEnglish(const char* context, const char* text) {
    return englishTranslator().translate(context, text).toStdString();
}

}  // namespace

bool installUiLanguage(UiLanguage language) {
    if (language == UiLanguage::Japanese) {
        // Japanese needs no translator: without one, uiText shows the source texts.
        setTextTranslator(nullptr);
        return true;
    }
    // An empty translator means nothing is loaded yet, so the file is read at most until it
    // succeeds. A failed load keeps Japanese and returns false.
    if (englishTranslator().isEmpty() && !englishTranslator().load(QStringLiteral(":/i18n/nimbrela_en.qm"))) {
        setTextTranslator(nullptr);
        return false;
    }
    setTextTranslator(translateToEnglish);
    return true;
}

}  // namespace nimbrela
