#pragma once

// The clients report as the clients command prints it, and the clients of
// one AP as the scan's JSON carries them.
//
// Formats:
//   csv    one line per client of an AP, then one per station that only
//          probes (CR LF line ends, as the scan CSV has them)
//   json   one line per report: {"bsses":[...],"probing":[...],"channels":[...]}
//   table  the BSSes, each with its clients, the probing stations, the channels

#include <cstdint>
#include <string>

#include "analysis/ClientTracker.h"

namespace nimbrela {

// `nowUs` is the capture time of the report; ages count back from it.
std::string clientsCsvHeader();
std::string clientsCsv(const ClientReport& report, int64_t nowUs);
std::string clientsJson(const ClientReport& report, int64_t nowUs);
std::string clientsTable(const ClientReport& report, int64_t nowUs);

// `"clients":[...]` for one BSS (an empty list when it has none).
std::string bssClientsJson(const BssActivity* bss, int64_t nowUs);

}  // namespace nimbrela
