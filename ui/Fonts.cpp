#include "ui/Fonts.h"

#include <QStringList>

namespace nimbrela {

void registerFontSubstitutions() {
    static const bool done = [] {
        // Proportional Gothic first for the window font, fixed-pitch Gothic
        // first for the report font; then other Japanese fonts a desktop may have.
        QFont::insertSubstitutions(kWindowFontFamily,
                                   {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                    QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Japanese")});
        QFont::insertSubstitutions(kReportFontFamily,
                                   {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                                    QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic"),
                                    QStringLiteral("IPAPGothic")});
        return true;
    }();
    (void)done;
}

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
