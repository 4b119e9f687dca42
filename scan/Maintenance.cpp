/*
 * Runs the scan window's maintenance actions as dialog-driven sequences. Maintenance asks the user
 * through Dialogs, changes the list and status through MaintenanceHost, and starts command vectors
 * through CommandLauncher. Both actions that need tools follow the same steps: check for nmcli and
 * a terminal, confirm, start the command in a terminal, then set the status. Each command is a
 * fixed shell script wrapped by shellScript, and a profile name is only appended as an extra
 * argument.
 */
#include "scan/Maintenance.h"

#include "base/UiText.h"

namespace nimbrela {

namespace {

std::string clearTitle() { return uiText("scan", "BSSIDキャッシュ消去"); }
std::string clearConfirmTitle() { return uiText("scan", "完全クリア 最終確認"); }
std::string profileTitle() { return uiText("scan", "無線プロファイル削除"); }
std::string profileConfirmTitle() { return uiText("scan", "最終確認"); }
std::string profileInputTitle() { return uiText("scan", "プロファイル指定削除"); }

std::string clearQuestion() {
    return uiText("scan",
                  "OSの無線スキャンキャッシュをクリアします。\r\n"
                  "\r\n"
                  "[はい]   = 完全クリア (Wi-Fi無線の再起動 + NetworkManager再起動)\r\n"
                  "           ※管理者権限が必要。一時的に無線が切断されます。\r\n"
                  "[いいえ] = 簡易クリア (内部リスト破棄 + 強制再スキャンのみ)\r\n"
                  "[キャンセル] = 中止");
}
std::string clearConfirm() {
    return uiText("scan",
                  "Wi-Fi無線とNetworkManagerを再起動します。\r\n"
                  "無線接続が一時的に切断されます。続行しますか?\r\n"
                  "\r\n"
                  "(管理者権限が必要です。権限が無い場合は失敗します)");
}
std::string profileQuestion() {
    return uiText("scan",
                  "保存済みの無線プロファイル(接続設定)を削除します。\r\n"
                  "この操作はNetworkManagerの設定を変更します。\r\n"
                  "\r\n"
                  "[はい] = 全プロファイル削除\r\n"
                  "[いいえ] = 特定のSSIDを指定して削除\r\n"
                  "[キャンセル] = 中止");
}
std::string profileConfirm() { return uiText("scan", "本当に全ての無線プロファイルを削除しますか?"); }
std::string profilePrompt() { return uiText("scan", "削除する無線プロファイルのSSIDを入力してください:"); }

std::string simpleOnly() { return uiText("scan", "簡易クリアのみ実施 (完全クリアは中止)"); }

// Keeps the terminal open until the user has read the output.
std::string pauseLine() {
    // This line runs after the script. The terminal window therefore waits for Enter instead of
    // closing as soon as the commands end.
    return uiText("scan", "printf '%s' '続行するには Enter キーを押してください . . . '; read -r _");
}

std::vector<std::string> shellScript(const std::string& script) {
    // The trailing "sh" becomes $0, so any argument appended later becomes $1. For example,
    // {"sh","-c",script,"sh","Home"} runs the script with $1 = Home.
    return {"sh", "-c", script + "\n" + pauseLine(), "sh"};
}

// This is true for an empty string as well, since find_first_not_of then finds nothing.
bool blankOnly(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

const std::vector<TerminalProgram>& terminalPrograms() {
    // Only terminals that take the command as separate arguments (not as one
    // text they split themselves), so every argument arrives unchanged.
    static const std::vector<TerminalProgram> kList = {
        {"x-terminal-emulator", "-e"},
        {"gnome-terminal", "--"},
        {"konsole", "-e"},
        {"xfce4-terminal", "-x"},
        {"mate-terminal", "-x"},
        {"alacritty", "-e"},
        {"kitty", ""},
        {"foot", ""},
        {"xterm", "-e"},
    };
    return kList;
}

std::optional<std::vector<std::string>> inTerminal(const CommandLauncher& launcher,
                                                   const std::vector<std::string>& command) {
    for (const auto& t : terminalPrograms()) {
        if (!launcher.isAvailable(t.program)) continue;
        std::vector<std::string> argv{t.program};
        // A non-empty option is inserted between the program and the command. Programs with ""
        // take the command right after their own name.
        if (*t.execOption) argv.emplace_back(t.execOption);
        argv.insert(argv.end(), command.begin(), command.end());
        // The first available program in the list wins, so the list order is the priority order.
        return argv;
    }
    return std::nullopt;
}

std::vector<std::string> fullClearCommand() {
    return shellScript(uiText("scan",
                              "echo '=== 無線(Wi-Fi)の再起動 ==='\n"
                              "nmcli radio wifi off\n"
                              "sleep 2\n"
                              "nmcli radio wifi on\n"
                              "echo '=== NetworkManager 再起動 ==='\n"
                              "systemctl restart NetworkManager\n"
                              "echo '=== 完了 (このウィンドウは閉じて構いません) ==='"));
}

std::vector<std::string> deleteAllProfilesCommand() {
    // UUIDs and type names hold no ":", so the terse output splits safely.
    return shellScript(uiText("scan",
                              "echo '=== 全ての無線プロファイルを削除 ==='\n"
                              "uuids=$(nmcli -g UUID,TYPE connection show | sed -n 's/:802-11-wireless$//p')\n"
                              "if [ -z \"$uuids\" ]; then echo '無線プロファイルはありません'; fi\n"
                              "for u in $uuids; do nmcli connection delete uuid \"$u\"; done"));
}

std::vector<std::string> deleteProfileCommand(const std::string& name) {
    // The name is "$1": quoted everywhere, printed only as a printf argument.
    std::vector<std::string> argv =
        shellScript(uiText("scan",
                           "printf '=== 無線プロファイル [%s] を削除 ===\\n' \"$1\"\n"
                           "if [ \"$(nmcli -g connection.type connection show id \"$1\")\" = 802-11-wireless ]; then\n"
                           "  nmcli connection delete id \"$1\"\n"
                           "else\n"
                           "  printf '無線プロファイル [%s] が見つかりません\\n' \"$1\"\n"
                           "fi"));
    argv.push_back(name);
    return argv;
}

void Maintenance::requestRescan() {
    host_.setStatus(host_.requestScan() ? uiText("scan", "再スキャンを要求しました (数秒後に結果更新)")
                                        : uiText("scan", "再スキャン要求に失敗しました"));
}

bool Maintenance::toolsPresent(const std::string& title) {
    if (!launcher_.isAvailable("nmcli")) {
        dialogs_.message(std::string(uiText("scan", kNoNmcliText.data())), title, MessageButtons::Ok,
                         MessageIcon::Warning);
        return false;
    }
    // The empty command is used only to find out whether any terminal is available.
    if (!inTerminal(launcher_, {})) {
        dialogs_.message(std::string(uiText("scan", kNoTerminalText.data())), title, MessageButtons::Ok,
                         MessageIcon::Warning);
        return false;
    }
    return true;
}

bool Maintenance::startInTerminal(const std::vector<std::string>& command, const std::string& title) {
    const auto argv = inTerminal(launcher_, command);
    if (argv && launcher_.start(*argv)) return true;
    // A null argv means no terminal was found. Otherwise the terminal was found but the start
    // failed, so the message can say which one happened.
    dialogs_.message(
        std::string(argv ? uiText("scan", kStartFailedText.data()) : uiText("scan", kNoTerminalText.data())), title,
        MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

void Maintenance::clearCache() {
    const MessageAnswer a =
        dialogs_.message(clearQuestion(), clearTitle(), MessageButtons::YesNoCancel, MessageIcon::Question);
    // Cancel, or any other answer, returns before the list is touched.
    if (a != MessageAnswer::Yes && a != MessageAnswer::No) return;

    // Both answers begin with the simple clear.
    host_.emptyList();
    host_.requestScan();
    host_.refreshView();
    if (a == MessageAnswer::No) {
        host_.setStatus(uiText("scan", "簡易クリア実施: 内部リスト破棄+再スキャン  ") + host_.clockNow());
        return;
    }
    if (!toolsPresent(clearTitle())) {
        host_.setStatus(simpleOnly());
        return;
    }
    if (dialogs_.message(clearConfirm(), clearConfirmTitle(), MessageButtons::YesNo, MessageIcon::Warning) !=
        MessageAnswer::Yes) {
        host_.setStatus(simpleOnly());
        return;
    }
    if (!startInTerminal(fullClearCommand(), clearTitle())) {
        host_.setStatus(simpleOnly());
        return;
    }
    host_.setStatus(uiText("scan", "完全クリア実行 (Wi-Fi無線+NetworkManager再起動)  ") + host_.clockNow());
}

void Maintenance::deleteProfiles() {
    // Tools are checked before the question. A missing nmcli or terminal therefore ends the action
    // before any choice is offered.
    if (!toolsPresent(profileTitle())) return;
    const MessageAnswer a =
        dialogs_.message(profileQuestion(), profileTitle(), MessageButtons::YesNoCancel, MessageIcon::Warning);
    if (a == MessageAnswer::Yes) {
        if (dialogs_.message(profileConfirm(), profileConfirmTitle(), MessageButtons::YesNo, MessageIcon::Critical) !=
            MessageAnswer::Yes)
            return;
        // The status is set only when the terminal started. It reports that the command was
        // launched, not what nmcli did. A failed start has already shown its own message box.
        if (startInTerminal(deleteAllProfilesCommand(), profileTitle()))
            host_.setStatus(uiText("scan", "全プロファイル削除を実行しました"));
        return;
    }
    if (a != MessageAnswer::No) return;
    const std::optional<std::string> name = dialogs_.input(profilePrompt(), profileInputTitle(), "");
    // If no text is returned, or the text is blank, nothing is run.
    if (!name || blankOnly(*name)) return;
    if (startInTerminal(deleteProfileCommand(*name), profileTitle()))
        host_.setStatus(withArgs(uiText("scan", "プロファイル [%1] の削除を実行しました"), {*name}));
}

}  // namespace nimbrela
