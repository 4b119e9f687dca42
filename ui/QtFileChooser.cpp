/*
 * Turns Qt's modal open and save dialogs, centred on the parent widget, into optional paths: a
 * dialog closed without a choice gives nothing, any chosen path comes back as a std::string.
 */
#include "ui/QtFileChooser.h"

#include <QFileDialog>

namespace nimbrela {

namespace {

// The dialogs answer a cancel with an empty path, so empty maps to nullopt.
std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

std::optional<std::string> QtFileChooser::openFile(const std::string& title, const std::string& filter) {
    return chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), QString(),
                                               QString::fromStdString(filter)));
}

// The suggested name goes in the dialog's starting-path argument, so the save dialog opens with
// that name proposed.
std::optional<std::string> QtFileChooser::saveFile(const std::string& title, const std::string& filter,
                                                   const std::string& suggestedName) {
    return chosen(QFileDialog::getSaveFileName(parent_, QString::fromStdString(title),
                                               QString::fromStdString(suggestedName), QString::fromStdString(filter)));
}

}  // namespace nimbrela
