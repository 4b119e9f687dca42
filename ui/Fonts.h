#pragma once

// The program asks for its fonts by their usual Japanese desktop names; Qt's
// font substitutions map them to the Japanese fonts installed here.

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

// The window font at a size in points (9 pt for the controls).
QFont windowFont(double pointSize = 9.0, bool bold = false);
QFont reportFont(double pointSize = 9.0);

}  // namespace nimbrela
