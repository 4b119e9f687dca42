#pragma once

// A drop-down list whose items may be longer than its place (adapter names
// are): the chosen item's whole text is the list's tooltip, above the list's
// own hint, and the popup opens wide enough for the longest item, so no name
// is cut unseen.

#include <QString>

class QComboBox;

namespace nimbrela {

// Brings the tooltip and the popup's width up to the list's items and its
// current choice. Call it whenever either changes, also while the list's
// signals are blocked. `hint` may be empty.
void showWholeChoice(QComboBox& list, const QString& hint);

}  // namespace nimbrela
