#pragma once

// The scan window and everything it works with on one source: the program's
// settings, logs and makers, the dialogs and the other windows. The windows
// program runs one; the start-up benchmark builds it again and again.

#include <string>

#include "analysis/Vendors.h"
#include "app/ProgramPaths.h"
#include "app/ProgramWindows.h"
#include "common/Clock.h"
#include "common/IniSettingsStore.h"
#include "common/LogFolder.h"
#include "scan/ScanWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtFileChooser.h"
#include "views/DetailWindows.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

class ScanProgram {
public:
    // `adapterNote` goes before every adapter's name; `registryPath`: the
    // system's OUI registry, read on the first maker's name.
    ScanProgram(WlanService& service, const ProgramPaths& paths, std::string adapterNote,
                std::string registryPath = kSystemOuiRegistry);
    ScanProgram(const ScanProgram&) = delete;
    ScanProgram& operator=(const ScanProgram&) = delete;

    ScanWindow& window() { return form_; }

private:
    // Declared before what uses them, so that every window goes before the
    // services it holds references to.
    const VendorTable vendors_;
    WlanClient client_;
    IniSettingsStore store_;
    const LogFolder logs_;
    const SystemClock clock_{};
    QtClipboard clipboard_;
    QtDialogs dialogs_;
    QtFileChooser files_;
    QtLauncher launcher_;
    DetailWindows details_;
    ProgramWindows windows_;
    ScanWindow form_;
};

}  // namespace nimbrela
