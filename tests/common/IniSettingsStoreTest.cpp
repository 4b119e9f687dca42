/*
 * Tests an ini-backed settings store against real files in a temporary folder. Each test gets a
 * fresh folder and a store pointed at the folder's settings file, and seeds or inspects that
 * file's exact bytes with the two helpers below. Most tests set up a file, call write or read with
 * a default, then compare the whole file text or the value returned. The cases cover case-blind
 * matching, line-exact edits that keep the file's line ends and marks, the 255-byte read limit,
 * garbage input, and a failed write that keeps the old file. The last test covers the log folder
 * being created on demand.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/IniSettingsStore.h"
#include "common/LogFolder.h"
#include "support/TempFolder.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string fileText(const fs::path& path) {
    // Binary mode keeps CR LF and a missing final line end as they are, so the whole-text
    // comparisons see exactly what the store wrote.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void putFile(const fs::path& path, const std::string& text) {
    // Truncates and writes the exact bytes, with no line-end translation, so each case starts from
    // precisely the text it lists.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test gets its own folder and a settings file in it.
class IniSettingsStoreTest : public ::testing::Test {
protected:
    fs::path ini() const { return folder_.settingsFile(); }

    // Declaration order matters: folder_ must be built before dir_ binds to its path and before
    // store_ is given its settings file.
    TempFolder folder_;
    const fs::path& dir_ = folder_.path();
    IniSettingsStore store_{folder_.settingsFile()};
};

TEST_F(IniSettingsStoreTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(store_.path(), ini().string());
    // Each read falls back to its default, including empty defaults, and reading alone never
    // creates the file.
    const std::tuple<const char*, const char*, const char*> keys[] = {
        {"Settings", "FontSize", "9"}, {"Settings", "IntervalIndex", "2"}, {"Filter", "Text", ""},
        {"Filter", "GroupTol", "15"},  {"Columns", "Col23", "1"},          {"Monitor", "List", ""},
    };
    for (const auto& [section, key, def] : keys) EXPECT_EQ(store_.read(section, key, def), def) << key;
    EXPECT_FALSE(fs::exists(ini()));

    // The first write creates the file with one section and LF line ends. Afterwards a sibling key
    // still falls back, and so does the same key asked for in another section.
    store_.write("Settings", "FontSize", "12");
    EXPECT_EQ(fileText(ini()), "[Settings]\nFontSize=12\n");
    EXPECT_EQ(store_.read("Settings", "FontSize", "9"), "12");
    EXPECT_EQ(store_.read("Settings", "Show24", "1"), "1");
    EXPECT_EQ(store_.read("Filter", "FontSize", "x"), "x");
}

TEST_F(IniSettingsStoreTest, ValuesRoundTripWithinTheReadLimit) {
    // 100 three-byte characters make 300 bytes, beyond the 255-byte read limit.
    const std::string japanese300 = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "あ";  // 3 bytes each
        return s;
    }();
    struct Case {
        const char* what;
        std::string written;
        std::string read;
    };
    // Reads keep at most 255 bytes and never end inside a character. For example, the two-byte "é"
    // plus three-byte characters would reach 255 bytes partway through the 85th character, so the
    // cut falls back to 2 + 252 bytes. CR and LF are each written as a space, so "\r\n" becomes
    // two spaces.
    const Case cases[] = {
        {"plain", "00:11:22:33:44:55,02:AA:BB:CC:DD:EE", "00:11:22:33:44:55,02:AA:BB:CC:DD:EE"},
        {"empty", "", ""},
        {"two Japanese characters", "会議", "会議"},
        {"300 single-byte characters", std::string(300, 'A'), std::string(255, 'A')},
        {"255 bytes exactly", std::string(255, 'b'), std::string(255, 'b')},
        {"300 bytes of 3-byte characters", japanese300, japanese300.substr(0, 255)},
        {"cut never splits a character", "é" + japanese300, "é" + japanese300.substr(0, 252)},
        {"equals signs inside", "a=b=c", "a=b=c"},
        {"surrounding blanks are dropped", "  spaced  ", "spaced"},
        {"line ends cannot start new keys", "x\n[Evil]\r\nk=v", "x [Evil]  k=v"},
    };
    for (const Case& c : cases) {
        store_.write("Filter", "Text", c.written);
        EXPECT_EQ(store_.read("Filter", "Text", "default"), c.read) << c.what;
    }
    // The text written as a header inside a value must not have created an [Evil] section.
    EXPECT_EQ(store_.read("Evil", "k", "none"), "none");
    // The default obeys the same limit.
    EXPECT_EQ(store_.read("Filter", "Nothing", std::string(300, 'd')), std::string(255, 'd'));
}

TEST_F(IniSettingsStoreTest, SectionsAndKeysIgnoreCase) {
    // A write to an existing key matches it regardless of case, and keeps the section and key
    // names as the file already spells them.
    store_.write("Settings", "FontSize", "10");
    store_.write("SETTINGS", "fontsize", "11");
    store_.write("settings", "FONTSIZE", "12");
    EXPECT_EQ(store_.read("sEtTiNgS", "fOnTsIzE", "9"), "12");
    EXPECT_EQ(fileText(ini()), "[Settings]\nFontSize=12\n");
}

TEST_F(IniSettingsStoreTest, WritesChangeOnlyTheirOwnLine) {
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // A file with a comment, blanks around '=', a blank line, a garbage line, CR LF ends and no
    // final line end; every case starts from it.
    const std::string handMade =
        "; written by hand\r\n"
        "[Settings]\r\n"
        "FontSize = 10\r\n"
        "\r\n"
        "garbage line\r\n"
        "[Monitor]\r\n"
        "List=00:11:22:33:44:55";
    // A rewritten line becomes name=value without blanks, using the file's spelling of the name. A
    // new key goes after the section's last line, including blank and garbage lines. When the file
    // lacks a final line end, one in the file's style is added before appending. Names holding '='
    // or ']', and empty keys, leave the file untouched.
    const Case cases[] = {
        {"existing key keeps CR LF and the missing final line end", handMade, "settings", "fontsize", "14",
         "; written by hand\r\n[Settings]\r\nFontSize=14\r\n\r\ngarbage line\r\n[Monitor]\r\n"
         "List=00:11:22:33:44:55"},
        {"new key after the section's last line", handMade, "Settings", "Show6", "0",
         "; written by hand\r\n[Settings]\r\nFontSize = 10\r\n\r\ngarbage line\r\nShow6=0\r\n[Monitor]\r\n"
         "List=00:11:22:33:44:55"},
        {"new key at the end of a file without final line end", handMade, "Monitor", "MonLog", "1",
         handMade + "\r\nMonLog=1\r\n"},
        {"new section at the end", handMade, "Filter", "W52", "0", handMade + "\r\n[Filter]\r\nW52=0\r\n"},
        {"LF file stays LF", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"key before any section is not the section's", "x=0\n[A]\n", "A", "x", "5", "x=0\n[A]\nx=5\n"},
        {"duplicate sections: the first holding the key", "[A]\ny=1\n[B]\n[a]\nx=1\n", "A", "x", "2",
         "[A]\ny=1\n[B]\n[a]\nx=2\n"},
        {"duplicate sections: a new key goes to the first", "[A]\ny=1\n[B]\n[a]\nz=1\n", "A", "x", "2",
         "[A]\ny=1\nx=2\n[B]\n[a]\nz=1\n"},
        {"commented key is not the key", "[A]\n;x=1\n", "A", "x", "2", "[A]\n;x=1\nx=2\n"},
        {"byte order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", "a", "X", "3", "\xEF\xBB\xBF[A]\nx=3\n"},
        {"empty file", "", "A", "x", "1", "[A]\nx=1\n"},
        {"invalid key is not written", "[A]\n", "A", "k=v", "1", "[A]\n"},
        {"invalid section is not written", "[A]\n", "A]x", "k", "1", "[A]\n"},
        {"empty key is not written", "[A]\n", "A", "", "1", "[A]\n"},
    };
    for (const Case& c : cases) {
        // The file is replaced under store_ between cases, so each write must go by the file as it
        // is at that moment.
        putFile(ini(), c.before);
        store_.write(c.section, c.key, c.value);
        EXPECT_EQ(fileText(ini()), c.after) << c.what;
    }
}

TEST_F(IniSettingsStoreTest, GarbageFilesGiveValuesOrDefaults) {
    struct Case {
        const char* what;
        std::string content;
        const char* section;
        const char* key;
        std::string expected;
    };
    // A 100000-byte line must not derail parsing, and a value that long reads back cut to 255
    // bytes.
    const std::string longLine(100000, 'q');
    // Blanks around names and values are trimmed, and an unclosed header still counts. The first
    // of two equal keys wins. A lone CR does not end a line, so "[S]\rk=1" never puts k in [S].
    const Case cases[] = {
        {"CR LF", "[Settings]\r\nFontSize=11\r\n", "Settings", "FontSize", "11"},
        {"no final line end", "[Settings]\nFontSize=11", "Settings", "FontSize", "11"},
        {"blanks around names", "  [ Settings ]  \n  FontSize   =   11  \n", "Settings", "FontSize", "11"},
        {"unterminated header", "[Settings\nFontSize=11\n", "Settings", "FontSize", "11"},
        {"empty value is a value", "[Settings]\nFontSize=\n", "Settings", "FontSize", ""},
        {"first of two keys", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"binary garbage", "\x00\xff\x01[S]\xfe\n\x00=\x01\n[S]\nk=ok\n"s, "S", "k", "ok"},
        {"over-long lines", longLine + "\n[S]\nk=" + longLine + "\n", "S", "k", std::string(255, 'q')},
        {"lines without equals", "[S]\nk\nk\n", "S", "k", "default"},
        {"lone CR is not a line end", "[S]\rk=1\n", "S", "k", "default"},
        {"only garbage", "\x01\x02\x03", "S", "k", "default"},
        {"key in another section", "[T]\nk=1\n", "S", "k", "default"},
    };
    for (const Case& c : cases) {
        putFile(ini(), c.content);
        EXPECT_EQ(store_.read(c.section, c.key, "default"), c.expected) << c.what;
    }
}

TEST_F(IniSettingsStoreTest, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    // With a directory at the settings path, reads give defaults and the write leaves the
    // directory as it is.
    fs::create_directory(ini());  // a folder where the file should be
    EXPECT_EQ(store_.read("Settings", "FontSize", "9"), "9");
    store_.write("Settings", "FontSize", "12");
    EXPECT_TRUE(fs::is_directory(ini()));
    EXPECT_EQ(store_.read("Settings", "FontSize", "9"), "9");
}

TEST_F(IniSettingsStoreTest, FailedWriteLeavesThePreviousFileWhole) {
    // This text is 239 bytes. The write adds a [Filter] section with a 100-byte value, so the
    // result cannot fit under a size limit equal to the old size.
    const std::string before = "[Settings]\nFontSize=10\n[Monitor]\nList=" + std::string(200, 'A') + "\n";
    putFile(ini(), before);
    // Let the file system refuse files larger than the new text needs (as a full disk would).
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes going over the limit fail the write with an error instead of ending
    // the test process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = before.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store_.write("Filter", "Text", std::string(100, 'x'));
    // The old limit and handler come back before any check, so the checks and later writes run
    // without the cap.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(fileText(ini()), before);
    size_t files = 0;
    // Only regular files are counted, so just the settings file may remain.
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    // The next write that fits succeeds.
    store_.write("Filter", "Text", "ok");
    EXPECT_EQ(store_.read("Filter", "Text", ""), "ok");
    EXPECT_EQ(store_.read("Settings", "FontSize", ""), "10");
}

TEST_F(IniSettingsStoreTest, LinkedSettingsFileStaysLinked) {
    // The write must go through the link to its target while the link itself stays a link.
    fs::create_directory(dir_ / "dotfiles");
    putFile(dir_ / "dotfiles" / "nimbrela.ini", "[Settings]\nFontSize=10\n");
    fs::create_symlink(dir_ / "dotfiles" / "nimbrela.ini", ini());
    store_.write("Settings", "FontSize", "11");
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(fileText(dir_ / "dotfiles" / "nimbrela.ini"), "[Settings]\nFontSize=11\n");
}

TEST_F(IniSettingsStoreTest, SettingsFolderIsCreatedOnTheFirstWrite) {
    // The missing parent folders are made by the first write.
    IniSettingsStore nested((dir_ / "config" / "nimbrela" / "Nimbrela.ini").string());
    nested.write("Settings", "CsvLog", "1");
    EXPECT_EQ(fileText(dir_ / "config" / "nimbrela" / "Nimbrela.ini"), "[Settings]\nCsvLog=1\n");
}

// filePath creates the folder as a side effect. Under a regular file that creation fails silently
// and the path is still returned.
TEST(LogFolder, IsCreatedWhenAFileIsAboutToBeWritten) {
    const TempFolder dir;
    const LogFolder logs(dir.logDir());
    EXPECT_FALSE(fs::exists(dir / "LOG"));
    EXPECT_EQ(logs.filePath("Nimbrela_20260101-120000.csv"), (dir / "LOG" / "Nimbrela_20260101-120000.csv").string());
    EXPECT_TRUE(fs::is_directory(dir / "LOG"));
    // An uncreatable folder is not reported here: opening the file fails later.
    putFile(dir / "blocker", "");
    const LogFolder blocked((dir / "blocker" / "LOG").string());
    EXPECT_EQ(blocked.filePath("a.csv"), (dir / "blocker" / "LOG" / "a.csv").string());
}

}  // namespace
}  // namespace nimbrela
