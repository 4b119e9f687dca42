#pragma once

// The file dialogs of Qt behind the file chooser.

#include "common/FileChooser.h"

class QWidget;

namespace nimbrela {

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                        const std::string& suggestedName) override;

private:
    QWidget* parent_;
};

}  // namespace nimbrela
