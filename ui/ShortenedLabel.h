#pragma once

// A label whose lines may be longer than its place: each line too long is
// shortened with "…" and the whole text is the label's tooltip, so nothing
// is cut unseen.

#include <QString>
#include <Qt>

class QLabel;

namespace nimbrela {

// Shows `whole` in the label, each line shortened to the label's width by
// `mode` (ElideMiddle keeps the end of a line, e.g. its time).
void showShortened(QLabel& label, const QString& whole, Qt::TextElideMode mode = Qt::ElideRight);
// Shortens the label's last whole text again, for its new width.
void reshowShortened(QLabel& label);
// The whole text last given to showShortened.
QString wholeText(const QLabel& label);

}  // namespace nimbrela
