// Asking for a scan without a capability: the helper's argument and reply,
// how each way's answers read, and the helper program itself.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wlan/nl80211/Nl80211Service.h"
#include "wlan/scanrequest/HelperProtocol.h"
#include "wlan/scanrequest/HelperScan.h"
#include "wlan/scanrequest/IwdScan.h"
#include "wlan/scanrequest/NetworkManagerScan.h"
#include "wlan/scanrequest/ScanReply.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using Outcome = ScanReply::Outcome;

// Only a single argument of one to ten decimal digits with a value from 1 to 2147483647 is taken;
// "00000000003" is refused for its eleven digits although its value is 3, and signs, blanks,
// names, an empty string, no argument and extra arguments all give nullopt.
TEST(ScanHelperArguments, OnlyOneSmallDecimalIndexIsAccepted) {
    const std::pair<std::vector<const char*>, std::optional<uint32_t>> cases[] = {
        {{"helper", "3"}, 3u},
        {{"helper", "2147483647"}, 2147483647u},
        {{"helper", "0"}, std::nullopt},
        {{"helper", "2147483648"}, std::nullopt},
        {{"helper", "00000000003"}, std::nullopt},  // eleven digits
        {{"helper", "-3"}, std::nullopt},
        {{"helper", "+3"}, std::nullopt},
        {{"helper", " 3"}, std::nullopt},
        {{"helper", "3x"}, std::nullopt},
        {{"helper", "wlan0"}, std::nullopt},
        {{"helper", ""}, std::nullopt},
        {{"helper"}, std::nullopt},
        {{"helper", "3", "4"}, std::nullopt},
    };
    for (const auto& [argv, index] : cases) {
        // The copy gets a null pointer at the end so args.data() looks like a real argv, while
        // argc counts only the given strings.
        std::vector<const char*> args = argv;
        args.push_back(nullptr);
        // Streaming argv[1] names the failing row; the row without an index prints "(none)".
        EXPECT_EQ(helperInterfaceIndex(static_cast<int>(argv.size()), args.data()), index)
            << (argv.size() > 1 ? argv[1] : "(none)");
    }
}

TEST(ScanHelperReply, TheKernelsRefusalTravelsAsOneLine) {
    // Line breaks become blanks so a message cannot split the reply: "\n" and "\r" each turn into
    // one space, which gives the two blanks before "list", and EINVAL is written as its number,
    // 22.
    const std::string line = kernelRefusalLine(EINVAL, "bad\nchannel\r list");
    EXPECT_EQ(line, "22 bad channel  list\n");
    // Parsing the line back must give the same error and the text without its trailing newline.
    const auto back = parseKernelRefusalLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->error, EINVAL);
    EXPECT_EQ(back->text, "bad channel  list");
    // These are refused: an empty line, a number without text, text without a number, a
    // non-numeric number, and an error number that is negative or zero.
    for (const char* broken : {"", "22", " text", "x text", "-1 text", "0 text"}) {
        EXPECT_FALSE(parseKernelRefusalLine(broken)) << broken;
    }
}

