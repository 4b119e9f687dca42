#pragma once

// Choosing files, behind a small interface like the other dialogs: the Qt
// file dialogs in the program (ui/QtFileChooser.h), queued answers in window
// tests.

#include <optional>
#include <string>

namespace nimbrela {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // `filter` as Qt writes it: "調査プロジェクト (*.nimsurvey)". nullopt when cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                                const std::string& suggestedName) = 0;
};

}  // namespace nimbrela
