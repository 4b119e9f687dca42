#pragma once

// The simulated radio environment of the demo source: the APs of the table
// in DemoApTable.cpp as they are heard at the current scan. Each scan moves the
// environment one step on: signals drift, some APs leave and come back, some
// change channel or width. Everything follows from the seed and the step, so
// a run is repeatable.
//
// Besides the service's entries it states what each heard BSS means to send
// (`ApIntent`), in the terms the scan list shows them, so tests can decode the
// demo's BSS list and compare.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "floor/PlanPoint.h"
#include "wlan/demo/DemoApTable.h"
#include "wlan/service/Layouts.h"

namespace nimbrela::demo {

// An AP at one scan.
struct ApState {
    bool present = true;
    uint8_t channel = 0;
    uint16_t widthMhz = 20;
    int32_t rssiDbm = -100;
    uint64_t tsfUs = 0;      // the AP's timer: its uptime in µs
    uint64_t heardStep = 0;  // the scan it was last heard in; its entry is kept until then
};

// What one heard BSS means to send, as the list shows it.
struct ApIntent {
    size_t apIndex = 0;           // row of apTable()
    bool nontransmitted = false;  // announced in the Multiple BSSID element of row apIndex
    std::string ssid;             // decoded text; "(ステルス)" hidden; "(MBSSID)" no SSID element
    std::string bssid;            // "24:DE:C6:11:22:38"
    std::string band;             // "2.4G", "5G", "6G"
    int32_t ch = 0;
    std::string phy;  // "11n", "11ax" ...
    int32_t rssi = 0;
    int32_t quality = 0;
    int32_t width = 0;       // MHz
    std::string chSpan;      // "36(P)+40", "36~48 P40" ...
    int32_t bssColor = 0;    // 1..63, -1 disabled, 0 none
    int32_t staCount = -1;   // BSS Load, -1 not sent
    int32_t chUtil = -1;     // percent, -1 not sent
    std::string sec;         // "WPA2-PSK(AES)", "WEP", "Open" ...
    int32_t maxRate = 0;     // Mbit/s by the capability elements
    int32_t beacon = 0;      // ms
    std::string country;     // "" none
    int32_t eirp = 0;        // dBm, 0 none
    std::string roam;        // "kvr" ... or "-"
    std::string meshId;      // "" none
    std::string mldAddress;  // AP MLD address of a Wi-Fi 7 link, "" none
    uint64_t tsfUs = 0;

    bool operator==(const ApIntent&) const = default;
};

class DemoEnvironment {
public:
    // Simulated time that one scan takes.
    static constexpr uint64_t kScanPeriodUs = 2'000'000;
    // Scans for which an AP at the edge of range stays in the list after it was
    // last heard, as the kernel keeps a BSS it has not heard again for a while.
    static constexpr uint64_t kKeptScans = 5;

    // The simulated clock now, in the 100 ns units of the entries' host timestamps.
    uint64_t clockNow() const { return step_ * kScanPeriodUs * 10; }

    explicit DemoEnvironment(uint64_t seed);

    // One scan: the environment moves one step on.
    void advance() { ++step_; }
    uint64_t step() const { return step_; }
    uint64_t seed() const { return seed_; }

    // Puts the adapter at a place on the demo floor (see DemoFloor.h): every
    // AP is then heard as strongly as its distance and the walls between
    // allow. Without a place (the default) each AP keeps its own level.
    void placeAdapter(std::optional<PlanPoint> at) { position_ = at; }
    const std::optional<PlanPoint>& adapterPosition() const { return position_; }

    const std::vector<ApSpec>& aps() const { return apTable(); }
    ApState stateOf(size_t apIndex) const;
    // The IEs the AP sends in its current state.
    Buffer iesOf(size_t apIndex) const;

    // The BSS list entries of the APs heard now, in table order.
    std::vector<layout::BssFields> bssEntries() const;
    // The intents of the APs heard now, in table order, then the
    // nontransmitted BSSs their Multiple BSSID elements announce (a BSSID
    // already heard is not repeated).
    std::vector<ApIntent> intents() const;

    // Row of the AP with this BSSID, or -1.
    int indexOf(const layout::Mac& bssid) const;

private:
    // The AP as it would be heard at scan `t`.
    ApState stateAt(size_t apIndex, uint64_t t) const;
    void applyPosition(size_t apIndex, uint64_t t, ApState& state) const;

    uint64_t seed_;
    uint64_t step_ = 0;
    std::optional<PlanPoint> position_;
};

// A crowd of `count` realistic entries for benchmarks: the APs of the table
// heard at the first scan, again and again, each copy with its own BSSIDs
// (fourth and fifth octets) and a slightly different signal.
std::vector<layout::BssFields> crowdEntries(size_t count, uint64_t seed = 1);

// The intent of one AP in a given state (also for tests that pick a state).
ApIntent intentOf(size_t apIndex, const ApSpec& ap, const ApState& state);
// The maximum rate the AP's capability elements announce at this width.
int32_t maxRateMbps(const ApSpec& ap, int32_t widthMhz);
// "24:DE:C6:11:22:38"
std::string macText(const layout::Mac& mac);

}  // namespace nimbrela::demo
