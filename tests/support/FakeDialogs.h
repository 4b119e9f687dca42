/*
 * Test doubles for the dialog, clipboard, launcher and file-chooser interfaces. Each one records
 * what the code under test asked for and answers from a queue that the test fills beforehand.
 * Answers are taken front-first, one per call. When a queue runs dry, each double falls back to a
 * fixed answer, so a test need only queue the answers it cares about.
 */
#pragma once

// Test doubles for the dialog interfaces: queued answers and a record of what was shown.

#include <deque>
#include <set>

#include "common/Dialogs.h"
#include "common/FileChooser.h"

namespace nimbrela {

class FakeDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;
        std::string title;
        MessageButtons buttons;
        MessageIcon icon;
    };
    std::deque<MessageAnswer> answers;              // next answers; Ok/Cancel default
    std::deque<std::optional<std::string>> inputs;  // next input box results
    std::vector<Shown> shown;
    std::vector<std::string> prompts;

    MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) override {
        shown.push_back({text, title, buttons, icon});
        // With no queued answer, a box whose buttons are just Ok gets Ok, and any other set of
        // buttons gets Cancel.
        if (answers.empty()) return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string&, const std::string&) override {
        prompts.push_back(prompt);
        // The prompt is recorded even when no result is queued; the empty result reads as a
        // cancelled input box.
        if (inputs.empty()) return std::nullopt;
        auto v = inputs.front();
        inputs.pop_front();
        return v;
    }
};

class FakeClipboard : public Clipboard {
public:
    std::string text;
    void setText(const std::string& t) override { text = t; }
};

class FakeLauncher : public CommandLauncher {
public:
    std::set<std::string> available;  // programs that "exist"
    bool startResult = true;
    std::vector<std::vector<std::string>> started;

    bool isAvailable(const std::string& program) const override { return available.count(program) > 0; }
    bool start(const std::vector<std::string>& argv) override {
        // The argv is recorded whether or not `startResult` reports success.
        started.push_back(argv);
        return startResult;
    }
};

class FakeFileChooser : public FileChooser {
public:
    std::deque<std::optional<std::string>> answers;  // next chosen paths; cancelled when empty
    std::vector<std::string> titles;

    std::optional<std::string> openFile(const std::string& title, const std::string&) override { return next(title); }
    std::optional<std::string> saveFile(const std::string& title, const std::string&, const std::string&) override {
        return next(title);
    }

private:
    // Both `openFile` and `saveFile` draw from the same queue and title list, so answers must be
    // queued in the order of those calls combined.
    std::optional<std::string> next(const std::string& title) {
        titles.push_back(title);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace nimbrela
