/*
 * Tests the maintenance actions (rescan, cache clearing and profile deletion) against a fake host
 * that records its calls, scripted dialogs and a launcher whose installed tools are a set of
 * names. Each Fixture wires one Maintenance to these three fakes, so every case starts with empty
 * call and dialog records and the status "before". The command tests go further: they run the
 * argument vectors that deleteProfileCommand, deleteAllProfilesCommand and fullClearCommand build,
 * in a scratch directory whose PATH holds only small shell-script fakes and sed. They then compare
 * the fake nmcli's argument log with the calls expected.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scan/Maintenance.h"
#include "support/FakeDialogs.h"

extern char** environ;

namespace nimbrela {
namespace {

using Argv = std::vector<std::string>;

// Stands in for the window: each callback appends its own name to calls, so a test can check both
// which host steps ran and their order.
struct FakeHost : MaintenanceHost {
    // What requestScan returns; setting it false drives the failure status.
    bool scanResult = true;
    std::vector<std::string> calls;  // in order
    // Holds "before" until setStatus is called, so a case whose status is still "before" proves
    // that no status was set.
    std::string status = "before";
    bool requestScan() override {
        calls.push_back("requestScan");
        return scanResult;
    }
    void emptyList() override { calls.push_back("emptyList"); }
    void refreshView() override { calls.push_back("refreshView"); }
    void setStatus(const std::string& t) override { status = t; }
    // A fixed clock, so a status that ends in the time can be compared exactly.
    std::string clockNow() override { return "14:03:27"; }
};

struct Fixture {
    FakeHost host;
    FakeDialogs dialogs;
    FakeLauncher launcher;
    Maintenance m{host, dialogs, launcher};
    // By default a terminal, xterm and nmcli are installed, so the full-clear and deletion paths
    // reach their launch; cases that need a missing tool replace this set.
    Fixture() { launcher.available = {"x-terminal-emulator", "xterm", "nmcli"}; }
};

// The host steps every non-cancelled cache clear makes, in this order: the list is emptied before
// the rescan is requested, and the view is refreshed last.
const Argv kSimpleClear = {"emptyList", "requestScan", "refreshView"};

// Expected launch when x-terminal-emulator is installed: the terminal, its "-e" option, then the
// command's own arguments unchanged.
Argv inXterm(const Argv& command) {
    Argv argv{"x-terminal-emulator", "-e"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// A failed request changes only the status text; in neither outcome is a dialog shown or a program
// started.
TEST(Maintenance, RescanReportsTheRequestOutcome) {
    Fixture f;
    f.m.requestRescan();
    EXPECT_EQ(f.host.status, "再スキャンを要求しました (数秒後に結果更新)");
    f.host.scanResult = false;
    f.m.requestRescan();
    EXPECT_EQ(f.host.status, "再スキャン要求に失敗しました");
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_TRUE(f.launcher.started.empty());
}

// Each case scripts the answers to the cache-clear dialogs and the installed tools. The simple
// clear runs on every path except Cancel, including when the full clear is declined or impossible.
// In "full without nmcli" and "full without terminal" one Yes is enough to reach a second box,
// which is the missing-tool notice rather than the confirmation. Only "full" starts a program.
TEST(Maintenance, ClearCachePaths) {
    struct Case {
        const char* name;
        std::vector<MessageAnswer> answers;
        std::set<std::string> tools;
        Argv calls;
        std::string status;
        size_t boxes;
        std::vector<Argv> started;
    } cases[] = {
        {"cancel", {MessageAnswer::Cancel}, {"x-terminal-emulator", "nmcli"}, {}, "before", 1, {}},
        {"simple",
         {MessageAnswer::No},
         {"x-terminal-emulator", "nmcli"},
         kSimpleClear,
         "簡易クリア実施: 内部リスト破棄+再スキャン  14:03:27",
         1,
         {}},
        {"full then no",
         {MessageAnswer::Yes, MessageAnswer::No},
         {"x-terminal-emulator", "nmcli"},
         kSimpleClear,
         "簡易クリアのみ実施 (完全クリアは中止)",
         2,
         {}},
        {"full",
         {MessageAnswer::Yes, MessageAnswer::Yes},
         {"x-terminal-emulator", "nmcli"},
         kSimpleClear,
         "完全クリア実行 (Wi-Fi無線+NetworkManager再起動)  14:03:27",
         2,
         {inXterm(fullClearCommand())}},
        {"full without nmcli",
         {MessageAnswer::Yes},
         {"x-terminal-emulator"},
         kSimpleClear,
         "簡易クリアのみ実施 (完全クリアは中止)",
         2,
         {}},
        {"full without terminal",
         {MessageAnswer::Yes},
         {"nmcli"},
         kSimpleClear,
         "簡易クリアのみ実施 (完全クリアは中止)",
         2,
         {}},
    };
    // A fresh Fixture for each case; the answers are handed out in order, one per question box.
    for (const auto& c : cases) {
        Fixture f;
        f.launcher.available = c.tools;
        f.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        f.m.clearCache();
        EXPECT_EQ(f.host.calls, c.calls) << c.name;
        EXPECT_EQ(f.host.status, c.status) << c.name;
        ASSERT_EQ(f.dialogs.shown.size(), c.boxes) << c.name;
        EXPECT_EQ(f.launcher.started, c.started) << c.name;
        // The ASSERT above makes index 0 valid: every case shows at least the three-way question.
        const auto& first = f.dialogs.shown[0];
        EXPECT_EQ(first.title, "BSSIDキャッシュ消去");
        EXPECT_EQ(first.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(first.icon, MessageIcon::Question);
        EXPECT_EQ(first.text,
                  "OSの無線スキャンキャッシュをクリアします。\r\n\r\n"
                  "[はい]   = 完全クリア (Wi-Fi無線の再起動 + NetworkManager再起動)\r\n"
                  "           ※管理者権限が必要。一時的に無線が切断されます。\r\n"
                  "[いいえ] = 簡易クリア (内部リスト破棄 + 強制再スキャンのみ)\r\n"
                  "[キャンセル] = 中止");
    }
}

// Checks the box that follows the first Yes on each branch: the final confirmation, an Ok notice
// naming the missing nmcli or terminal, and a third box when the launcher fails to start the
// terminal.
TEST(Maintenance, ClearCacheConfirmationAndMissingToolBoxes) {
    Fixture f;
    f.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.m.clearCache();
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[1].title, "完全クリア 最終確認");
    EXPECT_EQ(f.dialogs.shown[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(f.dialogs.shown[1].text,
              "Wi-Fi無線とNetworkManagerを再起動します。\r\n"
              "無線接続が一時的に切断されます。続行しますか?\r\n\r\n"
              "(管理者権限が必要です。権限が無い場合は失敗します)");

    // With only xterm installed, the tool check reports nmcli missing; a terminal alone is not
    // enough.
    Fixture noNmcli;
    noNmcli.launcher.available = {"xterm"};
    noNmcli.dialogs.answers = {MessageAnswer::Yes};
    noNmcli.m.clearCache();
    ASSERT_EQ(noNmcli.dialogs.shown.size(), 2u);
    EXPECT_EQ(noNmcli.dialogs.shown[1].text, kNoNmcliText);
    EXPECT_EQ(noNmcli.dialogs.shown[1].buttons, MessageButtons::Ok);

    Fixture noTerminal;
    noTerminal.launcher.available = {"nmcli"};
    noTerminal.dialogs.answers = {MessageAnswer::Yes};
    noTerminal.m.clearCache();
    ASSERT_EQ(noTerminal.dialogs.shown.size(), 2u);
    EXPECT_EQ(noTerminal.dialogs.shown[1].text, kNoTerminalText);

    // A terminal that fails to start is said, and the status does not claim the full clear.
    Fixture failing;
    // The launcher reports failure, so both Yes answers reach the launch and a third box reports
    // that it did not start.
    failing.launcher.startResult = false;
    failing.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    failing.m.clearCache();
    ASSERT_EQ(failing.dialogs.shown.size(), 3u);
    EXPECT_EQ(failing.dialogs.shown[2].text, kStartFailedText);
    // The status is the same one shown when the full clear is declined.
    EXPECT_EQ(failing.host.status, "簡易クリアのみ実施 (完全クリアは中止)");
}

// Yes means all profiles and needs a second Yes; No asks for an SSID. A nullopt input is a
// cancelled prompt, and a blank or empty name starts nothing and leaves the status alone. A name
// with surrounding spaces goes untrimmed into both the status and the command.
TEST(Maintenance, DeleteProfilePaths) {
    using MA = MessageAnswer;
    struct Case {
        const char* name;
        std::vector<MA> answers;
        std::vector<std::optional<std::string>> inputs;
        std::string status;
        std::vector<Argv> started;
        size_t prompts;
    } cases[] = {
        {"cancel", {MA::Cancel}, {}, "before", {}, 0},
        {"all, then no", {MA::Yes, MA::No}, {}, "before", {}, 0},
        {"all", {MA::Yes, MA::Yes}, {}, "全プロファイル削除を実行しました", {inXterm(deleteAllProfilesCommand())}, 0},
        {"named, cancelled", {MA::No}, {std::nullopt}, "before", {}, 1},
        {"named, blank", {MA::No}, {std::string("   ")}, "before", {}, 1},
        {"named, empty", {MA::No}, {std::string("")}, "before", {}, 1},
        {"named, spaces kept",
         {MA::No},
         {std::string(" Home AP ")},
         "プロファイル [ Home AP ] の削除を実行しました",
         {inXterm(deleteProfileCommand(" Home AP "))},
         1},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        f.dialogs.inputs.assign(c.inputs.begin(), c.inputs.end());
        f.m.deleteProfiles();
        EXPECT_EQ(f.host.status, c.status) << c.name;
        EXPECT_EQ(f.launcher.started, c.started) << c.name;
        ASSERT_EQ(f.dialogs.prompts.size(), c.prompts) << c.name;
        if (c.prompts) EXPECT_EQ(f.dialogs.prompts[0], "削除する無線プロファイルのSSIDを入力してください:");
        // at() because no size was asserted for shown here; every case shows the first box before
        // any answer is used.
        const auto& first = f.dialogs.shown.at(0);
        EXPECT_EQ(first.title, "無線プロファイル削除");
        EXPECT_EQ(first.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(first.icon, MessageIcon::Warning);
        EXPECT_EQ(first.text,
                  "保存済みの無線プロファイル(接続設定)を削除します。\r\n"
                  "この操作はNetworkManagerの設定を変更します。\r\n\r\n"
                  "[はい] = 全プロファイル削除\r\n"
                  "[いいえ] = 特定のSSIDを指定して削除\r\n"
                  "[キャンセル] = 中止");
        // Profile deletion never empties the list, rescans or refreshes, so the host records no
        // call on any path.
        EXPECT_TRUE(f.host.calls.empty()) << c.name;
        // Only the cases with two answers reached the confirmation box.
        if (c.answers.size() > 1) {
            EXPECT_EQ(f.dialogs.shown[1].title, "最終確認");
            EXPECT_EQ(f.dialogs.shown[1].text, "本当に全ての無線プロファイルを削除しますか?");
            EXPECT_EQ(f.dialogs.shown[1].buttons, MessageButtons::YesNo);
            EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Critical);
        }
    }
}

// With nmcli or a terminal missing, the notice is the only box: it comes before the three-way
// question, and nothing starts.
TEST(Maintenance, DeleteProfileWithoutToolsSaysSoBeforeAsking) {
    for (const std::set<std::string>& tools : {std::set<std::string>{"xterm"}, std::set<std::string>{"nmcli"}}) {
        Fixture f;
        f.launcher.available = tools;
        f.m.deleteProfiles();
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        // With nmcli present, the terminal is what is missing; otherwise the set is {"xterm"} and
        // nmcli is reported.
        EXPECT_EQ(f.dialogs.shown[0].text, tools.count("nmcli") ? kNoTerminalText : kNoNmcliText);
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(f.launcher.started.empty());
        EXPECT_EQ(f.host.status, "before");
    }
}

// Each case shows which installed terminal inTerminal picks and the option placed before the
// command: "-e", "--", "-x", or none for kitty. x-terminal-emulator, gnome-terminal and
// xfce4-terminal each win over xterm. With no terminal the result is an empty optional.
TEST(Maintenance, TerminalsAreTriedInOrderWithTheirOwnOption) {
    struct Case {
        std::set<std::string> installed;
        Argv prefix;
    } cases[] = {
        {{"xterm", "x-terminal-emulator"}, {"x-terminal-emulator", "-e"}},
        {{"xterm", "gnome-terminal"}, {"gnome-terminal", "--"}},
        {{"xfce4-terminal", "xterm"}, {"xfce4-terminal", "-x"}},
        {{"kitty"}, {"kitty"}},
        {{"xterm"}, {"xterm", "-e"}},
    };
    for (const auto& c : cases) {
        FakeLauncher l;
        l.available = c.installed;
        Argv expected = c.prefix;
        expected.push_back("true");
        EXPECT_EQ(inTerminal(l, {"true"}), expected);
    }
    FakeLauncher none;
    EXPECT_FALSE(inTerminal(none, {"true"}).has_value());
}

// Runs a command (argv, no shell of ours) with a fake nmcli first on PATH and
// returns what the fake was called with, one argument a line, "--" after each call.
std::string runWithFakeNmcli(const Argv& command, const std::filesystem::path& dir) {
    // The fake nmcli appends each argument on its own line to NMCLI_LOG, then a "--" line. It
    // answers by its second argument: "connection.type" prints a wireless type, so a named lookup
    // finds a Wi-Fi profile, and "UUID,TYPE" lists u-1 and u-3 as wireless with u-2 as ethernet.
    const auto log = dir / "nmcli.log";
    {
        std::ofstream s(dir / "nmcli");
        s << "#!/bin/sh\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$NMCLI_LOG\"; done\n"
             "printf -- '--\\n' >> \"$NMCLI_LOG\"\n"
             "case \"$2\" in\n"
             "  connection.type) echo 802-11-wireless ;;\n"
             "  UUID,TYPE) printf 'u-1:802-11-wireless\\nu-2:802-3-ethernet\\nu-3:802-11-wireless\\n' ;;\n"
             "esac\n";
    }
    // owner_all includes the execute bit, so the script can run as a program found on PATH.
    std::filesystem::permissions(dir / "nmcli", std::filesystem::perms::owner_all);
    // Only the fakes and sed are on PATH: no real network tool can run here.
    for (const char* sed : {"/usr/bin/sed", "/bin/sed"}) {
        if (std::filesystem::exists(sed)) {
            std::filesystem::create_symlink(sed, dir / "sed");
            break;
        }
    }
    // The child's whole environment is these two variables, so "nmcli" can resolve only to the
    // fake in dir.
    std::vector<std::string> env = {"PATH=" + dir.string(), "NMCLI_LOG=" + log.string()};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A copy because execution needs non-const char*; the strings outlive the child since the
    // function waits for it.
    Argv args = command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output go to /dev/null and standard error is left alone. The working
    // directory is dir, so a file made by a relative name, such as the pwned checks, would land
    // there.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn returns a marker that no expected log can equal.
    if (rc != 0) return "<spawn failed>";
    int status = 0;
    // Waits so the log is complete before reading; the exit status is not checked.
    waitpid(pid, &status, 0);
    // If the fake never ran, there is no log and the result is an empty string.
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// mkdtemp makes a new directory from the template by replacing the XXXXXX; the destructor removes
// it with all its contents, so no log or fake carries over between loop passes.
class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/nimbrela-maint-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Each name holds quotes, command substitution, backticks, command separators, a leading dash,
// spaces or printf format characters. Each must reach the fake as one unchanged argument, first in
// the "-g connection.type connection show id" lookup and then in "connection delete id", and no
// marker file may appear.
TEST(MaintenanceCommands, HostileProfileNameStaysOneName) {
    const std::string names[] = {
        "a\"; touch pwned1; echo \"",
        "$(touch pwned2)",
        "`touch pwned3`",
        "x & touch pwned4 ; '",
        "-rf",
        " Home AP ",
        "100%s\\n",
    };
    for (const auto& name : names) {
        ScratchDir dir;
        const Argv cmd = deleteProfileCommand(name);
        const std::string calls = runWithFakeNmcli(cmd, dir.path());
        EXPECT_EQ(calls, "-g\nconnection.type\nconnection\nshow\nid\n" + name + "\n--\n" + "connection\ndelete\nid\n" +
                             name + "\n--\n")
            << name;
        for (const char* f : {"pwned1", "pwned2", "pwned3", "pwned4"})
            EXPECT_FALSE(std::filesystem::exists(dir.path() / f)) << name;
        // The name is the last argument, the script before it fixed.
        EXPECT_EQ(cmd.back(), name);
        // Five elements, the name last: the elements before it do not change with the name.
        EXPECT_EQ(cmd.size(), 5u);
    }
}

// From the fake's listing (u-1 wireless, u-2 ethernet, u-3 wireless), only u-1 and u-3 are
// deleted, by uuid and in listing order.
TEST(MaintenanceCommands, DeleteAllRemovesOnlyWifiConnections) {
    ScratchDir dir;
    const std::string calls = runWithFakeNmcli(deleteAllProfilesCommand(), dir.path());
    EXPECT_EQ(calls,
              "-g\nUUID,TYPE\nconnection\nshow\n--\n"
              "connection\ndelete\nuuid\nu-1\n--\n"
              "connection\ndelete\nuuid\nu-3\n--\n");
}

// The systemctl fake writes one line with all its arguments to the same log and adds no "--" line;
// the sleep fake exits at once. Expected: radio off, radio on, then the restart.
TEST(MaintenanceCommands, FullClearTurnsTheRadioOffAndOn) {
    ScratchDir dir;
    // systemctl is replaced too, so the test never touches the real service.
    {
        std::ofstream s(dir.path() / "systemctl");
        s << "#!/bin/sh\nprintf 'systemctl %s\\n' \"$*\" >> \"$NMCLI_LOG\"\n";
    }
    std::filesystem::permissions(dir.path() / "systemctl", std::filesystem::perms::owner_all);
    // sleep as well: no waiting in tests.
    {
        std::ofstream s(dir.path() / "sleep");
        s << "#!/bin/sh\nexit 0\n";
    }
    std::filesystem::permissions(dir.path() / "sleep", std::filesystem::perms::owner_all);
    const std::string calls = runWithFakeNmcli(fullClearCommand(), dir.path());
    EXPECT_EQ(calls,
              "radio\nwifi\noff\n--\n"
              "radio\nwifi\non\n--\n"
              "systemctl restart NetworkManager\n");
}

}  // namespace
}  // namespace nimbrela
