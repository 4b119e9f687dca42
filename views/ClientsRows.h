#pragma once

// The rows of the clients window: one per BSS with its clients beneath, the
// stations that only probe under a row of their own, and the air time of each
// channel under another. Plain texts, so the window only fills its tree.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/ClientTracker.h"

namespace nimbrela {

struct ClientsTreeRow {
    std::vector<std::string> cells;  // one per column of clientsColumnTitles()
    std::vector<ClientsTreeRow> children;
    bool marked = false;  // a diagnosis mark: drawn to stand out
};

std::vector<std::string> clientsColumnTitles();
// `nowUs` is the capture time the ages count back from. BSSes with neither
// clients, a revealed name nor a mark are left out.
std::vector<ClientsTreeRow> clientsTreeRows(const ClientReport& report, int64_t nowUs);

}  // namespace nimbrela
