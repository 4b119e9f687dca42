#pragma once

// Choosing files, behind a small interface like the other dialogs: the Qt
// file dialogs in the program, queued answers in window tests.

#include <optional>
#include <string>

class QWidget;

namespace nimbrela {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // `filter` as Qt writes it: "調査プロジェクト (*.nimsurvey)". nullopt when cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                                const std::string& suggestedName) = 0;
};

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
