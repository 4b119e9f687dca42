#include "wlan/ConnectionQueries.h"

#include <algorithm>

#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"
#include "wlan/service/SurveyLayout.h"

namespace nimbrela {

namespace {

// The connection structure is read up to and including the transmit rate,
// the statistics up to the last unicast counter used (decryption failures).
constexpr size_t kConnectionNeeded = layout::kConnTxRate + 4;                                // 588
constexpr size_t kStatisticsNeeded = layout::kStatsUcast + layout::kMacDecryptFailures + 8;  // 120

// Runs one query on a freshly resolved interface in a session of its own;
// false when the interface cannot be resolved or the service refuses.
bool queryOnce(WlanClient& client, WlanOpcode opcode, Buffer& out) {
    WlanSession session(client.service());
    const std::optional<InterfaceInfo> iface = client.chooseInterface(session);
    return iface && session.queryInterface(iface->guid, opcode, out) == WlanError::None;
}

// A counter at `offset`; nullopt when the buffer ends before it or the source
// marked it as one it does not keep.
std::optional<double> optionalCount(const Bytes& bytes, size_t offset) {
    if (offset + 8 > bytes.size()) return std::nullopt;
    const uint64_t value = readQword(bytes, offset);
    if (value == layout::kCounterAbsent) return std::nullopt;
    return static_cast<double>(value);
}

}  // namespace

int32_t rssiFromQuality(int32_t quality) {
    // quality / 2 - 100 has a fraction only for odd qualities (x.5); those go
    // to the even neighbour.
    const int32_t twice = quality - 200;  // 2 * (quality / 2 - 100)
    int32_t half = twice / 2;             // truncated toward zero
    if (twice % 2 != 0) {
        // Exactly halfway between `half` and its neighbour away from zero.
        const int32_t other = twice < 0 ? half - 1 : half + 1;
        if (half % 2 != 0) half = other;
    }
    return half;
}

ConnInfo queryConnection(WlanClient& client) {
    ConnInfo info;
    Buffer buf;
    if (!queryOnce(client, WlanOpcode::CurrentConnection, buf) || buf.size() < kConnectionNeeded) return info;
    const Bytes bytes(buf);
    info.connected = readDword(bytes, layout::kConnState) == layout::kStateConnected;
    info.bssid = macText(bytes, layout::kConnBssid);
    // The service defines 0..100; a larger value from a faulty backend is held at 100
    // so that the estimated RSSI stays a plausible dBm figure.
    info.quality = static_cast<int32_t>(std::min<uint32_t>(readDword(bytes, layout::kConnSignalQuality), 100));
    info.rssi = rssiFromQuality(info.quality);
    info.rxRate = readDword(bytes, layout::kConnRxRate) / 1000.0;
    info.txRate = readDword(bytes, layout::kConnTxRate) / 1000.0;
    return info;
}

std::optional<NoiseFloor> queryNoiseFloor(WlanClient& client) {
    Buffer buf;
    if (!queryOnce(client, WlanOpcode::NoiseFloor, buf) || buf.size() < layout::kNoiseFloorSize) return std::nullopt;
    const Bytes bytes(buf);
    return NoiseFloor{readLong(bytes, layout::kNoiseFloorDbm), readDword(bytes, layout::kNoiseFloorFreqMhz)};
}

std::optional<std::vector<ChannelSurvey>> queryChannelSurvey(WlanClient& client) {
    Buffer buf;
    if (!queryOnce(client, WlanOpcode::ChannelSurvey, buf)) return std::nullopt;
    return layout::decodeChannelSurvey(buf);
}

LinkStats queryStatistics(WlanClient& client) {
    LinkStats stats;
    Buffer buf;
    if (!queryOnce(client, WlanOpcode::Statistics, buf) || buf.size() < kStatisticsNeeded) return stats;
    const Bytes bytes(buf);
    const size_t ucast = layout::kStatsUcast;
    stats.txFrames = readQuad(bytes, ucast + layout::kMacTransmitted);
    stats.rxFrames = readQuad(bytes, ucast + layout::kMacReceived);
    stats.decryptFails = optionalCount(bytes, ucast + layout::kMacDecryptFailures);
    stats.tkipReplays = optionalCount(bytes, ucast + layout::kMacTkipReplays);
    // The transmit counters of the first PHY, when the source gives one.
    if (bytes.size() >= layout::kStatsNumberOfPhys + 4 && readDword(bytes, layout::kStatsNumberOfPhys) > 0) {
        stats.txRetries = optionalCount(bytes, layout::kStatsPhyCounters + layout::kPhyRetries);
        stats.txFailed = optionalCount(bytes, layout::kStatsPhyCounters + layout::kPhyFailed);
    }
    stats.valid = true;
    return stats;
}

}  // namespace nimbrela
