// The nl80211 service against a fake kernel behind its netlink channel: what
// it asks the kernel for, how often, and what it makes of the answers and
// refusals.

#include <gtest/gtest.h>
#include <linux/nl80211.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <map>

#include "Nl80211Messages.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/nl80211/Nl80211Service.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// nl80211 as plain values, answered as the kernel encodes them. Every channel
// the service opens (one socket, the family resolved) and every request is
// counted, and so are the scans it asks for (through NetworkManager, iwd or
// the helper: never by a trigger of its own).
struct FakeNl80211 {
    // Every interface, the monitor included, is answered to GET_INTERFACE; leaving out the
    // non-station one is the service's work, not the fake's.
    std::vector<NlInterface> interfaces;
    // Keyed by ifindex like the two maps below; data here is answered only while an interface with
    // that ifindex is in `interfaces`, otherwise the request gets ENODEV.
    std::map<uint32_t, std::vector<NlStation>> stations;  // by ifindex
    std::map<uint32_t, std::vector<NlBss>> bsses;         // by ifindex
    std::map<uint32_t, std::vector<NlSurvey>> surveys;    // by ifindex
    // A refused command is answered with this status before any data and before the ifindex check;
    // ETIMEDOUT also puts the channel out of step.
    std::map<int, NlStatus> refusals;                     // by command: the kernel's error answer
    // Returned unchanged by every FakeScanRequester::request; the default is an accepted request
    // through the helper.
    RoutedReply scanReply{ScanPath::Helper, {ScanReply::Outcome::Accepted, 0, ""}};

    // Counts calls to the openChannel hook built in options(), i.e. sockets the service opened.
    int channelsOpened = 0;
    // Counted before anything else, so refused requests, ENODEV answers and EMSGSIZE failures all
    // count.
    std::map<int, int> requests;  // by command
    // Each target handed to the scan requester, in call order.
    std::vector<ScanTarget> scansAsked;

    // Notices to the "scan" group waiting to be read; `overrun` makes the next
    // read fail as a full socket does.
    std::vector<NlMsgPtr> notices;
    // Consumed by the next drain, which fails once and leaves the queued notices in place.
    bool overrun = false;
    // Every group the service asked to join, recorded even when the join is refused.
    std::vector<std::string> groupsJoined;
    // When set, openListener hands back no listener and an ENOENT status.
    bool listenerRefused = false;
    // Queues a notice whose only attribute is the ifindex; the listener's drain passes it on and
    // empties the queue.
    void notice(uint8_t command, uint32_t ifindex) {
        notices.push_back(testing::message(command, [&](nl_msg* m) { nla_put_u32(m, NL80211_ATTR_IFINDEX, ifindex); }));
    }

    // Wires the hooks below to this object; they capture `this`, so the object must stay where it
    // is for as long as the service built from these options lives.
    Nl80211Options options(std::chrono::milliseconds answerLife);
};

// The scan requester seen by the service: route reports scanReply's path with an empty location,
// and request records the target and returns scanReply.
class FakeScanRequester : public ScanRequester {
public:
    explicit FakeScanRequester(FakeNl80211& kernel) : kernel_(kernel) {}
    ScanRoute route(const ScanTarget&) override { return {kernel_.scanReply.path, ""}; }
    RoutedReply request(const ScanTarget& target) override {
        kernel_.scansAsked.push_back(target);
        return kernel_.scanReply;
    }

private:
    FakeNl80211& kernel_;
};

class FakeChannel : public NetlinkChannel {
public:
    explicit FakeChannel(FakeNl80211& kernel) : kernel_(kernel) {}

