/*
 * Checks the INI settings store against a fresh folder per test, which the fixture installs
 * through setProgramPaths before any read or write. The tests cover reading with defaults and a
 * 255-byte limit cut at whole UTF-8 characters, names that ignore case, and writes that change
 * only one line while keeping line ends, a byte order mark and symlinks. They also cover garbage
 * files, failed writes that leave the old file intact, numeric parsing with range fallback, and
 * the choice of settings and log folders from the executable's folder, a data folder or XDG and
 * HOME.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "wlan/Settings.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string fileText(const fs::path& path) {
    // Binary mode keeps CR LF and a byte order mark, so the comparisons see the exact bytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void putFile(const fs::path& path, const std::string& text) {
    // trunc replaces any earlier content, so each case starts from exactly its own text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test gets its own program folder.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nimbrela-settings-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer; if it
        // fails, ASSERT ends SetUp.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The LOG folder is only named here, not created, which LogFilePathCreatesTheLogFolder
        // relies on.
        setProgramPaths({dir_.string(), (dir_ / "LOG").string()});
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }
    fs::path ini() const { return dir_ / "Nimbrela.ini"; }
    fs::path dir_;
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(iniPath(), ini().string());
    const std::tuple<const char*, const char*, const char*> keys[] = {
        {"Settings", "FontSize", "9"}, {"Settings", "IntervalIndex", "2"}, {"Filter", "Text", ""},
        {"Filter", "GroupTol", "15"},  {"Columns", "Col23", "1"},          {"Monitor", "List", ""},
    };
    // Reading returns each default and, as the next check shows, does not create the file.
    for (const auto& [section, key, def] : keys) EXPECT_EQ(readSetting(section, key, def), def) << key;
    EXPECT_FALSE(fs::exists(ini()));

    writeSetting("Settings", "FontSize", "12");
    // The first write creates the file holding only that section and key, with LF line ends.
    EXPECT_EQ(fileText(ini()), "[Settings]\nFontSize=12\n");
    EXPECT_EQ(readSetting("Settings", "FontSize", "9"), "12");
    EXPECT_EQ(readSetting("Settings", "Show24", "1"), "1");
    // A key present in one section is not found under another.
    EXPECT_EQ(readSetting("Filter", "FontSize", "x"), "x");
}

TEST_F(SettingsTest, ValuesRoundTripWithinTheReadLimit) {
    const std::string japanese300 = [] {
        std::string s;
        // 100 characters of 3 bytes give 300 bytes, past the 255-byte limit.
        for (int i = 0; i < 100; ++i) s += "あ";  // 3 bytes each
        return s;
    }();
    struct Case {
        const char* what;
        std::string written;
        std::string read;
    };
    // Reads return at most 255 bytes, cut back to a whole character. With "é" (2 bytes) first, 253
    // bytes remain, which is not a multiple of 3, so the cut falls at 252 and the value is 254
    // bytes long. CR and LF are each written as a blank, so injected text stays inside one value.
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
        writeSetting("Filter", "Text", c.written);
        EXPECT_EQ(readSetting("Filter", "Text", "default"), c.read) << c.what;
    }
    // The injected header must not have become a real section.
    EXPECT_EQ(readSetting("Evil", "k", "none"), "none");
    // The default obeys the same limit.
    EXPECT_EQ(readSetting("Filter", "Nothing", std::string(300, 'd')), std::string(255, 'd'));
}

// Three writes in different case reach one line, and the read in mixed case finds it.
TEST_F(SettingsTest, SectionsAndKeysIgnoreCase) {
    writeSetting("Settings", "FontSize", "10");
    writeSetting("SETTINGS", "fontsize", "11");
    writeSetting("settings", "FONTSIZE", "12");
    EXPECT_EQ(readSetting("sEtTiNgS", "fOnTsIzE", "9"), "12");
    // The section and key keep the spelling of the first write; only the value changes.
    EXPECT_EQ(fileText(ini()), "[Settings]\nFontSize=12\n");
}

TEST_F(SettingsTest, WritesChangeOnlyTheirOwnLine) {
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // The hand-made file mixes a comment, spaces around "=", a blank line, a line without "=", CR
    // LF endings and no final line end.
    const std::string handMade =
        "; written by hand\r\n"
        "[Settings]\r\n"
        "FontSize = 10\r\n"
        "\r\n"
        "garbage line\r\n"
        "[Monitor]\r\n"
        "List=00:11:22:33:44:55";
    // The cases show that an existing key is rewritten as "key=value" without blanks in the file's
    // own line-end style. A new key goes after the section's last line, even a garbage one;
    // appending first ends an unterminated last line. Duplicate sections are searched for the key
    // first, and a new key goes into the first of them. A key before any header, or behind ";", is
    // not the section's. Names with "=", "]" or no characters leave the file untouched.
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
        putFile(ini(), c.before);
        writeSetting(c.section, c.key, c.value);
        EXPECT_EQ(fileText(ini()), c.after) << c.what;
    }
}

TEST_F(SettingsTest, GarbageFilesGiveValuesOrDefaults) {
    struct Case {
        const char* what;
        std::string content;
        const char* section;
        const char* key;
        std::string expected;
    };
    // A 100000-byte line shows that long lines are read, with the value cut to 255 bytes.
    const std::string longLine(100000, 'q');
    // Names and values are trimmed, and an unterminated header still opens its section. The first
    // of two equal keys wins, NUL and high bytes do not stop parsing, and a lone CR does not end a
    // line, so "[S]\rk=1" stays one line.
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
        EXPECT_EQ(readSetting(c.section, c.key, "default"), c.expected) << c.what;
    }
}

TEST_F(SettingsTest, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    // A folder at the file's path makes reading fail, so defaults come back.
    fs::create_directory(ini());  // a folder where the file should be
    EXPECT_EQ(readSetting("Settings", "FontSize", "9"), "9");
    writeSetting("Settings", "FontSize", "12");
    // The write must not remove or replace the folder.
    EXPECT_TRUE(fs::is_directory(ini()));
    EXPECT_EQ(readSetting("Settings", "FontSize", "9"), "9");
}

TEST_F(SettingsTest, FailedWriteLeavesThePreviousFileWhole) {
    // The 200-byte list makes the file large enough that the new text, with an added section,
    // cannot fit under a size limit equal to it.
    const std::string before = "[Settings]\nFontSize=10\n[Monitor]\nList=" + std::string(200, 'A') + "\n";
    putFile(ini(), before);
    // Let the file system refuse files larger than the new text needs (as a full disk would).
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the test
    // process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The limit equals the old file's size, so only the old content could be written back.
    small.rlim_cur = before.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    writeSetting("Filter", "Text", std::string(100, 'x'));
    // Both limit and handler are restored before any check, so a failing check cannot leave them
    // in place.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(fileText(ini()), before);
    size_t files = 0;
    // Only regular files are counted, so the LOG folder, if present, does not count; a second file
    // would be a leftover from the failed write.
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    // The next write that fits succeeds.
    writeSetting("Filter", "Text", "ok");
    EXPECT_EQ(readSetting("Filter", "Text", ""), "ok");
    // The later write keeps the untouched key from the old file.
    EXPECT_EQ(readSetting("Settings", "FontSize", ""), "10");
}

TEST_F(SettingsTest, LinkedSettingsFileStaysLinked) {
    fs::create_directory(dir_ / "dotfiles");
    putFile(dir_ / "dotfiles" / "nimbrela.ini", "[Settings]\nFontSize=10\n");
    // The settings path is a symlink into another folder.
    fs::create_symlink(dir_ / "dotfiles" / "nimbrela.ini", ini());
    writeSetting("Settings", "FontSize", "11");
    // After the write the link must still be a link, and the new text must land in its target.
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(fileText(dir_ / "dotfiles" / "nimbrela.ini"), "[Settings]\nFontSize=11\n");
}

TEST_F(SettingsTest, SettingsFolderIsCreatedOnTheFirstWrite) {
    setProgramPaths({(dir_ / "config" / "nimbrela").string(), (dir_ / "LOG").string()});
    writeSetting("Settings", "CsvLog", "1");
    // The nested settings folder does not exist until this first write creates it.
    EXPECT_EQ(fileText(dir_ / "config" / "nimbrela" / "Nimbrela.ini"), "[Settings]\nCsvLog=1\n");
}

TEST_F(SettingsTest, LogFilePathCreatesTheLogFolder) {
    EXPECT_FALSE(fs::exists(dir_ / "LOG"));
    // The returned path is the log folder plus the name, and asking for it creates the folder.
    EXPECT_EQ(logFilePath("Nimbrela_20260101-120000.csv"), (dir_ / "LOG" / "Nimbrela_20260101-120000.csv").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "LOG"));
    // An uncreatable folder is not reported here.
    putFile(dir_ / "blocker", "");
    // The log folder now lies under a regular file, so it cannot be created.
    setProgramPaths({dir_.string(), (dir_ / "blocker" / "LOG").string()});
    // The path is still returned; the failure is left to whoever opens the file.
    EXPECT_EQ(logFilePath("a.csv"), (dir_ / "blocker" / "LOG" / "a.csv").string());
}

TEST(LeadingNumber, TakesTheLeadingDecimalNumber) {
    // Leading blanks and one sign are skipped, and a fraction rounds half to even: 2.5 gives 2,
    // 3.5 gives 4 and -2.5 gives -2. ".5", "0x10" and "-" give 0, and "1e3" stops at the "e". A
    // number too large for the type gives the fixed cap in the last row.
    const std::pair<const char*, int64_t> cases[] = {
        {"12", 12},   {"12abc", 12}, {" -3", -3},   {"\t4", 4},   {"+7", 7},    {"abc", 0},
        {"", 0},      {"-", 0},      {"2.5", 2},    {"3.5", 4},   {"1.5", 2},   {".5", 0},
        {"-2.5", -2}, {"0x10", 0},   {"1e3", 1},    {"007", 7},   {"99999999999999999999", 4000000000000000000},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingNumber(text), value) << text;
}

TEST_F(SettingsTest, NumericSettingsFallBackOrClamp) {
    struct Case {
        const char* stored;  // nullptr: key missing
        int def, min, max;
        int expected;
    };
    // A value outside [min, max] falls back to the default instead of being clamped: "7" with max
    // 5 gives 2 and "0" with min 1 gives 15. Text without digits reads as 0, which is kept when 0
    // is in range, and a number beyond int gives the default.
    const Case cases[] = {
        {nullptr, 2, 0, 5, 2}, {"7", 2, 0, 5, 2},   {"5", 2, 0, 5, 5},   {"-1", 2, 0, 5, 2},
        {"0", 15, 1, 32, 15},  {"32", 15, 1, 32, 32}, {"abc", 1, 0, 3, 0}, {"3abc", 1, 0, 3, 3},
        {"99999999999", 1, INT_MIN, INT_MAX, 1},
    };
    for (const Case& c : cases) {
        // A null stored value means the file is removed, so the default is read from a missing
        // key.
        if (c.stored) putFile(ini(), std::string("[S]\nk=") + c.stored + "\n");
        else fs::remove(ini());
        EXPECT_EQ(readIntSetting("S", "k", c.def, c.min, c.max), c.expected) << (c.stored ? c.stored : "(missing)");
    }
    // The font size clamps: its caller reads the whole range.
    const std::pair<const char*, int> fontSizes[] = {{"3", 6}, {"40", 16}, {"letters", 6}, {"12", 12}};
    for (const auto& [stored, size] : fontSizes) {
        putFile(ini(), std::string("[Settings]\nFontSize=") + stored + "\n");
        EXPECT_EQ(std::clamp(readIntSetting("Settings", "FontSize", 9, INT_MIN, INT_MAX), 6, 16), size) << stored;
    }
    // Any nonzero leading number is on, "-1" included, and text without digits is off.
    const std::pair<const char*, bool> flags[] = {{"1", true}, {"0", false}, {"2", true}, {"x", false}, {"-1", true}};
    for (const auto& [stored, on] : flags) {
        putFile(ini(), std::string("[S]\nf=") + stored + "\n");
        // The default is the opposite of the expected value, so a passing check cannot come from
        // the default.
        EXPECT_EQ(readFlagSetting("S", "f", !on), on) << stored;
    }
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since later setenv calls may change the memory getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        // A null value means the variable is unset for the object's life.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // nullopt means the variable was unset before, and the destructor then unsets it again.
    std::optional<std::string> old_;
};

TEST_F(SettingsTest, ProgramPathsFollowTheExecutableFolderOrXdg) {
    const std::string exe = (dir_ / "nimbrela").string();
    fs::create_directory(dir_ / "bin");  // writable, as /usr/bin is for root
    struct Case {
        const char* what;
        std::string exe;
        std::string dataDir;
        const char* configHome;
        const char* dataHome;
        ProgramPaths expected;
    };
    // A writable program folder not named bin holds both settings and LOG, and a data folder
    // overrides everything. Otherwise settings go to the config home plus "/nimbrela" and logs to
    // the data home plus "/nimbrela/LOG". An unset, relative or empty XDG variable falls back to
    // HOME's ".config" and ".local/share".
    const Case cases[] = {
        {"writable program folder", exe, "", "/xdg/c", "/xdg/d", {dir_.string(), (dir_ / "LOG").string()}},
        {"installed in a writable bin folder: XDG", (dir_ / "bin" / "nimbrela").string(), "", "/xdg/c", "/xdg/d",
         {"/xdg/c/nimbrela", "/xdg/d/nimbrela/LOG"}},
        {"data dir overrides", exe, "/srv/survey", "/xdg/c", "/xdg/d", {"/srv/survey", "/srv/survey/LOG"}},
        {"unusable folder: XDG", "/nonexistent/bin/nimbrela", "", "/xdg/c", "/xdg/d",
         {"/xdg/c/nimbrela", "/xdg/d/nimbrela/LOG"}},
        {"XDG unset: home", "/nonexistent/bin/nimbrela", "", nullptr, nullptr,
         {"/home/u/.config/nimbrela", "/home/u/.local/share/nimbrela/LOG"}},
        {"relative XDG ignored", "/nonexistent/bin/nimbrela", "", "rel", "", 
         {"/home/u/.config/nimbrela", "/home/u/.local/share/nimbrela/LOG"}},
    };
    // HOME is fixed so the fallback paths do not depend on the machine, and it is restored when
    // the test ends.
    ScopedEnv home("HOME", "/home/u");
    for (const Case& c : cases) {
        // Both variables are set per row and restored at the end of each pass, so no row sees
        // another's values.
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const ProgramPaths p = resolveProgramPaths(c.exe, c.dataDir);
        EXPECT_EQ(p.settingsDir, c.expected.settingsDir) << c.what;
        EXPECT_EQ(p.logDir, c.expected.logDir) << c.what;
    }
}

}  // namespace
}  // namespace nimbrela
