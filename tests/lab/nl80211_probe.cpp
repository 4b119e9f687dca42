// Prints everything the kernel source answers, through the same decoders the
// windows use: every station interface with its adapter information, current
// connection, statistics and BSS list. Used inside the simulated-radio VM
// (run-hwsim.sh) to check the nl80211 source against a real kernel.

#include <cstdio>
#include <string>
#include <vector>

#include "wlan/AdapterQueries.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/nl80211/Nl80211Service.h"

// Lists the wireless interfaces through a WlanClient over an Nl80211Service. For each one it
// selects it and prints the adapter information, connection, statistics, scan-request outcome and
// BSS entries, each as one line prefixed with PROBE. It ends with the service's last error. The
// queries act on whichever interface the client last selected, so selection comes first in each
// round.
int main() {
    using namespace nimbrela;
    Nl80211Service service;
    WlanClient client(service);
    std::vector<std::string> texts, guids;
    // Fills the two vectors side by side, text and GUID at the same index, and returns the count
    // the loop runs to.
    const int n = client.listInterfaces(texts, guids);
    std::printf("PROBE interfaces %d\n", n);
    for (int i = 0; i < n; ++i) {
        // Every query below goes to the interface chosen here.
        client.selectInterface(guids[i]);
        std::printf("PROBE iface %s %s\n", guids[i].c_str(), texts[i].c_str());
        const AdapterInfo a = queryAdapterInfo(client);
        std::printf("PROBE adapter found=%d desc=%s guid=%s state=%s channel=%d radio=%s\n", a.found,
                    a.description.c_str(), a.guidText.c_str(), a.stateText.c_str(), a.channel, a.radioText.c_str());
        std::printf("PROBE pairs %s\n", a.pairsText.c_str());
        const ConnInfo c = queryConnection(client);
        std::printf("PROBE connection connected=%d bssid=%s quality=%d rssi=%d rx=%.1f tx=%.1f\n", c.connected,
                    c.bssid.c_str(), c.quality, c.rssi, c.rxRate, c.txRate);
        const LinkStats s = queryStatistics(client);
        std::printf("PROBE stats valid=%d tx=%.0f rx=%.0f replays=%.0f decryptFails=%.0f\n", s.valid, s.txFrames,
                    s.rxFrames, s.replays, s.decryptFails);
        // The BSS list is read straight after the request, with no wait in between.
        std::printf("PROBE scan-request %s\n", client.requestScan() ? "accepted" : "refused");
        std::vector<ApEntry> entries;
        const int count = client.getBssList(entries);
        std::printf("PROBE bss %d\n", count);
        // One line per entry; CONNECTED is appended only for the entry flagged as the current
        // connection.
        for (const ApEntry& e : entries)
            std::printf("PROBE bss %s %s %s ch=%d %s rssi=%d q=%d w=%d color=%d sta=%d util=%d sec=%s cc=%s span=%s%s\n",
                        e.bssid.c_str(), e.ssid.c_str(), e.band.c_str(), e.ch, e.phy.c_str(), e.rssi, e.quality,
                        e.width, e.bssColor, e.staCount, e.chUtil, e.sec.c_str(), e.country.c_str(), e.chSpan.c_str(),
                        e.connected ? " CONNECTED" : "");
    }
    // Read once after all interfaces, so it reflects whichever call last set an error.
    std::printf("PROBE last-error %s\n", service.lastError().c_str());
    return 0;
}