TEST(ScanHelperReply, ExitStatusAndLineReadAsAReply) {
    struct Case {
        int status;
        const char* line;
        Outcome outcome;
        int error;
        const char* text;
    };
    // Only kHelperKernelRefused reads the line as "errno text". EBUSY maps to Busy, EPERM to
    // NotAuthorized and any other error to KernelRefused, while an unparsable line keeps its text
    // with EIO. The not-wireless and bad-argument statuses give Unavailable with the line as text,
    // and status -1 gives Unavailable with a fixed text.
    const Case cases[] = {
        {kHelperAccepted, "", Outcome::Accepted, 0, ""},
        {kHelperKernelRefused, "16 Device or resource busy\n", Outcome::Busy, EBUSY, "Device or resource busy"},
        {kHelperKernelRefused, "1 Operation not permitted\n", Outcome::NotAuthorized, EPERM, "Operation not permitted"},
        {kHelperKernelRefused, "95 scan not supported here\n", Outcome::KernelRefused, EOPNOTSUPP,
         "scan not supported here"},
        {kHelperKernelRefused, "garbage", Outcome::KernelRefused, EIO, "garbage"},
        {kHelperNotWireless, "interface 1 is not a wireless interface\n", Outcome::Unavailable, 0,
         "interface 1 is not a wireless interface"},
        {kHelperBadArguments, "usage\n", Outcome::Unavailable, 0, "usage"},
        {-1, "", Outcome::Unavailable, 0, "応答がありません"},
    };
    for (const Case& c : cases) {
        // helperReplyOf takes a raw exit status and reply line, so the mapping is tested without
        // starting a process.
        const ScanReply reply = helperReplyOf(c.status, c.line);
        EXPECT_EQ(reply.outcome, c.outcome) << c.line;
        EXPECT_EQ(reply.error, c.error) << c.line;
        EXPECT_EQ(reply.text, c.text) << c.line;
    }
}

TEST(DbusScanReplies, ErrorsOfNetworkManagerAndIwdReadAsReplies) {
    struct Case {
        bool iwd;
        const char* name;
        const char* message;
        Outcome outcome;
    };
    // NetworkManager uses the single name NotAllowed for three situations, so the message text
    // decides between RateLimited, Busy and Unavailable. The bus's own AccessDenied counts as
    // NotAuthorized on both ways.
    const Case cases[] = {
        {false, "org.freedesktop.NetworkManager.Device.PermissionDenied", "Not authorized to request a scan",
         Outcome::NotAuthorized},
        {false, "org.freedesktop.DBus.Error.AccessDenied", "Rejected send message", Outcome::NotAuthorized},
        {false, "org.freedesktop.NetworkManager.Device.NotAllowed",
         "Scanning not allowed immediately following previous scan", Outcome::RateLimited},
        {false, "org.freedesktop.NetworkManager.Device.NotAllowed", "Scanning not allowed while already scanning",
         Outcome::Busy},
        {false, "org.freedesktop.NetworkManager.Device.NotAllowed", "Scanning not allowed while unavailable",
         Outcome::Unavailable},
        {false, "org.freedesktop.DBus.Error.NoReply", "Did not receive a reply", Outcome::Unavailable},
        {true, "net.connman.iwd.Busy", "Operation already in progress", Outcome::Busy},
        {true, "org.freedesktop.DBus.Error.AccessDenied", "Rejected send message", Outcome::NotAuthorized},
        {true, "net.connman.iwd.Failed", "Operation failed", Outcome::Unavailable},
    };
    for (const Case& c : cases) {
        const DbusError error{c.name, c.message};
        const ScanReply reply = c.iwd ? iwdReplyOf(error) : networkManagerReplyOf(error);
        EXPECT_EQ(reply.outcome, c.outcome) << c.name << ": " << c.message;
        // The D-Bus message becomes the reply text whatever the outcome.
        EXPECT_EQ(reply.text, c.message);
    }
}

