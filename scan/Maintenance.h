#pragma once

// The maintenance commands of the scan window: "再スキャン" asks for a fresh
// scan; "ｷｬｯｼｭ消去" empties the list and, when confirmed, turns the Wi-Fi
// radio off and on and restarts NetworkManager; "ﾌﾟﾛﾌｧｲﾙ削除" deletes saved
// Wi-Fi connections of NetworkManager. The last two run in a terminal window
// so the user sees the tools' own messages (and can authenticate there).
// Every command is an argument vector: a typed profile name is only ever one
// argument, never part of a shell text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Dialogs.h"
#include "base/UiText.h"

namespace nimbrela {

// What the commands need from the scan window.
class MaintenanceHost {
public:
    virtual ~MaintenanceHost() = default;
    // requestScan of the selected adapter; true when the request was accepted.
    virtual bool requestScan() = 0;
    // The list clear's emptying: no entry, no combined rows, band counts 0.
    virtual void emptyList() = 0;
    // Update the scroll ranges and redraw the list.
    virtual void refreshView() = 0;
    virtual void setStatus(const std::string& text) = 0;
    // The time now as "hh:nn:ss".
    virtual std::string clockNow() = 0;
};

// The terminal programs tried in order, each with the option after which the
// command follows as separate arguments.
struct TerminalProgram {
    const char* program;
    const char* execOption;  // "" when the command follows directly
};
const std::vector<TerminalProgram>& terminalPrograms();

// argv that runs `command` in the first installed terminal; nullopt when none is installed.
std::optional<std::vector<std::string>> inTerminal(const CommandLauncher& launcher,
                                                   const std::vector<std::string>& command);

// The commands as they run inside the terminal (fixed shell scripts; the
// profile name is passed as the script's first argument).
std::vector<std::string> fullClearCommand();
std::vector<std::string> deleteAllProfilesCommand();
std::vector<std::string> deleteProfileCommand(const std::string& name);

// Texts of the message boxes that say a tool is missing or could not start.
inline constexpr std::string_view kNoTerminalText = UI_TEXT_NOOP(
    "scan",
    "コマンドを表示する端末プログラムが見つかりません。\r\n"
    "x-terminal-emulator、gnome-terminal、konsole、xfce4-terminal、xterm などをインストールしてください。");
inline constexpr std::string_view kNoNmcliText = UI_TEXT_NOOP("scan",
                                                              "nmcli が見つかりません。\r\n"
                                                              "この操作には NetworkManager (nmcli) が必要です。");
inline constexpr std::string_view kStartFailedText = UI_TEXT_NOOP("scan", "コマンドを開始できませんでした。");

class Maintenance {
public:
    Maintenance(MaintenanceHost& host, Dialogs& dialogs, CommandLauncher& launcher)
        : host_(host), dialogs_(dialogs), launcher_(launcher) {}

    // "再スキャン"
    void requestRescan();
    // "ｷｬｯｼｭ消去"
    void clearCache();
    // "ﾌﾟﾛﾌｧｲﾙ削除"
    void deleteProfiles();

private:
    // A message box when nmcli or a terminal is missing; true when both are there.
    bool toolsPresent(const std::string& title);
    // Starts the command in a terminal; a message box when that fails.
    bool startInTerminal(const std::vector<std::string>& command, const std::string& title);

    MaintenanceHost& host_;
    Dialogs& dialogs_;
    CommandLauncher& launcher_;
};

}  // namespace nimbrela
