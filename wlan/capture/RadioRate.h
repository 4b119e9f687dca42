#pragma once

// How a frame went over the air, as the receiver's radiotap header says: the
// modulation family and what its rate depends on. Frame durations and data
// rates are worked out from it (wlan/capture/Airtime.h).

#include <cstdint>

namespace nimbrela {

enum class RadioPhy : uint8_t {
    Unknown,  // the header gives no rate
    Dsss,     // 802.11b: 1, 2, 5.5, 11 Mbit/s
    Ofdm,     // 802.11a/g: 6 to 54 Mbit/s
    Ht,       // 802.11n MCS
    Vht,      // 802.11ac MCS
    He,       // 802.11ax MCS
};

struct RadioRate {
    RadioPhy phy = RadioPhy::Unknown;
    uint8_t legacyRate500k = 0;  // Dsss, Ofdm: the Rate field in 500 kbit/s
    uint8_t mcs = 0;             // Ht: 0-31 (streams in the index); Vht, He: per stream
    uint8_t streams = 1;         // Vht, He: spatial streams
    uint16_t widthMhz = 20;
    // Guard interval in 100 ns: 8 (long) or 4 (short) for Ht and Vht; 8, 16 or
    // 32 for He. The long one when the header does not say.
    uint8_t guard100ns = 8;
    bool shortPreamble = false;  // Dsss
    bool stbc = false;           // Ht, Vht: space-time block coding doubles the symbol count's step
};

}  // namespace nimbrela
