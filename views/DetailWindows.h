#pragma once

// Owns the detail windows for the window hub: each is created on first use.
// The group and report windows then live until the program ends (closing
// only hides them); the IE detail and adapter windows are discarded when
// closed and built anew on their next use.

#include <functional>
#include <memory>

#include "common/WindowPeers.h"
#include "views/AdapterText.h"

namespace nimbrela {

class Clipboard;
class Clock;
class GroupWindow;
class ReportWindow;
class AdapterWindow;
class IeDetailWindow;

class DetailWindows {
public:
    // The report is stamped with the clock's wall time.
    DetailWindows(Clipboard& clipboard, const Clock& clock, std::function<AdapterInfo()> readAdapter,
                  std::function<ConnInfo()> readConnection);
    ~DetailWindows();

    GroupWindowApi& groupWindow();
    ReportWindowApi& reportWindow();
    IeDetailWindowApi& ieDetailWindow();
    AdapterWindowApi& adapterWindow();

    // The windows that exist now (null when not built yet or discarded).
    GroupWindow* existingGroupWindow() const { return groupWindow_.get(); }
    ReportWindow* existingReportWindow() const { return reportWindow_.get(); }
    AdapterWindow* existingAdapterWindow() const;
    IeDetailWindow* existingIeDetailWindow() const;

    // The program ends: every detail window goes.
    void closeAll();

private:
    Clipboard& clipboard_;
    const Clock& clock_;
    std::function<AdapterInfo()> readAdapter_;
    std::function<ConnInfo()> readConnection_;
    std::unique_ptr<GroupWindow> groupWindow_;
    std::unique_ptr<ReportWindow> reportWindow_;
    std::unique_ptr<AdapterWindow> adapterWindow_;
    std::unique_ptr<IeDetailWindow> ieDetailWindow_;
};

}  // namespace nimbrela