TEST(ScanReplies, StatusAndTheUsersText) {
    struct Case {
        ScanPath path;
        ScanReply reply;
        WlanError status;
        const char* text;
    };
    // Busy maps to WlanError::None with no text, as Accepted does. NotAuthorized maps to
    // AccessDenied, KernelRefused to InvalidState, RateLimited to Busy and Unavailable to
    // NotSupported. The text is a prefix chosen by path, followed by ": " and the reply text only
    // when that text is non-empty, as the two rows with empty text show.
    const Case cases[] = {
        {ScanPath::NetworkManager, {Outcome::Accepted, 0, ""}, WlanError::None, ""},
        {ScanPath::Helper, {Outcome::Busy, EBUSY, "busy"}, WlanError::None, ""},
        {ScanPath::NetworkManager,
         {Outcome::NotAuthorized, 0, "Not authorized"},
         WlanError::AccessDenied,
         "NetworkManager が許可しませんでした (polkit): Not authorized"},
        {ScanPath::Iwd,
         {Outcome::NotAuthorized, 0, ""},
         WlanError::AccessDenied,
         "iwd が許可しませんでした (D-Bus の権限)"},
        {ScanPath::Helper,
         {Outcome::NotAuthorized, EPERM, "Operation not permitted"},
         WlanError::AccessDenied,
         "nimbrela-scan-helper に CAP_NET_ADMIN が与えられていません: Operation not permitted"},
        {ScanPath::Helper,
         {Outcome::KernelRefused, ENETDOWN, "Network is down"},
         WlanError::InvalidState,
         "カーネルが拒否しました: Network is down"},
        {ScanPath::NetworkManager,
         {Outcome::RateLimited, 0, "too soon"},
         WlanError::Busy,
         "NetworkManager が間隔を空けるよう求めました: too soon"},
        {ScanPath::Helper,
         {Outcome::Unavailable, 0, ""},
         WlanError::NotSupported,
         "nimbrela-scan-helper が見つかりません"},
        {ScanPath::Iwd,
         {Outcome::Unavailable, 0, "Operation failed"},
         WlanError::NotSupported,
         "iwd では要求できません: Operation failed"},
    };
    for (const Case& c : cases) {
        // The expected text is streamed so a failing status check names its row.
        EXPECT_EQ(statusOfScanReply(c.reply), c.status) << c.text;
        EXPECT_EQ(scanReplyText(c.path, c.reply), c.text);
    }
}

// ---------------------------------------------------------------------------
// Starting the helper

