/*
 * Qt versions of the program's dialog, clipboard and launcher services. message adds translated
 * buttons for the requested set, picks default and escape buttons, and maps the clicked button
 * back to an answer; input returns nullopt unless accepted. The launcher checks a program by path
 * or on the search path, and starts one detached from this process.
 */
#include "ui/QtDialogs.h"

#include "base/UiText.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

namespace nimbrela {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Texts are built with CR LF line breaks; Qt breaks lines at LF.
QString boxText(const std::string& s) { return qs(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// An empty title becomes "Nimbrela".
QString boxTitle(const std::string& title) { return title.empty() ? QStringLiteral("Nimbrela") : qs(title); }

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    // None, and any value not listed above, shows no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtDialogs::message(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) {
    // NoButton here, so only the buttons added below appear.
    QMessageBox box(qtIcon(icon), boxTitle(title), boxText(text), QMessageBox::NoButton, parent_);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MessageButtons::Ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
    case MessageButtons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QString::fromUtf8(uiText("ui", "キャンセル")), QMessageBox::RejectRole);
        break;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        yes = box.addButton(QString::fromUtf8(uiText("ui", "はい(&Y)")), QMessageBox::YesRole);
        no = box.addButton(QString::fromUtf8(uiText("ui", "いいえ(&N)")), QMessageBox::NoRole);
        if (buttons == MessageButtons::YesNoCancel)
            cancel = box.addButton(QString::fromUtf8(uiText("ui", "キャンセル")), QMessageBox::RejectRole);
        break;
    }
    // Every button set has OK or Yes, so a default is always set.
    box.setDefaultButton(ok ? ok : yes);
    // Escape and the close box: Cancel where there is one, else No, else OK.
    box.setEscapeButton(cancel ? cancel : no ? no : ok);
    box.exec();
    const auto* clicked = box.clickedButton();
    // Each comparison also checks the button exists, since a null click would otherwise match an
    // unused, null button.
    if (clicked == yes && yes) return MessageAnswer::Yes;
    if (clicked == no && no) return MessageAnswer::No;
    if (clicked == ok && ok) return MessageAnswer::Ok;
    if (clicked == cancel && cancel) return MessageAnswer::Cancel;
    // With no button clicked, the answer follows the same order as the escape button.
    return cancel ? MessageAnswer::Cancel : no ? MessageAnswer::No : MessageAnswer::Ok;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(boxTitle(title));
    dialog.setLabelText(boxText(prompt));
    dialog.setTextValue(qs(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QString::fromUtf8(uiText("ui", "キャンセル")));
    // Cancel or close gives nullopt; an accepted empty field gives an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtClipboard::setText(const std::string& text) {
    // Nothing happens when no clipboard is returned.
    if (auto* c = QGuiApplication::clipboard()) c->setText(qs(text));
}

bool QtLauncher::isAvailable(const std::string& program) const {
    if (program.empty()) return false;
    // A name with a slash is taken as a path and must be an executable file; a bare name is
    // searched on the PATH.
    if (program.find('/') != std::string::npos) {
        const QFileInfo f(qs(program));
        return f.isFile() && f.isExecutable();
    }
    return !QStandardPaths::findExecutable(qs(program)).isEmpty();
}

bool QtLauncher::start(const std::vector<std::string>& argv) {
    // argv[0] is the program and the rest its arguments; the result tells only whether the process
    // started.
    if (argv.empty() || argv[0].empty()) return false;
    QStringList args;
    for (size_t i = 1; i < argv.size(); ++i) args << qs(argv[i]);
    return QProcess::startDetached(qs(argv[0]), args);
}

}  // namespace nimbrela
