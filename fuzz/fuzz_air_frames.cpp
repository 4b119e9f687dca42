// Fuzzes the frame decoding of a monitor source: the bytes as a radiotap
// packet (its rate fields), as a bare 802.11 frame under every rate family,
// and as a run of frames cut from the bytes, all fed to the client tracker
// whose report is then taken.

#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/ClientTracker.h"
#include "wlan/capture/AirFrameDecoder.h"
#include "wlan/capture/Airtime.h"
#include "wlan/capture/CaptureReader.h"
#include "wlan/capture/Radiotap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nimbrela;
    const std::span<const uint8_t> bytes(data, size);
    AirLog log;
    ClientTracker tracker;

    if (const auto rt = parseRadiotap(bytes)) {
        (void)frameAirtimeUs(rt->rate, size);
        (void)dataRateKbps(rt->rate);
    }
    for (int linkType : {105, 119, 127, 163, 192}) {
        if (auto f = decodeAirPacket(linkType, bytes, size + (size & 0x3f), log)) tracker.add(*f, log.ssidOf(*f));
    }

    // The first bytes choose a rate; the rest is the frame.
    if (size >= 4) {
        RadioRate rate;
        rate.phy = static_cast<RadioPhy>(data[0] % 6);
        rate.legacyRate500k = data[1];
        rate.mcs = data[2] & 0x3f;
        rate.streams = static_cast<uint8_t>(data[3] & 0x0f);
        rate.widthMhz = static_cast<uint16_t>(20 << (data[3] >> 6));
        rate.guard100ns = (data[3] & 0x10) ? 4 : (data[3] & 0x20) ? 16 : 8;
        rate.stbc = data[2] & 0x40;
        rate.shortPreamble = data[2] & 0x80;
        const auto frame = bytes.subspan(4);
        // Frames of the length the next byte gives, one after another.
        for (size_t at = 0; at < frame.size();) {
            const size_t length = std::min<size_t>(frame.size() - at, 10 + frame[at] % 64);
            if (auto f = decodeAirFrame(frame.subspan(at, length), length, HeardRadio{2412, -50, rate}, log)) {
                f->replayUs = static_cast<int64_t>(at) * 1000;
                tracker.add(*f, log.ssidOf(*f));
            }
            at += length;
        }
    }
    (void)tracker.report();
    return 0;
}
