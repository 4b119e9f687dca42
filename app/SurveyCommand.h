#pragma once

// `nimbrela survey PROJECT`: stop and go without a window. Records one point
// per `--at X,Y` (metres on the floor's plan) into the project file, creating
// the file and the floor when needed (`--plan FILE --scale M_PER_PX` or
// `--plan demo`); `--export csv` prints every reading; `--ap-names FILE.csv`
// takes a table of AP names into the project, `--export-ap-names FILE.csv`
// writes it out.

#include "app/CommandLine.h"

namespace nimbrela {

int runSurveyCommand(const CommandLine& commandLine);

}  // namespace nimbrela
