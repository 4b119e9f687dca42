#include "app/SourceFactory.h"

#include <ostream>

#include "base/UiText.h"
#include "wlan/capture/CaptureService.h"
#include "wlan/demo/DemoService.h"
#include "wlan/monitor/MonitorService.h"
#include "wlan/scanrequest/HelperScan.h"
#include "wlan/nl80211/Nl80211Service.h"

namespace nimbrela {

SourceResult makeWlanService(const CommandLine& cl) {
    SourceResult result;
    switch (cl.source.kind) {
    case SourceSpec::Kind::Demo: result.service = std::make_unique<DemoService>(cl.seed); break;
    case SourceSpec::Kind::Nl80211:
        // Always usable: without nl80211 or a wireless interface every call gives
        // its neutral result, as with an adapter that is not there.
        result.service = std::make_unique<Nl80211Service>();
        break;
    case SourceSpec::Kind::Capture: {
        ReplayOptions options;
        options.speed = cl.replaySpeed;
        // A headless run that does not wait between scans steps through the
        // capture one scan window per request.
        options.stepWindows = cl.intervalMs == 0;
        auto opened = CaptureService::open(cl.source.captureFile, std::move(options));
        result.service = std::move(opened.service);
        result.error = std::move(opened.error);
        result.notice = std::move(opened.notice);
        break;
    }
    case SourceSpec::Kind::Monitor: {
        // The helper's own check of the plan and dwell; its index is the interface's, looked up on opening.
        const std::string dwell = std::to_string(cl.source.dwellMs);
        const char* const texts[] = {kCaptureHelperName, "1", cl.source.channelPlan.c_str(), dwell.c_str(), nullptr};
        const auto arguments = captureArgumentsOf(4, texts);
        if (!arguments) {
            result.error = uiText("app", "モニタのチャネルか滞在時間が正しくありません: ") + cl.source.channelPlan;
            break;
        }
        auto opened = MonitorService::open(findOwnHelper(kCaptureHelperName), cl.source.monitorInterface, *arguments);
        result.service = std::move(opened.service);
        result.error = std::move(opened.error);
        break;
    }
    }
    return result;
}

std::unique_ptr<WlanService> openCommandSource(const CommandLine& commandLine, std::ostream& err, int& exitCode) {
    exitCode = 0;
    if (!commandLine.extra.empty()) {
        err << uiText("app", "nimbrela: 不明なオプションです: ") << commandLine.extra.front() << "\n"
            << helpHint(commandLine.command);
        exitCode = 2;
        return nullptr;
    }
    SourceResult source = makeWlanService(commandLine);
    if (!source.service) {
        err << "nimbrela: " << source.error << "\n";
        exitCode = 1;
        return nullptr;
    }
    if (!source.notice.empty()) err << "nimbrela: " << source.notice << "\n";
    return std::move(source.service);
}

std::unique_ptr<WlanService> openSourceAfterOwnArguments(const CommandLine& commandLine, std::ostream& err,
                                                         int& exitCode) {
    CommandLine sourceLine = commandLine;
    sourceLine.extra.clear();
    return openCommandSource(sourceLine, err, exitCode);
}

std::string pickCommandAdapter(WlanClient& client, std::ostream& err) {
    std::string adapter = client.pickBestInterface();
    if (adapter.empty()) err << uiText("app", "nimbrela: 無線アダプタが見つかりません\n");
    return adapter;
}

}  // namespace nimbrela
