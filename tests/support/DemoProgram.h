#pragma once

// The whole program on the demo environment for window tests: the scan
// window with the real window hub and detail windows, shown and started.

#include <QSize>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/ProgramWindows.h"
#include "scan/MemorySettings.h"
#include "scan/ScanWindow.h"
#include "support/FakeDialogs.h"
#include "views/DetailWindows.h"
#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {

class DemoProgram {
public:
    // `size`: the scan window's size before it is shown; none: the size it opens at.
    explicit DemoProgram(std::optional<QSize> size = std::nullopt) {
        details = std::make_unique<DetailWindows>(
            clipboard, clock, [this] { return queryAdapterInfo(client); }, [this] { return queryConnection(client); });
        windows.setDetailWindows(details.get());
        windows.setServices(WindowServices{&client, &dialogs, &store, &logs, &clock, &files});
        form = std::make_unique<ScanWindow>(
            ScanWindowServices{client, store, logs, windows, dialogs, launcher, clock, ""});
        windows.setScanWindow(form.get());
        if (size) form->resize(*size);
        form->show();
        form->startUp();
    }
    ~DemoProgram() {
        form.reset();
        windows.closeAll();
    }
    DemoProgram(const DemoProgram&) = delete;
    DemoProgram& operator=(const DemoProgram&) = delete;

    QTemporaryDir dir;
    DemoService service{7};
    WlanClient client{service};
    MemorySettings store;
    const LogFolder logs{dir.filePath("LOG").toStdString()};
    const SystemClock clock{};
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeFileChooser files;
    std::unique_ptr<DetailWindows> details;
    ProgramWindows windows;
    std::unique_ptr<ScanWindow> form;
};

}  // namespace nimbrela
