/*
 * Creates the program's secondary windows on first request and hands out references to them. Each
 * accessor builds its window once: the real window when the services it needs are present,
 * otherwise an object whose methods do nothing. The window is kept until closeAll, after which the
 * next request builds it anew. Group, report, IE detail and adapter requests go to details_
 * whenever it exists.
 */
#include "app/ProgramWindows.h"

#include "live/LiveWindow.h"
#include "monitor/ChannelViewWindow.h"
#include "monitor/MonitorWindow.h"
#include "survey/window/SurveyWindow.h"
#include "views/ClientsWindow.h"
#include "wlan/WlanClient.h"
#include "views/DetailWindows.h"

namespace nimbrela {

namespace {

// Stand-ins for windows that are not part of the program yet.
class NoMonitorWindow : public MonitorWindowApi {
public:
    // Each override here ignores its arguments and does nothing, so an accessor always has a
    // usable reference to return.
    void refreshTargets(const std::vector<MonitorTargetSample>&) override {}
    void clearTargetsAndHide() override {}
    void showMonitor() override {}
};
class NoChannelViewWindow : public ChannelViewWindowApi {
public:
    void setShownAps(const std::vector<BandAp>&) override {}
    void showChannelView() override {}
};
class NoGroupWindow : public GroupWindowApi {
public:
    void showGroup(const std::string&, const std::vector<GroupMember>&) override {}
};
class NoReportWindow : public ReportWindowApi {
public:
    void showReport(const std::vector<ApEntry>&) override {}
};
class NoIeDetailWindow : public IeDetailWindowApi {
public:
    void showIeDetail(const std::string&, const std::string&, int32_t, Band, const std::string&, const std::string&,
                      const RsnSuites&, const ElementListCheck&) override {}
};
class NoAdapterWindow : public AdapterWindowApi {
public:
    void showAdapter() override {}
};
class NoLiveWindow : public LiveWindowApi {
public:
    void showLiveView() override {}
};
class NoSurveyWindow : public SurveyWindowApi {
public:
    void showSurvey() override {}
};

}  // namespace

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

MonitorWindowApi& ProgramWindows::monitorWindow() {
    // Created hidden at the scan window's first feed, so that history and
    // events accumulate from the first scan on, shown or not.
    if (!monitor_) {
        // The choice is made once. If the scan window or a service is missing at the first call,
        // the do-nothing monitor is kept even after they are set, until closeAll.
        if (scanWindow_ && services_.settings && services_.logs && services_.clock) {
            monitor_ =
                std::make_unique<MonitorWindow>(*scanWindow_, *services_.settings, *services_.logs, *services_.clock);
        } else {
            monitor_ = std::make_unique<NoMonitorWindow>();
        }
    }
    return *monitor_;
}

ChannelViewWindowApi& ProgramWindows::channelViewWindow() {
    if (!channelView_) {
        if (scanWindow_ && services_.settings) {
            channelView_ = std::make_unique<ChannelViewWindow>(*scanWindow_, *services_.settings);
        } else {
            channelView_ = std::make_unique<NoChannelViewWindow>();
        }
    }
    return *channelView_;
}

GroupWindowApi& ProgramWindows::groupWindow() {
    // details_ is checked on every call, so the local do-nothing window is used only while
    // details_ is empty.
    if (details_) return details_->groupWindow();
    if (!group_) group_ = std::make_unique<NoGroupWindow>();
    return *group_;
}

ReportWindowApi& ProgramWindows::reportWindow() {
    if (details_) return details_->reportWindow();
    if (!report_) report_ = std::make_unique<NoReportWindow>();
    return *report_;
}

IeDetailWindowApi& ProgramWindows::ieDetailWindow() {
    if (details_) return details_->ieDetailWindow();
    if (!ieDetail_) ieDetail_ = std::make_unique<NoIeDetailWindow>();
    return *ieDetail_;
}

AdapterWindowApi& ProgramWindows::adapterWindow() {
    if (details_) return details_->adapterWindow();
    if (!adapter_) adapter_ = std::make_unique<NoAdapterWindow>();
    return *adapter_;
}

LiveWindowApi& ProgramWindows::liveWindow() {
    if (!live_) {
        // The live window needs client, dialogs, logs and clock; settings play no part here.
        if (services_.client && services_.dialogs && services_.logs && services_.clock) {
            live_ =
                std::make_unique<LiveWindow>(*services_.client, *services_.dialogs, *services_.clock, *services_.logs);
        } else {
            live_ = std::make_unique<NoLiveWindow>();
        }
    }
    return *live_;
}

SurveyWindowApi& ProgramWindows::surveyWindow() {
    if (!survey_) {
        if (services_.client && services_.dialogs && services_.files && services_.clock) {
            // moveAdapter starts empty and is set only when a move callback was given, wrapping a
            // copy of that callback.
            survey::SurveyWindowServices s{*services_.client, *services_.dialogs, *services_.files, *services_.clock,
                                           nullptr};
            if (services_.moveAdapter) s.moveAdapter = [move = services_.moveAdapter](PlanPoint p) { move(p); };
            s.apNamesFile = services_.apNamesFile;
            survey_ = std::make_unique<survey::SurveyWindow>(std::move(s));
        } else {
            survey_ = std::make_unique<NoSurveyWindow>();
        }
    }
    return *survey_;
}

// details_ closes its own windows but is itself kept. Every window owned here is destroyed, and
// its accessor would build it again.
void ProgramWindows::closeAll() {
    // Windows are destroyed here, while the application still runs.
    if (details_) details_->closeAll();
    monitor_.reset();
    channelView_.reset();
    group_.reset();
    report_.reset();
    ieDetail_.reset();
    adapter_.reset();
    live_.reset();
    survey_.reset();
    clients_.reset();
}

ClientsWindowApi& ProgramWindows::clientsWindow() {
    if (!clients_) {
        // This is always the real window. The lambdas hold the client pointer and yield null or 0
        // when there is no client, so the window can be built without one.
        WlanClient* client = services_.client;
        clients_ = std::make_unique<ClientsWindow>(
            [client]() -> const AirLog* { return client ? client->service().airLog() : nullptr; },
            [client]() -> int64_t {
                if (!client) return 0;
                const auto now = client->service().hostClockNow();
                // The host clock reading is divided by 10; without a reading the time is 0.
                return now ? static_cast<int64_t>(*now / 10) : 0;
            });
    }
    return *clients_;
}

}  // namespace nimbrela
