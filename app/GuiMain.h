#pragma once

#include "app/CommandLine.h"
#include "app/ProgramPaths.h"

namespace nimbrela {

// True when a window can be shown: a display is set, or Qt was told which
// platform to use.
bool windowsCanOpen();

// The style and font of the windows program, set on its application object;
// says on stderr when no Japanese font is installed.
void styleWindowsApplication();

// Opens the scan window on the source the command line chooses and runs until
// it is closed; settings, oui.txt and logs are in `paths`. Without a display it
// says so in one line and returns non-zero.
int runScanWindow(const CommandLine& commandLine, const ProgramPaths& paths, int argc, char** argv);

// `nimbrela heatmap` with PDF output as well: Qt's PDF writer draws the map,
// on the offscreen platform when there is no display.
int runHeatmapCommandWithPdf(const CommandLine& commandLine);

}  // namespace nimbrela
