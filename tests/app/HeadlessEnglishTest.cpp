// The program without Qt speaks English from the same catalogue as the one
// with windows (EnglishInterface.TextOutputsOfTheDemoAreEnglish holds both to
// every text; this runs in a build without the windows too).

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

namespace nimbrela {
namespace {

TEST(EnglishInterface, HeadlessProgramSpeaksEitherLanguage) {
    const testing::ScratchDir scratch;
    const std::string program = testing::builtProgram("app/nimbrela-headless") + " ";
    const std::string dataDir = " --data-dir " + scratch.path().string();
    const struct {
        const char* arguments;
        int status;
        const char* japanese;
        const char* english;
    } runs[] = {
        {"scan --source demo --count 1 --interval 0", 0, "品質", "Quality"},
        {"report --source demo", 0, "無線環境 診断レポート", "Wireless environment diagnosis"},
        {"--help", 0, "使い方: nimbrela", "Usage: nimbrela"},
        {"scan --help", 0, "窓なしでスキャンし", "scan and write the results"},
        {"scan --count many", 2, "0 以上の整数です", "takes an integer of 0 or more"},
    };
    for (const auto& run : runs) {
        for (const bool english : {false, true}) {
            const std::string arguments = std::string(run.arguments) + (english ? " --lang en" : " --lang ja");
            const testing::ProgramRun r = testing::runProgram(program + arguments + dataDir, scratch);
            const std::string said = r.out + r.err;
            EXPECT_EQ(r.status, run.status) << arguments << "\n" << said;
            EXPECT_NE(said.find(english ? run.english : run.japanese), std::string::npos) << arguments << "\n" << said;
            EXPECT_EQ(said.find(english ? run.japanese : run.english), std::string::npos) << arguments << "\n" << said;
        }
    }
}

}  // namespace
}  // namespace nimbrela
