#include "wlan/capture/Airtime.h"

namespace nimbrela {

namespace {

constexpr uint32_t kServiceBits = 16;
constexpr uint32_t kTailBitsPerEncoder = 6;
constexpr uint32_t kDsssLongPreambleUs = 192;
constexpr uint32_t kDsssShortPreambleUs = 96;
constexpr uint32_t kOfdmPreambleUs = 20;  // L-STF, L-LTF, L-SIG
constexpr uint32_t kOfdmSymbolUs = 4;

// HT data bits per OFDM symbol of one stream, by MCS within the stream group.
constexpr uint32_t kHtBits20[8] = {26, 52, 78, 104, 156, 208, 234, 260};
constexpr uint32_t kHtBits40[8] = {54, 108, 162, 216, 324, 432, 486, 540};
// Coded bits per subcarrier times the coding rate, times 6, by VHT/HE MCS 0-11.
constexpr uint32_t kBitsPerSubcarrierX6[12] = {3, 6, 9, 12, 18, 24, 27, 30, 36, 40, 45, 50};

// The long training fields a number of streams needs.
uint32_t trainingFields(uint32_t streams) {
    if (streams <= 2) return streams;
    if (streams <= 4) return 4;
    if (streams <= 6) return 6;
    return 8;
}

uint32_t ceilDiv(uint64_t a, uint64_t b) { return static_cast<uint32_t>((a + b - 1) / b); }

// The data bits per symbol and the encoders of an HT, VHT or HE frame; 0 when unknown.
struct Coding {
    uint32_t bitsPerSymbol = 0;
    uint32_t encoders = 1;
};

Coding htCoding(const RadioRate& r) {
    if (r.mcs == 32 && r.widthMhz == 40) return {24, 1};  // duplicate 6 Mbit/s
    if (r.mcs > 31) return {};
    const uint32_t perStream = (r.widthMhz == 40 ? kHtBits40 : kHtBits20)[r.mcs % 8];
    const uint32_t bits = perStream * (r.mcs / 8u + 1);
    // One BCC encoder per 300 Mbit/s (at the long guard interval).
    return {bits, bits / kOfdmSymbolUs > 300 ? 2u : 1u};
}

uint32_t dataSubcarriers(const RadioRate& r) {
    const bool he = r.phy == RadioPhy::He;
    switch (r.widthMhz) {
    case 20: return he ? 234 : 52;
    case 40: return he ? 468 : 108;
    case 80: return he ? 980 : 234;
    case 160: return he ? 1960 : 468;
    default: return 0;
    }
}

Coding wideCoding(const RadioRate& r) {
    if (r.mcs > 11 || r.streams == 0 || r.streams > 8) return {};
    const uint32_t bits = dataSubcarriers(r) * r.streams * kBitsPerSubcarrierX6[r.mcs] / 6;
    if (bits == 0) return {};
    // One BCC encoder per 600 Mbit/s; HE frames are LDPC coded in practice and take one.
    return {bits, r.phy == RadioPhy::Vht ? ceilDiv(bits, kOfdmSymbolUs * 600) : 1u};
}

// Data symbols for a PSDU, STBC taking them in pairs.
uint32_t dataSymbols(size_t psduBytes, const Coding& c, bool stbc) {
    const uint64_t bits = kServiceBits + 8 * uint64_t{psduBytes} + kTailBitsPerEncoder * c.encoders;
    const uint32_t step = stbc ? 2 : 1;
    return ceilDiv(bits, uint64_t{c.bitsPerSymbol} * step) * step;
}

// HT and VHT symbols: 4 us, or 3.6 us with the short guard interval, the sum
// to the nearest microsecond.
uint32_t symbolTimeUs(uint32_t symbols, uint8_t guard100ns) {
    if (guard100ns != 4) return symbols * kOfdmSymbolUs;
    return static_cast<uint32_t>((uint64_t{symbols} * 36 + 5) / 10);
}

}  // namespace

std::optional<uint32_t> frameAirtimeUs(const RadioRate& r, size_t psduBytes) {
    switch (r.phy) {
    case RadioPhy::Unknown: return std::nullopt;
    case RadioPhy::Dsss: {
        if (r.legacyRate500k == 0) return std::nullopt;
        // 1 Mbit/s always has the long preamble.
        const uint32_t preamble =
            r.shortPreamble && r.legacyRate500k > 2 ? kDsssShortPreambleUs : kDsssLongPreambleUs;
        return preamble + ceilDiv(16 * uint64_t{psduBytes}, r.legacyRate500k);
    }
    case RadioPhy::Ofdm: {
        if (r.legacyRate500k == 0) return std::nullopt;
        const Coding c{uint32_t{r.legacyRate500k} * 2, 1};  // 4 us symbols: Mbit/s x 4
        return kOfdmPreambleUs + kOfdmSymbolUs * dataSymbols(psduBytes, c, false);
    }
    case RadioPhy::Ht: {
        const Coding c = htCoding(r);
        if (c.bitsPerSymbol == 0) return std::nullopt;
        // L-STF, L-LTF, L-SIG, HT-SIG, HT-STF, then the HT-LTFs.
        const uint32_t preamble = 32 + 4 * trainingFields(r.mcs > 31 ? 1 : r.mcs / 8u + 1);
        return preamble + symbolTimeUs(dataSymbols(psduBytes, c, r.stbc), r.guard100ns);
    }
    case RadioPhy::Vht: {
        const Coding c = wideCoding(r);
        if (c.bitsPerSymbol == 0) return std::nullopt;
        // L-STF, L-LTF, L-SIG, VHT-SIG-A, VHT-STF, VHT-SIG-B, then the VHT-LTFs.
        const uint32_t preamble = 36 + 4 * trainingFields(r.streams);
        return preamble + symbolTimeUs(dataSymbols(psduBytes, c, r.stbc), r.guard100ns);
    }
    case RadioPhy::He: {
        const Coding c = wideCoding(r);
        if (c.bitsPerSymbol == 0) return std::nullopt;
        // L-STF, L-LTF, L-SIG, RL-SIG, HE-SIG-A, HE-STF, then 2x HE-LTFs (6.4 us and the guard);
        // data symbols of 12.8 us and the guard. In 100 ns until the end.
        const uint64_t ltf = trainingFields(r.streams) * (64 + uint64_t{r.guard100ns});
        const uint64_t data = uint64_t{dataSymbols(psduBytes, c, false)} * (128 + r.guard100ns);
        return ceilDiv(360 + ltf + data, 10);
    }
    }
    return std::nullopt;
}

std::optional<uint32_t> dataRateKbps(const RadioRate& r) {
    switch (r.phy) {
    case RadioPhy::Unknown: return std::nullopt;
    case RadioPhy::Dsss:
    case RadioPhy::Ofdm:
        if (r.legacyRate500k == 0) return std::nullopt;
        return uint32_t{r.legacyRate500k} * 500;
    case RadioPhy::Ht:
    case RadioPhy::Vht: {
        const Coding c = r.phy == RadioPhy::Ht ? htCoding(r) : wideCoding(r);
        if (c.bitsPerSymbol == 0) return std::nullopt;
        // Bits per symbol over 4 us, or 3.6 us with the short guard interval.
        return static_cast<uint32_t>(uint64_t{c.bitsPerSymbol} * 10'000 / (r.guard100ns == 4 ? 36 : 40));
    }
    case RadioPhy::He: {
        const Coding c = wideCoding(r);
        if (c.bitsPerSymbol == 0) return std::nullopt;
        return static_cast<uint32_t>(uint64_t{c.bitsPerSymbol} * 10'000 / (128 + r.guard100ns));
    }
    }
    return std::nullopt;
}

}  // namespace nimbrela