class HelperFiles : public ::testing::Test {
protected:
    // An executable shell script standing in for the helper.
    std::string script(const std::string& name, const std::string& body) const {
        // Names may hold subfolders, such as "libexec/nimbrela/...", so the parent folders are
        // created first.
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // owner_all gives the owner read, write and execute, so the script counts as runnable.
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    TempFolder dir_;
};

TEST_F(HelperFiles, TheHelperIsFoundBesideTheProgramOrInItsLibexecFolder) {
    // The program file itself need not exist; the lookup only uses its folder.
    const std::string program = (dir_ / "bin" / "nimbrela").string();
    EXPECT_EQ(findScanHelper(program), "");
    const std::string libexec = script("libexec/nimbrela/nimbrela-scan-helper", "exit 0");
    // With only the libexec copy present, that copy is found.
    EXPECT_EQ(findScanHelper(program), libexec);
    const std::string beside = script("bin/nimbrela-scan-helper", "exit 0");
    // When both copies exist, the one beside the program wins.
    EXPECT_EQ(findScanHelper(program), beside);
    // A file that may not be run does not count.
    fs::permissions(beside, fs::perms::owner_read);
    // With execute permission removed, the lookup falls back to the libexec copy.
    EXPECT_EQ(findScanHelper(program), libexec);
}

TEST_F(HelperFiles, TheHelperGetsTheIndexAndNoEnvironmentAndItsReplyIsRead) {
    ::setenv("NIMBRELA_TEST_SECRET", "leaked", 1);
    // Exits 3 with a line that shows what it was given.
    const std::string helper = script("shows", "echo \"index=$1 secret=$NIMBRELA_TEST_SECRET args=$#\"; exit 3");
    // The variable is set in this process and the script echoes it, so the empty value in the
    // reply shows the helper runs with no environment. It also shows that 42 arrives as its single
    // argument, and that exit 3 gives Unavailable with the line, minus its newline, as text.
    ScanReply reply = requestHelperScan(helper, 42, std::chrono::seconds(5));
    ::unsetenv("NIMBRELA_TEST_SECRET");
    EXPECT_EQ(reply.outcome, Outcome::Unavailable);
    EXPECT_EQ(reply.text, "index=42 secret= args=1");

    // The reply line is read as in helperReplyOf, so error 16 gives Busy.
    reply = requestHelperScan(script("busy", "echo '16 Device or resource busy'; exit 1"), 3, std::chrono::seconds(5));
    EXPECT_EQ(reply.outcome, Outcome::Busy);

    // A helper that does not end is stopped at the deadline.
    const auto start = std::chrono::steady_clock::now();
    // exec makes sleep replace the shell, so stopping the started process stops the sleep itself.
    // The 5-second bound shows the 30-second sleep was cut at the 300 ms deadline.
    reply = requestHelperScan(script("hangs", "exec /bin/sleep 30"), 3, std::chrono::milliseconds(300));
    EXPECT_EQ(reply.outcome, Outcome::Unavailable);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // An empty path and a missing file both give Unavailable rather than an error.
    EXPECT_EQ(requestHelperScan("", 3, std::chrono::seconds(1)).outcome, Outcome::Unavailable);
    EXPECT_EQ(requestHelperScan((dir_ / "missing").string(), 3, std::chrono::seconds(1)).outcome, Outcome::Unavailable);
}

// ---------------------------------------------------------------------------
// The helper program

std::string helperProgram() { return testing::builtProgram(std::string("app/") + kScanHelperName); }

TEST(ScanHelperProgram, RefusesAnythingButTheIndexOfAWirelessInterface) {
    const testing::ScratchDir scratch;
    // Each argument string is pasted into a shell command line. The single quotes make "1;id"
    // reach the helper as one argument instead of a second command, and the eleven-digit number is
    // over the limit. Every row must exit kHelperBadArguments with the usage line on standard
    // output.
    for (const char* arguments : {"", "wlan0", "-1", "1 2", "'1;id'", "99999999999"}) {
        const testing::ProgramRun run = testing::runProgram(helperProgram() + " " + arguments, scratch);
        EXPECT_EQ(run.status, kHelperBadArguments) << arguments;
        EXPECT_EQ(run.out, "usage: nimbrela-scan-helper IFINDEX\n") << arguments;
    }
    // The loopback interface is no wireless interface (or this machine has no nl80211 at all).
    const testing::ProgramRun loopback = testing::runProgram(helperProgram() + " 1", scratch);
    // Index 1 is expected to be loopback, so the helper must stop with not-wireless, or with
    // no-nl80211 on a machine without it.
    EXPECT_TRUE(loopback.status == kHelperNotWireless || loopback.status == kHelperNoNl80211) << loopback.out;
}

TEST(ScanHelperProgram, NoLibraryActsOnTheCallersEnvironment) {
    // libnl reads these before main runs; the helper must have emptied its
    // environment by then, so nothing of them shows.
    const testing::ScratchDir scratch;
    for (const char* arguments : {"1", "wlan0"}) {
        // env sets libnl's debug variables only for the helper's run.
        const testing::ProgramRun run =
            testing::runProgram("env NLCB=debug NLDBG=4 " + helperProgram() + " " + arguments, scratch);
        // Nothing may reach standard error, and no debug or netlink dump may appear in the output.
        EXPECT_EQ(run.err, "") << arguments;
        EXPECT_EQ(run.out.find("DBG"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("NETLINK"), std::string::npos) << run.out;
        // At most one newline is allowed, which is the single reply line.
        EXPECT_LE(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
}

TEST(ScanHelperProgram, LinksNoQtAndNothingOfTheSurveyTool) {
    const testing::ScratchDir scratch;
    // ldd lists the shared libraries the helper loads. The search is by substring, so "Qt" matches
    // any listed path that contains it.
    const std::string libraries = testing::runProgram("ldd " + helperProgram(), scratch).out;
    EXPECT_NE(libraries.find("libnl-genl-3"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libcap"), std::string::npos) << libraries;
    for (const char* unwanted : {"Qt", "libpcap", "libsystemd", "libmicrohttpd"}) {
        EXPECT_EQ(libraries.find(unwanted), std::string::npos) << unwanted << " in\n" << libraries;
    }
}

}  // namespace
}  // namespace nimbrela
