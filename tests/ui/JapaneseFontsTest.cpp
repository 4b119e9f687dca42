/*
 * Tests the lookup of installed Japanese font families through fontconfig, the ordering that puts
 * preferred families first, and the program's one-line notice when none is installed. The first
 * two tests call japaneseFamilies, once against the machine's own configuration and once against
 * an empty FcConfig. The ordering test feeds preferInstalled fixed lists. The last runs the built
 * program twice, once under a fontconfig file that names no fonts, and counts the notice in its
 * standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "ui/Fonts.h"
#include "ui/JapaneseFonts.h"

namespace nimbrela {
namespace {

using Names = std::vector<std::string>;

// True only when name is an exact, case-sensitive element of names.
bool has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The IPA Gothic fonts come with the program's dependencies.
TEST(JapaneseFonts, FontconfigFindsTheInstalledOnes) {
    for (const char* generic : {"sans-serif", "monospace"}) {
        const Names families = japaneseFamilies(generic);
        EXPECT_TRUE(has(families, "IPAGothic")) << generic;
        EXPECT_TRUE(has(families, "IPAPGothic")) << generic;
        Names unique = families;
        std::sort(unique.begin(), unique.end());
        // After sorting, std::unique returns end only when no two neighbours are equal, so this
        // fails if any family is listed twice.
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "each family once";
    }
    EXPECT_TRUE(japaneseFontInstalled());
}

TEST(JapaneseFonts, AMachineWithoutFontsHasNone) {
    // A freshly created config has no fonts loaded, so passing it as the second argument makes the
    // lookup see an empty machine; it is destroyed at the end of the test.
    FcConfig* empty = FcConfigCreate();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(japaneseFamilies("sans-serif", empty), Names{});
    FcConfigDestroy(empty);
}

TEST(JapaneseFonts, PreferredFamiliesComeFirstWhenInstalled) {
    struct Case {
        Names preferred, installed, expected;
    };
    // Preferred names that are installed move to the front in preferred order and the rest keep
    // their installed order; uninstalled preferences are dropped, a lowercase preference still
    // matches, a repeated preference yields one entry, and nothing installed gives nothing.
    const Case cases[] = {
        {{"IPAPGothic", "IPAGothic"},
         {"Noto Sans CJK JP", "IPAGothic", "IPAPGothic"},
         {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
        {{"IPAPGothic"}, {"Noto Sans CJK JP", "VL Gothic"}, {"Noto Sans CJK JP", "VL Gothic"}},
        {{"ipapgothic"}, {"Other", "IPAPGothic"}, {"IPAPGothic", "Other"}},  // as fontconfig matches names
        {{"IPAGothic", "IPAGothic"}, {"IPAGothic"}, {"IPAGothic"}},
        {{"IPAGothic"}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(preferInstalled(c.preferred, c.installed), c.expected);
}

// The windows say so in one line when no font can draw their texts. The
// program stops after it, on a capture that does not exist.
TEST(JapaneseFonts, TheProgramSaysWhenNoneIsInstalled) {
    testing::ScratchDir scratch;
    const std::string noFonts = (scratch.path() / "no-fonts.conf").string();
    // The config names only a cache directory inside the scratch directory and no font
    // directories, so fontconfig under it finds no fonts.
    std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << scratch.path().string()
                           << "</cachedir></fontconfig>\n";
    const std::string program = testing::builtProgram("app/nimbrela") + " --source capture:/nonexistent.pcapng";
    // Each search starts one past the last hit, so every occurrence is counted and a notice
    // printed twice gives 2.
    const auto notices = [](const std::string& err) {
        size_t count = 0;
        for (size_t at = err.find(kNoJapaneseFontNotice); at != std::string::npos;
             at = err.find(kNoJapaneseFontNotice, at + 1)) {
            ++count;
        }
        return count;
    };
    const testing::ProgramRun without =
        testing::runProgram("QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=" + noFonts + " " + program, scratch);
    // Both runs exit with status 1 because the capture path does not exist; only the notice count
    // tells them apart.
    EXPECT_EQ(without.status, 1) << without.err;
    EXPECT_EQ(notices(without.err), 1u) << without.err;
    EXPECT_NE(without.err.find(std::string("nimbrela: ") + kNoJapaneseFontNotice + "\n"), std::string::npos);

    const testing::ProgramRun with = testing::runProgram("QT_QPA_PLATFORM=offscreen " + program, scratch);
    EXPECT_EQ(with.status, 1) << with.err;
    EXPECT_EQ(notices(with.err), 0u) << with.err;
}

}  // namespace
}  // namespace nimbrela
