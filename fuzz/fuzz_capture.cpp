// Fuzzes the capture reader: the bytes as a whole pcap/pcapng file (file
// header, blocks, records), and the same bytes as one packet of every link type
// the reader knows (radiotap and the other capture headers, then the frame).
// Whatever is read is replayed window by window to the end.

#include <cstddef>
#include <cstdint>
#include <span>

#include "wlan/capture/CaptureReader.h"
#include "wlan/capture/CaptureService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nimbrela;
    const std::span<const uint8_t> bytes(data, size);

    for (int linkType : {105, 119, 127, 163, 192}) {
        CaptureContents contents;
        HeardFrame frame;
        if (decodePacket(linkType, bytes, contents, frame)) (void)bssFieldsOf(contents, frame);
    }

    CaptureReadResult read = readCaptureBytes(bytes);
    if (!read.contents) return 0;
    ReplayOptions options;
    options.stepWindows = true;
    options.windowUs = 1'000'000;
    CaptureService service(std::move(*read.contents), "fuzz", options);
    const Guid guid = CaptureService::interfaceGuid();
    Buffer out;
    // Every step moves at least one window and gaps are capped, so this ends.
    for (int step = 0; step < 100000 && !service.exhausted(); ++step) {
        service.getNetworkBssList(1, guid, out);
        service.scan(1, guid);
    }
    return 0;
}
