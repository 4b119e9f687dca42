#pragma once

// The latency test: the round-trip time to the server, median and 95th
// percentile of a series of probes. ICMP echo through an unprivileged ICMP
// datagram socket where the system allows it (net.ipv4.ping_group_range) and
// the server answers; else the time of a TCP handshake with the server's
// port, which needs no privilege and reaches any iperf3 server.

#include <stop_token>
#include <vector>

#include "survey/active/ActiveTest.h"

namespace nimbrela::survey {

// The median and the 95th percentile (nearest rank) of the times; empty
// input gives zeros.
RoundTrip summariseRoundTrips(std::vector<double> timesMs, RttMethod method);

TestOutcome runLatencyTest(const ActiveRequest& request, std::stop_token stop);

}  // namespace nimbrela::survey