    // Builds an empty request message and lets the service's writer fill it, so the fake can read
    // the ifindex back the way the kernel would.
    NlStatus request(uint8_t command, bool dump, const AttrWriter& writeAttrs, const Receiver& receive) override {
        ++kernel_.requests[command];
        // Every request the service makes is expected to be a dump.
        EXPECT_TRUE(dump) << int(command);
        NlMsgPtr asked = testing::message(command, [](nl_msg*) {});
        // A writer that cannot fit its attributes fails the request as EMSGSIZE; no refusal or
        // data is looked up.
        if (writeAttrs && !writeAttrs(asked.get())) return {EMSGSIZE, "request"};
        if (const auto refusal = kernel_.refusals.find(command); refusal != kernel_.refusals.end()) {
            // A timed-out answer marks this channel unusable for good; only a new channel from
            // openChannel is usable again.
            if (refusal->second.error == ETIMEDOUT) outOfStep_ = true;
            return refusal->second;
        }
        // Interface listing needs no ifindex: all interfaces go to the receiver and the request
        // succeeds.
        if (command == NL80211_CMD_GET_INTERFACE) {
            for (const auto& i : kernel_.interfaces) receive(nlmsg_hdr(testing::interfaceMessage(i).get()));
            return {};
        }
        // The ifindex follows the generic netlink header; without it the value is 0, which matches
        // no interface in associatedLab, so the request gets ENODEV.
        nlattr* index = nlmsg_find_attr(nlmsg_hdr(asked.get()), GENL_HDRLEN, NL80211_ATTR_IFINDEX);
        const uint32_t ifindex = index ? nla_get_u32(index) : 0;
        const bool present = std::any_of(kernel_.interfaces.begin(), kernel_.interfaces.end(),
                                         [&](const NlInterface& i) { return i.ifindex == ifindex; });
        // This text is what the service is expected to report as its last error for a vanished
        // interface.
        if (!present) return {ENODEV, "No such device"};
        if (command == NL80211_CMD_GET_STATION) {
            for (const auto& s : kernel_.stations[ifindex]) receive(nlmsg_hdr(testing::stationMessage(s).get()));
        } else if (command == NL80211_CMD_GET_SURVEY) {
            for (const auto& c : kernel_.surveys[ifindex]) receive(nlmsg_hdr(testing::surveyMessage(ifindex, c).get()));
        } else if (command == NL80211_CMD_GET_SCAN) {
            for (const auto& b : kernel_.bsses[ifindex])
                receive(nlmsg_hdr(testing::scanResultMessage(ifindex, b).get()));
        } else {
            // Any other command fails the test, so a scan trigger sent through the channel would
            // be caught here as well.
            ADD_FAILURE() << "unexpected command " << int(command);
        }
        return {};
    }
    // False only once a request on this channel was refused with ETIMEDOUT.
    bool usable() const override { return !outOfStep_; }

private:
    FakeNl80211& kernel_;
    // Never cleared: an out-of-step channel stays that way until it is replaced.
    bool outOfStep_ = false;
};

