#pragma once

// The windows of the running program, reached by the scan window through the
// WindowHub. Each is created on first use and then lives until the program
// ends. Windows that are not built yet are stand-ins that do nothing.

#include <functional>
#include <memory>

#include "common/WindowPeers.h"

namespace nimbrela {

class Clock;
class DetailWindows;
class Dialogs;
class LogFolder;
class SettingsStore;
class FileChooser;
class WlanClient;
struct PlanPoint;

// What the windows need from the program. The client is the scan window's,
// so every window follows the adapter chosen there; the settings, the log
// folder and the clock are the program's.
struct WindowServices {
    WlanClient* client = nullptr;
    Dialogs* dialogs = nullptr;
    SettingsStore* settings = nullptr;
    const LogFolder* logs = nullptr;
    const Clock* clock = nullptr;
    FileChooser* files = nullptr;
    // Carries the demo source's simulated adapter to a place on its floor; empty for a real adapter.
    std::function<void(const PlanPoint&)> moveAdapter;
    std::string apNamesFile;  // written by the survey window, read by the scan window
};

class ProgramWindows : public WindowHub {
public:
    ProgramWindows();
    ~ProgramWindows() override;

    // The scan window, for the callbacks of the monitor window.
    void setScanWindow(ScanWindowApi* scanWindow) { scanWindow_ = scanWindow; }
    // Set before the first window is asked for; without them the stand-ins answer.
    void setServices(const WindowServices& services) { services_ = services; }
    // The group, report, IE detail and adapter windows; stand-ins until set.
    void setDetailWindows(DetailWindows* details) { details_ = details; }

    MonitorWindowApi& monitorWindow() override;
    ChannelViewWindowApi& channelViewWindow() override;
    GroupWindowApi& groupWindow() override;
    ReportWindowApi& reportWindow() override;
    IeDetailWindowApi& ieDetailWindow() override;
    AdapterWindowApi& adapterWindow() override;
    LiveWindowApi& liveWindow() override;
    SurveyWindowApi& surveyWindow() override;
    void closeAll() override;
    ClientsWindowApi& clientsWindow() override;

private:
    ScanWindowApi* scanWindow_ = nullptr;
    WindowServices services_;
    DetailWindows* details_ = nullptr;
    std::unique_ptr<MonitorWindowApi> monitor_;
    std::unique_ptr<ChannelViewWindowApi> channelView_;
    std::unique_ptr<GroupWindowApi> group_;
    std::unique_ptr<ReportWindowApi> report_;
    std::unique_ptr<IeDetailWindowApi> ieDetail_;
    std::unique_ptr<AdapterWindowApi> adapter_;
    std::unique_ptr<LiveWindowApi> live_;
    std::unique_ptr<SurveyWindowApi> survey_;
    std::unique_ptr<ClientsWindowApi> clients_;
};

}  // namespace nimbrela
