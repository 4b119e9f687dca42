#pragma once

// The multi-line text boxes of the detail windows hold CR LF texts: lines are
// shown as lines, and the text read back (for the clipboard) has CR LF again,
// including whatever the user typed into the box.

#include <QPlainTextEdit>
#include <string>

namespace nimbrela {

enum class TextBoxScroll { Vertical, Both };

// A box in the report font at `pointSize`. With both scroll bars lines are not wrapped.
QPlainTextEdit* makeTextBox(QWidget* parent, double pointSize, TextBoxScroll scroll);
// Replaces the text and places the caret at its start, so the top shows.
void setBoxText(QPlainTextEdit* box, const std::string& crlfText);
std::string boxText(const QPlainTextEdit* box);

}  // namespace nimbrela
