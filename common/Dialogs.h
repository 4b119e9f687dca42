#pragma once

// Message boxes, the input box, the clipboard and command start, behind small
// interfaces: windows call these, the Qt implementations show real dialogs,
// and window tests answer them and see what was asked (tests/support/FakeDialogs.h).

#include <optional>
#include <string>
#include <vector>

namespace nimbrela {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; title "" means the program title "Nimbrela".
    virtual MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                                  MessageIcon icon) = 0;
    // A modal input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

// Starts a program with an argument vector (never through a shell string),
// without waiting for it.
class CommandLauncher {
public:
    virtual ~CommandLauncher() = default;
    // True when the program can be found on PATH (or is an existing path).
    virtual bool isAvailable(const std::string& program) const = 0;
    virtual bool start(const std::vector<std::string>& argv) = 0;
};

}  // namespace nimbrela
