/*
 * Creates the report-font text boxes and moves CR LF text in and out of them. setBoxText turns CR
 * LF into the editor's line breaks, and boxText turns every line break back into CR LF, so copied
 * text has the same endings as the text that was set.
 */
#include "views/TextBox.h"

#include <QScrollBar>

#include "ui/Fonts.h"

namespace nimbrela {

QPlainTextEdit* makeTextBox(QWidget* parent, double pointSize, TextBoxScroll scroll) {
    auto* box = new QPlainTextEdit(parent);
    box->setFont(reportFont(pointSize));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (scroll == TextBoxScroll::Both) {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // With NoWrap, the longest report line stays on one line and is reached by the horizontal
        // scroll bar.
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    } else {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    return box;
}

void setBoxText(QPlainTextEdit* box, const std::string& crlfText) {
    QString text = QString::fromStdString(crlfText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(text);
    // Resetting both scroll bars after moving the caret makes sure the top-left of the text shows,
    // even when lines are wider than the box.
    box->moveCursor(QTextCursor::Start);
    box->verticalScrollBar()->setValue(0);
    box->horizontalScrollBar()->setValue(0);
}

std::string boxText(const QPlainTextEdit* box) {
    QString text = box->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

}  // namespace nimbrela