// The listener's descriptor is a pipe's read end, readable while notices wait.
class FakeListener : public NetlinkListener {
public:
    // Non-blocking pipe; the service only sees its read end through fd().
    explicit FakeListener(FakeNl80211& kernel) : kernel_(kernel) { EXPECT_EQ(::pipe2(pipe_, O_NONBLOCK), 0); }
    ~FakeListener() override {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    int fd() const override { return pipe_[0]; }
    NlStatus drain(const Receiver& receive) override {
        // A lost-notice condition is reported once and cleared, so the following drain delivers
        // normally.
        if (kernel_.overrun) {
            kernel_.overrun = false;
            return {EIO, "No buffer space available"};
        }
        for (const auto& m : kernel_.notices) receive(nlmsg_hdr(m.get()));
        kernel_.notices.clear();
        return {};
    }

private:
    FakeNl80211& kernel_;
    int pipe_[2] = {-1, -1};
};

// Builds options whose channel, listener and scan hooks all report to this fake.
Nl80211Options FakeNl80211::options(std::chrono::milliseconds answerLife) {
    Nl80211Options o;
    o.answerLife = answerLife;
    o.sysRoot = "/nonexistent";  // no permanent addresses, drivers or switches
    // The timeout the service passes is ignored; each call builds a new FakeChannel on the same
    // kernel state.
    o.openChannel = [this](std::chrono::milliseconds) {
        ++channelsOpened;
        return OpenedChannel{std::make_unique<FakeChannel>(*this), {}};
    };
    // One requester shared for the service's whole life.
    o.scanRequester = std::make_shared<FakeScanRequester>(*this);
    // Records each join attempt; on refusal the listener is null and the status is ENOENT.
    o.openListener = [this](const char* group) {
        groupsJoined.push_back(group);
        if (listenerRefused) return OpenedListener{nullptr, {ENOENT, "no such group"}};
        return OpenedListener{std::make_unique<FakeListener>(*this), {}};
    };
    return o;
}

// The ifindex of wlan0, the only station interface; the monitor uses 4.
constexpr uint32_t kIfindex = 3;
// The BSSID of the "Lab" network, which is also the associated station's address.
const MacAddress kAp{0x02, 0, 0, 0, 0x01, 0};

// Builds a scan result from MHz and an SSID: 5180 becomes 5180000 kHz, -5500 mBm is -55 dBm, and
// the IEs start with an SSID element (ID 0, length), so "Lab" gives {0, 3, 'L', 'a', 'b'}.
NlBss bss(MacAddress bssid, uint32_t freqMhz, const std::string& ssid) {
    NlBss b;
    b.bssid = bssid;
    b.freqKhz = freqMhz * 1000;
    b.beaconIntervalTu = 100;
    b.signalMbm = -5500;
    b.ies = {0, static_cast<uint8_t>(ssid.size())};
    b.ies.insert(b.ies.end(), ssid.begin(), ssid.end());
    return b;
}

// One station interface associated with the first of three access points.
FakeNl80211 associatedLab() {
    FakeNl80211 k;
    NlInterface wlan0;
    wlan0.ifindex = kIfindex;
    wlan0.name = "wlan0";
    wlan0.iftype = NL80211_IFTYPE_STATION;
    wlan0.mac = MacAddress{0x02, 0, 0, 0, 0x05, 0};
    wlan0.freqMhz = 5180;
    wlan0.ssid = {'L', 'a', 'b'};
    NlInterface monitor = wlan0;  // not a station: never listed
    monitor.ifindex = 4;
    monitor.name = "mon0";
    monitor.iftype = NL80211_IFTYPE_MONITOR;
    k.interfaces = {wlan0, monitor};
    NlStation ap;
    ap.mac = kAp;
    ap.signalDbm = -40;
    ap.rxBitrateKbps = 866700;
    // The one station entry is the access point wlan0 is associated with.
    k.stations[kIfindex] = {ap};
    k.bsses[kIfindex] = {bss(kAp, 5180, "Lab"), bss({0x02, 0, 0, 0, 0x02, 0}, 2412, "Other"),
                         bss({0x02, 0, 0, 0, 0x03, 0}, 5955, "Six")};
    // Only Lab's entry is marked associated, which is how the service is expected to find the
    // connected BSSID.
    k.bsses[kIfindex][0].status = NL80211_BSS_STATUS_ASSOCIATED;
    return k;
}

// Opens a session of its own, lists the interfaces and returns the first GUID, or a default Guid
// when none is listed; the session closes on return.
Guid firstGuid(WlanService& service) {
    WlanSession session(service);
    Buffer list;
    EXPECT_EQ(session.enumInterfaces(list), WlanError::None);
    const auto interfaces = decodeInterfaceList(list);
    return interfaces.empty() ? Guid{} : interfaces.front().guid;
}

// For both answer lives the channel count and the scan request stay the same; only the number of
// nl80211 requests depends on how long answers are kept.
TEST(Nl80211Service, ARefreshAndItsScanRequestAskForEachThingOnce) {
    using Requests = std::map<int, int>;
    struct Case {
        const char* what;
        std::chrono::milliseconds answerLife;
        Requests requests;
    };
    // With an hour of life each kind of answer is asked for once across readScan and requestScan.
    const Case cases[] = {
        {"answers serve the whole refresh", std::chrono::hours(1),
         Requests{{NL80211_CMD_GET_INTERFACE, 1}, {NL80211_CMD_GET_STATION, 1}, {NL80211_CMD_GET_SCAN, 1}}},
        // Answers that are never kept: every call asks again, as each did before
        // answers were kept (and nothing is kept past its life).
        {"no answer is kept", std::chrono::milliseconds(0),
         Requests{{NL80211_CMD_GET_INTERFACE, 5}, {NL80211_CMD_GET_STATION, 3}, {NL80211_CMD_GET_SCAN, 2}}},
    };
    // Each case gets its own fake and service, so every count starts at zero.
    for (const Case& c : cases) {
        FakeNl80211 kernel = associatedLab();
        Nl80211Service service(kernel.options(c.answerLife));
        WlanClient client(service);
        const ScanBytes scan = client.readScan();
        EXPECT_TRUE(client.requestScan()) << c.what;

        // Even when answers are never kept, the channel opened first serves every call.
        EXPECT_EQ(kernel.channelsOpened, 1) << c.what << ": one socket, the family resolved once";
        EXPECT_EQ(kernel.requests, c.requests) << c.what;
        // The scan goes to the station wlan0, by ifindex 3 and its name, and never to mon0.
        ASSERT_EQ(kernel.scansAsked.size(), 1u) << c.what << ": one scan asked for, by index and name";
        EXPECT_EQ(kernel.scansAsked[0].ifindex, kIfindex);
        EXPECT_EQ(kernel.scansAsked[0].name, "wlan0");
        // All three BSSes are listed, the 2.4, 5 and 6 GHz ones.
        EXPECT_EQ(readDword(scan.bssList, 4), 3u) << c.what;  // WLAN_BSS_LIST.dwNumberOfItems
        EXPECT_EQ(scan.connectedBssid, kAp) << c.what;        // Lab's
    }
}

// The noise figure is the survey dump's noise of the channel in use.
TEST(Nl80211Service, NoiseFloorOfTheChannelInUse) {
    // Each case gives a survey dump and the noise figure expected from it.
    struct Case {
        const char* what;
        std::vector<NlSurvey> channels;
        std::optional<NoiseFloor> noise;
    };
    // The in-use channel's -93 at 5180 is chosen over the first entry's -88 and the lowest -97;
    // without an in-use channel or noise value the answer is empty.
    const Case cases[] = {
        {"in use among others", {{2412, -88, false}, {5180, -93, true}, {5200, -97, false}}, NoiseFloor{-93, 5180}},
        {"no channel in use", {{2412, -88, false}}, std::nullopt},
        {"the driver gives no noise", {{5180, std::nullopt, true}}, std::nullopt},
        {"no survey data", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeNl80211 kernel = associatedLab();
        kernel.surveys[kIfindex] = c.channels;
        Nl80211Service service(kernel.options(std::chrono::hours(1)));
        WlanClient client(service);
        client.pickBestInterface();
        EXPECT_EQ(queryNoiseFloor(client), c.noise) << c.what;
        // The survey is asked for once per query, including when it yields no figure.
        EXPECT_EQ(kernel.requests[NL80211_CMD_GET_SURVEY], 1) << c.what;
    }
    // A driver refusing the survey leaves the noise figure empty instead of failing.
    FakeNl80211 refusing = associatedLab();
    refusing.refusals[NL80211_CMD_GET_SURVEY] = {EOPNOTSUPP, "Operation not supported"};
    Nl80211Service service(refusing.options(std::chrono::hours(1)));
    WlanClient client(service);
    client.pickBestInterface();
    EXPECT_EQ(queryNoiseFloor(client), std::nullopt);
}

// Every channel of the survey dump reaches the caller with the times the driver gave.
TEST(Nl80211Service, ChannelSurveyOfEveryChannel) {
    FakeNl80211 kernel = associatedLab();
    // The middle entry has a frequency and nothing else and is expected to be left out of the
    // answer.
    kernel.surveys[kIfindex] = {{2412, -88, false, 5000, 1200, 900, 30},
                                {.freqMhz = 2417},
                                {5180, -93, true, 800, std::nullopt, std::nullopt, std::nullopt}};
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    WlanClient client(service);
    client.pickBestInterface();
    const auto channels = queryChannelSurvey(client);
    ASSERT_TRUE(channels.has_value());
    // Values the driver left out stay empty, and the in-use flag comes last in ChannelSurvey.
    EXPECT_EQ(*channels, (std::vector<ChannelSurvey>{{2412, -88, 5000, 1200, 900, 30, false},
                                                     {5180, -93, 800, std::nullopt, std::nullopt, std::nullopt, true}}));
    EXPECT_EQ(kernel.requests[NL80211_CMD_GET_SURVEY], 1);

    FakeNl80211 refusing = associatedLab();
    refusing.refusals[NL80211_CMD_GET_SURVEY] = {EOPNOTSUPP, "Operation not supported"};
    Nl80211Service refused(refusing.options(std::chrono::hours(1)));
    WlanClient refusedClient(refused);
    refusedClient.pickBestInterface();
    // A refused survey gives no list at all, which is not the same as an empty one.
    EXPECT_EQ(queryChannelSurvey(refusedClient), std::nullopt);
}

// The kernel's notice that a scan has new results, whoever asked for it,
// makes the results readable at once: what was kept for the refresh is asked
// for afresh. Other notices change nothing; lost notices count as new results.
TEST(Nl80211Service, NewResultsTheKernelAnnouncesAreReadAtOnce) {
    // Answers are kept for an hour, so only a notice of new results should make the service ask
    // for scan results again.
    FakeNl80211 kernel = associatedLab();
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    WlanClient client(service);
    // The listener's descriptor is there from construction and the same on each call.
    ASSERT_GE(service.resultsReadyFd(), 0);
    EXPECT_EQ(service.resultsReadyFd(), service.resultsReadyFd());
    EXPECT_EQ(kernel.groupsJoined, std::vector<std::string>{"scan"}) << "joined once";
    // Reads the item count at offset 4 of the BSS list that readScan returns.
    const auto listed = [&] { return readDword(client.readScan().bssList, 4); };
    EXPECT_EQ(listed(), 3u);
    // The kernel now has two results, but the kept answer still shows three until a notice
    // arrives.
    kernel.bsses[kIfindex].pop_back();

    struct Case {
        const char* what;
        std::function<void()> kernelSends;
        bool ready;
        uint32_t listedAfter;
    };
    // The cases run in order on the same service, each starting from what the previous one left.
    const Case cases[] = {
        {"nothing yet", [] {}, false, 3},
        {"a scan started", [&] { kernel.notice(NL80211_CMD_TRIGGER_SCAN, kIfindex); }, false, 3},
        {"another interface's results", [&] { kernel.notice(NL80211_CMD_NEW_SCAN_RESULTS, 9); }, true, 3},
        {"new results", [&] { kernel.notice(NL80211_CMD_NEW_SCAN_RESULTS, kIfindex); }, true, 2},
        {"a scheduled scan's results",
         [&] {
             // Down to one result before the scheduled scan's notice.
             kernel.bsses[kIfindex].pop_back();
             kernel.notice(NL80211_CMD_SCHED_SCAN_RESULTS, kIfindex);
         },
         true, 1},
        {"notices lost",
         [&] {
             // With every result gone, the lost notices have to count as new results to show 0.
             kernel.bsses[kIfindex].clear();
             kernel.overrun = true;
         },
         true, 0},
    };
    // The readiness flag is taken first, then the list is read, so the count reflects what the
    // notice caused.
    for (const Case& c : cases) {
        c.kernelSends();
        EXPECT_EQ(service.takeResultsReady(), c.ready) << c.what;
        EXPECT_EQ(listed(), c.listedAfter) << c.what;
    }
    // Four GET_SCAN requests: the first read plus one after each of new results, scheduled results
    // and lost notices; the other interface's notice and the scan start add none.
    EXPECT_EQ(kernel.requests[NL80211_CMD_GET_SCAN], 4) << "asked again only after each notice of new results";
    EXPECT_TRUE(kernel.scansAsked.empty()) << "a notice asks for no scan";
}

// When the "scan" group cannot be joined, there is no descriptor to poll and results are never
// flagged ready.
TEST(Nl80211Service, WithoutTheKernelsNoticesTheCallersKeepPolling) {
    FakeNl80211 kernel = associatedLab();
    kernel.listenerRefused = true;
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    EXPECT_EQ(service.resultsReadyFd(), -1);
    EXPECT_EQ(service.resultsReadyFd(), -1);
    // The refused join is not retried by later calls to resultsReadyFd.
    EXPECT_EQ(kernel.groupsJoined.size(), 1u) << "tried once";
    EXPECT_FALSE(service.takeResultsReady());
}

// A helper scan refused with EPERM becomes AccessDenied, and its message joins the helper's name
// and CAP_NET_ADMIN to the kernel's words.
TEST(Nl80211Service, ARefusedScanRequestKeepsTheRefusersWordsAndTheList) {
    FakeNl80211 kernel = associatedLab();
    kernel.scanReply = {ScanPath::Helper, {ScanReply::Outcome::NotAuthorized, EPERM, "Operation not permitted"}};
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    const Guid wlan0 = firstGuid(service);
    WlanSession session(service);
    EXPECT_EQ(session.scan(wlan0), WlanError::AccessDenied);
    EXPECT_EQ(service.lastErrorText(),
              "nimbrela-scan-helper に CAP_NET_ADMIN が与えられていません: Operation not permitted");
    Buffer list;
    // The refused scan leaves the held results readable, and this successful call clears the last
    // error text.
    EXPECT_EQ(session.getNetworkBssList(wlan0, list), WlanError::None) << "the results held stay readable";
    EXPECT_EQ(service.lastErrorText(), "") << "the words belong to the call that failed";

    // A scan under way already: the fresh results are coming, so the request counts as done.
    kernel.scanReply = {ScanPath::Helper, {ScanReply::Outcome::Busy, EBUSY, "Device or resource busy"}};
    EXPECT_EQ(session.scan(wlan0), WlanError::None);
    // polkit said no to this user.
    kernel.scanReply = {ScanPath::NetworkManager, {ScanReply::Outcome::NotAuthorized, 0, "Not authorized"}};
    // A NetworkManager refusal is also AccessDenied, but its text names NetworkManager and polkit
    // instead of the helper.
    EXPECT_EQ(session.scan(wlan0), WlanError::AccessDenied);
    EXPECT_EQ(service.lastErrorText(), "NetworkManager が許可しませんでした (polkit): Not authorized");
    // Scans go only through the requester; the fake channel would also fail the test on a trigger.
    EXPECT_EQ(kernel.requests.count(NL80211_CMD_TRIGGER_SCAN), 0u) << "the service never triggers a scan itself";
}

// The GUID is learned first, then the interface disappears from the kernel while the kept answers
// are still within their hour.
TEST(Nl80211Service, AnInterfaceThatWentAwayIsAskedForAgain) {
    FakeNl80211 kernel = associatedLab();
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    const Guid wlan0 = firstGuid(service);
    kernel.interfaces.clear();
    WlanSession session(service);
    Buffer out;
    // The kernel's ENODEV becomes NotFound, with the kernel's text as the last error.
    EXPECT_EQ(session.getNetworkBssList(wlan0, out), WlanError::NotFound);
    EXPECT_EQ(service.lastErrorText(), "No such device");
    // The failure dropped what was known: the interfaces are listed anew.
    ASSERT_EQ(session.enumInterfaces(out), WlanError::None);
    EXPECT_TRUE(decodeInterfaceList(out).empty());
    // The second interface request shows that the failure dropped the kept listing despite its
    // hour-long life.
    EXPECT_EQ(kernel.requests[NL80211_CMD_GET_INTERFACE], 2);
}

// A timeout makes the first channel unusable; the inner session ends and the next one has to open
// a new channel.
TEST(Nl80211Service, AChannelOutOfStepIsReplacedByTheNextSession) {
    FakeNl80211 kernel = associatedLab();
    kernel.refusals[NL80211_CMD_GET_INTERFACE] = {ETIMEDOUT, "nl80211 did not answer in time"};
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    Buffer out;
    {
        WlanSession session(service);
        EXPECT_EQ(session.enumInterfaces(out), WlanError::Generic);
        EXPECT_EQ(service.lastErrorText(), "nl80211 did not answer in time");
    }
    kernel.refusals.clear();
    WlanSession session(service);
    EXPECT_EQ(session.enumInterfaces(out), WlanError::None);
    // The second channel lists only wlan0, the monitor interface being left out.
    EXPECT_EQ(decodeInterfaceList(out).size(), 1u);
    EXPECT_EQ(kernel.channelsOpened, 2);
}

// Unknown or closed handles are turned away before any nl80211 request is made.
TEST(Nl80211Service, HandlesThatAreNotOpenAreRefused) {
    FakeNl80211 kernel = associatedLab();
    Nl80211Service service(kernel.options(std::chrono::hours(1)));
    Buffer out;
    EXPECT_NE(service.enumInterfaces(12345, out), WlanError::None) << "a handle that was never opened";
    WlanHandle handle = 0;
    ASSERT_EQ(service.openHandle(handle), WlanError::None);
    service.closeHandle(handle);
    EXPECT_NE(service.enumInterfaces(handle, out), WlanError::None) << "a closed handle";
    EXPECT_TRUE(kernel.requests.empty());
}

// Whatever this machine has (no nl80211, no wireless interface, or real ones),
// the kernel source answers with status codes and never with a success for an
// interface that does not exist.
TEST(Nl80211Service, AnswersNeutrallyOnThisMachine) {
    // Default options reach the real kernel; only the timeout is shortened to 500 ms.
    Nl80211Options options;
    options.timeout = std::chrono::milliseconds(500);
    Nl80211Service service(options);
    WlanSession session(service);
    // Without nl80211 the session does not open and the test is skipped, with the service's
    // reason.
    if (!session.isOpen()) GTEST_SKIP() << "no nl80211 here: " << service.lastErrorText();
    Buffer out;
    // A zero GUID names no interface, so each call below must fail whatever the machine has.
    const Guid nowhere{};
    // A successful listing must at least hold the list header.
    if (session.enumInterfaces(out) == WlanError::None) EXPECT_GE(out.size(), layout::kInterfaceListHeader);
    EXPECT_NE(session.scan(nowhere), WlanError::None);
    EXPECT_NE(session.getNetworkBssList(nowhere, out), WlanError::None);
    for (auto op : {WlanOpcode::CurrentConnection, WlanOpcode::Statistics, WlanOpcode::RadioState,
                    WlanOpcode::ChannelNumber, WlanOpcode::SupportedInfrastructureAuthCipherPairs})
        EXPECT_NE(session.queryInterface(nowhere, op, out), WlanError::None);
}

}  // namespace
}  // namespace nimbrela
