/*
 * Builds the scan window's program on one source and wires up the window hub. The hub gets three
 * things: the detail windows, the services that later windows need, and the scan window it calls
 * back into. Members are built in declaration order, so the client, store, logs and clock exist
 * before details_ and form_ take references to them.
 */
#include "app/ScanProgram.h"

#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {

namespace {

WindowServices windowServices(WlanClient& client, QtDialogs& dialogs, SettingsStore& store, const LogFolder& logs,
                              const Clock& clock, QtFileChooser& files, WlanService& service) {
    // The move callback starts empty, so on any source other than the demo it stays unset.
    WindowServices services{&client, &dialogs, &store, &logs, &clock, &files, {}};
    // On the demo environment the survey carries the simulated adapter to each place.
    if (auto* demo = dynamic_cast<DemoService*>(&service)) {
        services.moveAdapter = [demo](const PlanPoint& p) { demo->placeAdapter(p); };
    }
    return services;
}

}  // namespace

ScanProgram::ScanProgram(WlanService& service, const ProgramPaths& paths, std::string adapterNote,
                         std::string registryPath)
    : vendors_(VendorTable::deferred(paths.settingsDir, std::move(registryPath), paths.vendorCacheFile())),
      client_(service),
      store_(paths.settingsFile()),
      logs_(paths.logDir),
      details_(
          clipboard_, clock_, [this] { return queryAdapterInfo(client_); },
          [this] { return queryConnection(client_); }),
      form_(ScanWindowServices{
          client_, store_, logs_, windows_, dialogs_, launcher_, clock_, std::move(adapterNote), {}, &vendors_,
          paths.apNamesFile()}) {
    // The hub makes the other windows on first use, long after this.
    windows_.setDetailWindows(&details_);
    WindowServices services = windowServices(client_, dialogs_, store_, logs_, clock_, files_, service);
    services.apNamesFile = paths.apNamesFile();
    windows_.setServices(std::move(services));
    windows_.setScanWindow(&form_);
}

}  // namespace nimbrela
