/*
 * Starts the windows program, and the heatmap command that writes PDFs, on Qt. runScanWindow
 * checks for a display before any application object exists and opens the chosen source. When the
 * kernel's source lists no adapter, it falls back to the demo environment. It then builds the scan
 * window, marks the startup times and runs the event loop. runHeatmapCommandWithPdf creates a
 * QGuiApplication only when the first PDF is written, and switches to the offscreen platform when
 * there is no display.
 */
#include "app/GuiMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/HeatmapCommand.h"
#include "app/ScanProgram.h"
#include "app/SourceFactory.h"
#include "app/StartupTimes.h"
#include "scan/ScanWindow.h"
#include "survey/report/SurveyReport.h"
#include "ui/CompactStyle.h"
#include "ui/Fonts.h"
#include "base/UiText.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {

namespace {

bool envSet(const char* name) {
    // A variable set to the empty string counts as unset.
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// Shown before every adapter's name when the machine has none and the demo
// environment stands in.
constexpr const char* kDemoNote = UI_TEXT_NOOP("app", "[デモ環境: 無線アダプタなし] ");

}  // namespace

void styleWindowsApplication() {
    QApplication::setStyle(new CompactStyle);
    registerFontSubstitutions();
    // Font substitutions are registered before the Japanese-font check, and the window font is set
    // last.
    if (!japaneseFontInstalled()) std::fprintf(stderr, "nimbrela: %s\n", uiText("ui", kNoJapaneseFontNotice));
    QApplication::setFont(windowFont(9));
}

bool windowsCanOpen() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("QT_QPA_PLATFORM"); }

int runScanWindow(const CommandLine& cl, const ProgramPaths& paths, int argc, char** argv) {
    StartupTimes times = StartupTimes::fromEnvironment();
    times.mark("command-line-read");
    // Checked before QApplication is built, so a missing display ends with one message and exit
    // code 1 before Qt tries to reach a display.
    if (!windowsCanOpen()) {
        std::fputs(uiText("app",
                          "nimbrela: 画面(ディスプレイ)が無いためウィンドウを開けません。"
                          "ウィンドウ無しでスキャンするには nimbrela scan を使ってください。\n"),
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    styleWindowsApplication();
    times.mark("application");

    SourceResult source = makeWlanService(cl);
    if (!source.service) {
        std::fprintf(stderr, "nimbrela: %s\n", source.error.c_str());
        return 1;
    }
    if (!source.notice.empty()) std::fprintf(stderr, "nimbrela: %s\n", source.notice.c_str());

    std::string adapterNote;
    if (cl.source.kind == SourceSpec::Kind::Nl80211) {
        WlanClient probe(*source.service);
        std::vector<std::string> texts, guids;
        // Only the kernel's source is probed. Zero interfaces replace it with the demo service
        // seeded by --seed, and the adapter note then carries kDemoNote.
        if (probe.listInterfaces(texts, guids) == 0) {
            source.service = std::make_unique<DemoService>(cl.seed);
            adapterNote = uiText("app", kDemoNote);
            std::fputs(uiText("app", "nimbrela: 無線アダプタが見つからないため、デモ環境で起動します。\n"), stderr);
        }
    }

    times.mark("source-opened");

    // The program takes the service after any demo replacement, so it works on the demo service
    // when one stood in.
    ScanProgram program(*source.service, paths, adapterNote);
    ScanWindow& form = program.window();
    form.setQuitOnClose(true);
    times.mark("window-built");
    // The window shows first; the adapters, the first scan and the makers' registry follow.
    form.onFirstDrawn = [&times] { times.mark("first-drawn"); };
    form.onStartedUp = [&times, &form] {
        times.mark("started-up");
        // A timing run can ask for the window to close as soon as start-up is done, which ends
        // app.exec().
        if (times.quitWhenStarted()) form.close();
    };
    form.startUp(ScanWindow::AdapterStart::AfterFirstDraw);
    times.mark("settings-restored");
    form.show();
    const int rc = app.exec();
    // However the event loop ended (the window's close, or the session
    // ending), the settings are stored and the other windows close while the
    // application object still exists; after a normal close this does nothing.
    form.shutDown();
    return rc;
}

int runHeatmapCommandWithPdf(const CommandLine& commandLine) {
    std::unique_ptr<QGuiApplication> app;
    const auto writePdf = [&app](const std::string& path, const survey::Project& project, const survey::Floor& floor,
                                 const survey::SurveyMap& map, survey::MapKind kind, const survey::ColourScale& scale) {
        if (!app) {
            // Painting needs the application object, not a display.
            if (!windowsCanOpen()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
            // QGuiApplication keeps references to argc and argv, so they are static and outlive
            // the application object.
            static int argc = 1;
            static char name[] = "nimbrela";
            static char* argv[] = {name, nullptr};
            // Made once, on the first PDF; later writes reuse it, and a heatmap run that writes no
            // PDF never creates one.
            app = std::make_unique<QGuiApplication>(argc, argv);
            registerFontSubstitutions();
        }
        return survey::writeMapPdf(path, project, floor, map, kind, scale);
    };
    // The application object, if one was made, is destroyed when this function returns, after the
    // whole command has run.
    return runHeatmapCommandWith(commandLine, writePdf);
}

}  // namespace nimbrela
