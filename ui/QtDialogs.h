#pragma once

// The dialog, clipboard and command-start interfaces on Qt: message boxes and
// the input box with Japanese button texts, the system clipboard, and
// programs started detached with an argument vector.

#include "common/Dialogs.h"

class QWidget;

namespace nimbrela {

class QtDialogs : public Dialogs {
public:
    // Boxes are centred on `parent` (may be null).
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;

private:
    QWidget* parent_;
};

class QtClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
};

class QtLauncher : public CommandLauncher {
public:
    bool isAvailable(const std::string& program) const override;
    bool start(const std::vector<std::string>& argv) override;
};

}  // namespace nimbrela
