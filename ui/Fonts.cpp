#include "ui/Fonts.h"

#include <QStringList>
#include <string>
#include <vector>

#include "ui/JapaneseFonts.h"

namespace nimbrela {

namespace {

QStringList toQStringList(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << QString::fromStdString(name);
    return list;
}

struct Substitutes {
    QStringList window, report;
};

// The windows were laid out for the IPA Gothic faces, so those come first when
// installed, then other well-known Japanese Gothics, then whatever else
// fontconfig finds with Japanese glyphs, in the order it prefers them.
const Substitutes& substitutes() {
    static const Substitutes found = [] {
        const std::vector<std::string> proportional = japaneseFamilies("sans-serif");
        const std::vector<std::string> fixedPitch = japaneseFamilies("monospace");
        return Substitutes{
            toQStringList(preferInstalled(
                {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic", "Droid Sans Japanese"},
                proportional)),
            toQStringList(preferInstalled(
                {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic", "IPAPGothic"}, fixedPitch)),
        };
    }();
    return found;
}

}  // namespace

void registerFontSubstitutions() {
    static const bool done = [] {
        QFont::insertSubstitutions(kWindowFontFamily, substitutes().window);
        QFont::insertSubstitutions(kReportFontFamily, substitutes().report);
        return true;
    }();
    (void)done;
}

bool japaneseFontInstalled() { return !substitutes().window.isEmpty(); }

QFont windowFont(double pointSize, bool bold) {
    registerFontSubstitutions();
    QFont f(kWindowFontFamily);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // The substitute Gothic fonts run about 8% wider than the font the
    // windows were laid out for; narrowing them keeps a BSSID inside its
    // 104-pixel column and captions inside their rectangles.
    f.setStretch(kWindowFontStretch);
    return f;
}

QFont reportFont(double pointSize) {
    registerFontSubstitutions();
    QFont f(kReportFontFamily);
    f.setPointSizeF(pointSize);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

}  // namespace nimbrela
