#pragma once

// The program asks for its fonts by their usual Japanese desktop names; Qt's
// font substitutions map them to the Japanese fonts fontconfig finds here.

#include "base/UiText.h"
#include <QFont>
#include <QString>

namespace nimbrela {

// The window font, proportional.
inline const QString kWindowFontFamily = QStringLiteral("MS UI Gothic");
// The fixed-pitch font of reports and text views.
inline const QString kReportFontFamily = QStringLiteral("ＭＳ ゴシック");

// Horizontal stretch (percent) of the window font.
constexpr int kWindowFontStretch = 92;

// Registers the substitutions once; safe to call again.
void registerFontSubstitutions();

// False when no installed font draws Japanese: the texts would show as boxes.
bool japaneseFontInstalled();
// The one line the program prints then (without "nimbrela: " and the newline).
inline constexpr const char* kNoJapaneseFontNotice =
    UI_TEXT_NOOP("ui",
                 "日本語フォントが見つからないため、文字が正しく表示されません。"
                 "fonts-ipafont-gothic または fonts-noto-cjk を入れてください。");

// The window font at a size in points (9 pt for the controls).
QFont windowFont(double pointSize = 9.0, bool bold = false);
QFont reportFont(double pointSize = 9.0);

}  // namespace nimbrela
