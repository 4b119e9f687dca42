// The active survey's plain parts: the request's texts, the figures read from
// iperf's report, the round-trip summary, and the results in the project
// file, including a file of the first version upgraded.

#include <gtest/gtest.h>

#include <cmath>

#include "support/TempFolder.h"
#include "survey/active/ActiveRun.h"
#include "survey/active/IperfJson.h"
#include "survey/active/RoundTrip.h"
#include "survey/maps/ActiveMap.h"
#include "survey/maps/ColourScale.h"
#include "survey/report/ActiveSummary.h"
#include "survey/project/ProjectSchema.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {
namespace {

// One case: the text as typed and the address it must parse to; nullopt means the text must be
// rejected.
struct ServerCase {
    const char* text;
    std::optional<ServerAddress> expected;
};

// The cases cover a host alone (port 5201 is added), host with port, bracketed IPv6 with and
// without port, and a bare IPv6 whose colons are not read as a port. Texts with port 0 or 65536
// are rejected, as are a port with letters, an empty text, an unclosed bracket, a space and a
// semicolon.
TEST(ActiveRequest, ServerAddressesAreReadWithOrWithoutPort) {
    const ServerCase cases[] = {
        {"iperf.example", ServerAddress{"iperf.example", 5201}},
        {"10.0.0.5:5300", ServerAddress{"10.0.0.5", 5300}},
        {"[::1]:5202", ServerAddress{"::1", 5202}},
        {"[fe80::1%wlan0]", ServerAddress{"fe80::1%wlan0", 5201}},
        {"::1", ServerAddress{"::1", 5201}},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:52x", std::nullopt},
        {"", std::nullopt},
        {"[::1", std::nullopt},
        {"a b", std::nullopt},
        {"host;rm", std::nullopt},
    };
    // The streamed text names the case in the failure message, since all cases share one loop.
    for (const ServerCase& c : cases) EXPECT_EQ(parseServerAddress(c.text), c.expected) << c.text;
    // serverText goes the other way: an IPv6 host is written back in brackets so its port stays
    // separable, while an IPv4 host is not bracketed.
    EXPECT_EQ(serverText({"::1", 5202}), "[::1]:5202");
    EXPECT_EQ(serverText({"10.0.0.5", 5201}), "10.0.0.5:5201");
}

// A term reads profile:metric, then <= (stored as true, an upper bound) or >= (false, a lower
// bound), then a number. The bad texts cover missing parts, an unknown profile or metric, a strict
// <, and a missing, negative, unit-suffixed or nan number.
TEST(ActiveRequest, RequirementTermsAreReadFromTheirText) {
    EXPECT_EQ(parseRequirementTerm("voice:jitter<=30"), (RequirementTerm{"voice", ActiveMetric::Jitter, true, 30}));
    EXPECT_EQ(parseRequirementTerm("data:tcp-down>=12.5"), (RequirementTerm{"data", ActiveMetric::TcpDown, false, 12.5}));
    for (const char* bad : {"", "voice", "voice:jitter", "video:jitter<=3", "voice:speed<=3", "voice:jitter<3",
                            "voice:jitter<=", "voice:jitter<=-1", "voice:jitter<=3ms", "voice:jitter<=nan"})
        EXPECT_FALSE(parseRequirementTerm(bad)) << bad;
}

// Tests keep the order they are written in. An empty list, a trailing comma, a repeated name, an
// unknown name and a wrong-case name are each rejected.
TEST(ActiveRequest, TestListsNameEachTestOnce) {
    EXPECT_EQ(parseTestList("down,up,udp,latency"),
              (std::vector<ActiveTest>{ActiveTest::Down, ActiveTest::Up, ActiveTest::Udp, ActiveTest::Latency}));
    EXPECT_EQ(parseTestList("latency,down"), (std::vector<ActiveTest>{ActiveTest::Latency, ActiveTest::Down}));
    for (const char* bad : {"", "down,", "down,down", "tcp", "Down"}) EXPECT_FALSE(parseTestList(bad)) << bad;
    // Every test and every metric round-trips through its name.
    for (ActiveTest t : kAllActiveTests) EXPECT_EQ(activeTestNamed(activeTestName(t)), t);
    for (ActiveMetric m : kAllActiveMetrics) EXPECT_EQ(activeMetricNamed(activeMetricName(m)), m);
}

// Parts of real iperf3 3.12 client reports.
constexpr const char* kTcpReport = R"({"start":{"connected":[{"socket":5}]},"intervals":[{"sum":{"bits_per_second":1}}],
"end":{"streams":[],"sum_sent":{"bits_per_second":2.5e10,"retransmits":0},
"sum_received":{"start":0,"seconds":1.0,"bytes":3,"bits_per_second":24873123456.5,"sender":true}}})";
// Besides the UDP figures, this report is also fed to a TCP test in the failure cases below, where
// it must be refused.
constexpr const char* kUdpReport = R"({"end":{"sum":{"start":0,"end":1.000338,"bits_per_second":5242361.00626038,
"jitter_ms":0.2811797187319127,"lost_packets":0,"packets":20,"lost_percent":1.5,"sender":true}}})";

// TCP throughput comes from sum_received: 24873123456.5 bit/s gives 24873.123 Mbit/s, not
// sum_sent's 2.5e10 nor the interval's 1. For UDP, 5242361 bit/s gives 5.242 Mbit/s, jitter
// 0.28118 ms rounds to 0.2812, and loss is lost_percent's 1.5 rather than lost_packets' 0 of 20.
TEST(IperfReport, FiguresComeFromTheReceiversSide) {
    const TestOutcome tcp = iperfOutcome(ActiveTest::Down, kTcpReport);
    ASSERT_TRUE(std::holds_alternative<Throughput>(tcp));
    EXPECT_NEAR(std::get<Throughput>(tcp).mbps, 24873.123, 0.001);
    const TestOutcome udp = iperfOutcome(ActiveTest::Udp, kUdpReport);
    ASSERT_TRUE(std::holds_alternative<UdpQuality>(udp));
    EXPECT_NEAR(std::get<UdpQuality>(udp).jitterMs, 0.2812, 1e-4);
    EXPECT_DOUBLE_EQ(std::get<UdpQuality>(udp).lossPercent, 1.5);
    EXPECT_NEAR(std::get<UdpQuality>(udp).mbps, 5.242, 1e-3);
}

// Each text must give a TestFailure with a reason, never a zero figure: an iperf error field, a
// report of the wrong kind, a rate given as text, a cut-off document, an empty text, deeply nested
// brackets and a rate that overflows a double.
TEST(IperfReport, ErrorsAndDamagedReportsAreFailuresNotZeros) {
    const char* cases[] = {
        R"({"start":{},"error":"the server is busy running a test. try again later"})",
        kUdpReport,  // a UDP report for a TCP test
        R"({"end":{"sum_received":{"bits_per_second":"fast"}}})",
        R"({"end":{"sum_received":{"bits_per_second":)",
        "",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
        R"({"end":{"sum_received":{"bits_per_second":1e999}}})",
    };
    for (const char* json : cases) {
        const TestOutcome o = iperfOutcome(ActiveTest::Up, json);
        ASSERT_TRUE(std::holds_alternative<TestFailure>(o)) << json;
        EXPECT_FALSE(std::get<TestFailure>(o).reason.empty());
    }
    // The error field's own words become the reason.
    EXPECT_EQ(std::get<TestFailure>(iperfOutcome(ActiveTest::Up, cases[0])).reason,
              "the server is busy running a test. try again later");
    // The JSON helpers follow a key path through nested objects, stepping over arrays and escaped
    // quotes: c.e is -3.5e1, that is -35, and c.d unescapes to x"y.
    EXPECT_EQ(jsonNumber(R"({"a":[1,{"b":2}],"c":{"d":"x\"y","e":-3.5e1}})", {"c", "e"}), -35);
    EXPECT_EQ(jsonText(R"({"a":[1,{"b":2}],"c":{"d":"x\"y"}})", {"c", "d"}), "x\"y");
}

// The times 20 down to 1 arrive unsorted. With an even count the median averages the two middle
// values, 10 and 11, giving 10.5. The nearest-rank 95th percentile is rank ceil(0.95 × 20) = 19,
// whose value is 19.
TEST(RoundTrips, MedianAndNearestRankPercentile) {
    std::vector<double> times;
    for (int i = 20; i >= 1; --i) times.push_back(i);
    const RoundTrip r = summariseRoundTrips(times, RttMethod::IcmpEcho);
    EXPECT_DOUBLE_EQ(r.medianMs, 10.5);
    EXPECT_DOUBLE_EQ(r.p95Ms, 19);
    EXPECT_EQ(r.probes, 20);
    EXPECT_EQ(r.method, RttMethod::IcmpEcho);
    // A single sample is both median and percentile; an empty list gives 0 probes.
    const RoundTrip one = summariseRoundTrips({4.0}, RttMethod::TcpConnect);
    EXPECT_DOUBLE_EQ(one.medianMs, 4);
    EXPECT_DOUBLE_EQ(one.p95Ms, 4);
    EXPECT_EQ(summariseRoundTrips({}, RttMethod::TcpConnect).probes, 0);
}

// Throughput is shown with one decimal, so 941.26 becomes 941.3. A failure shows its reason after
// the test's name and has no metric value.
TEST(ActiveResults, TextsSayTheFigureOrWhyItFailed) {
    ActiveResult r{ActiveTest::Up, "h:5201", Throughput{941.26}, {}};
    EXPECT_EQ(resultText(r), "TCP上り 941.3 Mbit/s");
    r.outcome = TestFailure{"unable to connect to server"};
    EXPECT_EQ(resultText(r), "TCP上り 測定失敗: unable to connect to server");
    EXPECT_EQ(metricValue(r, ActiveMetric::TcpUp), std::nullopt);
    // The latency metric is the median, 0.25; asking a latency result for jitter gives nullopt.
    r = {ActiveTest::Latency, "h:5201", RoundTrip{0.25, 1.5, RttMethod::TcpConnect, 20}, {}};
    EXPECT_EQ(resultText(r), "遅延 中央値 0.25 ms、95% 1.5 ms (TCP接続)");
    EXPECT_EQ(metricValue(r, ActiveMetric::Latency), 0.25);
    EXPECT_EQ(metricValue(r, ActiveMetric::Jitter), std::nullopt);
}

// linkOf parses the BSSID text into a MacAddress and takes txRate, 780, as the link's rate; a
// default ConnInfo gives a default snapshot.
TEST(ActiveResults, TheLinkComesFromTheConnectionQuery) {
    ConnInfo c;
    c.connected = true;
    c.bssid = "02:00:00:00:01:00";
    c.rssi = -51;
    c.rxRate = 866.7;
    c.txRate = 780;
    const LinkSnapshot link = linkOf(c);
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(link.bssid, MacAddress::parse("02:00:00:00:01:00"));
    EXPECT_EQ(link.rssiDbm, -51);
    EXPECT_DOUBLE_EQ(link.txRateMbps, 780);
    EXPECT_EQ(linkOf(ConnInfo{}), LinkSnapshot{});
}

// Each test gets its own project file in a fresh temporary folder that is removed afterwards.
class ActiveStore : public ::testing::Test {
protected:
    std::string path() const { return (folder_ / "office.nimsurvey").string(); }
    TempFolder folder_;
};

// One result of each outcome kind. The latency result carries an empty link, so storing an empty
// link is checked too.
std::vector<ActiveResult> everyKindOfResult() {
    LinkSnapshot link{true, MacAddress::parse("02:00:00:00:01:00"), -55, 866.7, 780};
    return {
        {ActiveTest::Down, "srv:5201", Throughput{412.5}, link},
        {ActiveTest::Up, "srv:5201", TestFailure{"the server is busy running a test. try again later"}, link},
        {ActiveTest::Udp, "srv:5201", UdpQuality{5.0, 2.25, 0.5}, link},
        {ActiveTest::Latency, "srv:5201", RoundTrip{3.5, 9.25, RttMethod::IcmpEcho, 19}, LinkSnapshot{}},
    };
}

TEST_F(ActiveStore, ResultsAndFailuresComeBackAsRecordedAndGoWithTheirPoint) {
    SurveyPoint p;
    {
        auto created = ProjectStore::create(path());
        ASSERT_TRUE(created.store) << created.error;
        Floor f;
        f.name = "1F";
        ASSERT_TRUE(created.store->addFloor(f).ok());
        p.floorId = f.id;
        p.at = {3, 4};
        ASSERT_TRUE(created.store->recordPoint(p, {}).ok());
        ASSERT_TRUE(created.store->recordActive(p.id, everyKindOfResult()).ok());
        // A test run again replaces its result.
        ASSERT_TRUE(created.store->recordActive(p.id, {{ActiveTest::Down, "srv:5201", Throughput{500}, {}}}).ok());
        RequirementTerm term{"voice", ActiveMetric::Jitter, true, 20};
        ASSERT_TRUE(created.store->setRequirementTerm(term).ok());
    }
    // The created store went out of scope above, so the project is read back from the file.
    auto opened = ProjectStore::open(path());
    ASSERT_TRUE(opened.store) << opened.error;
    const SurveyPoint* back = opened.store->project().pointById(p.id);
    ASSERT_TRUE(back);
    std::vector<ActiveResult> expected = everyKindOfResult();
    expected[0] = {ActiveTest::Down, "srv:5201", Throughput{500}, {}};
    EXPECT_EQ(back->active, expected);
    const auto& terms = opened.store->project().requirementTerms;
    EXPECT_NE(std::find(terms.begin(), terms.end(), RequirementTerm{"voice", ActiveMetric::Jitter, true, 20}),
              terms.end());
    // This data term was never set in this test, yet it must be present in the stored file.
    EXPECT_NE(std::find(terms.begin(), terms.end(), RequirementTerm{"data", ActiveMetric::TcpDown, false, 20}),
              terms.end());

    // A deleted point takes its results along, and its undo brings them back.
    const SurveyPoint kept = *back;
    ASSERT_TRUE(opened.store->deletePoint(p.id).ok());
    ASSERT_TRUE(opened.store->restorePoint(kept).ok());
    // The store is closed before the file is opened again, so the check reads what was written.
    opened.store.reset();
    opened = ProjectStore::open(path());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->project().pointById(p.id)->active, expected);
}

// A file is built by hand as the first schema version. The project application id is set, only the
// first schema step is applied, and one floor and one point are inserted with raw SQL.
TEST_F(ActiveStore, AFileOfTheFirstVersionIsUpgradedWithItsPointsKept) {
    {
        std::string error;
        auto db = Database::open(path(), Database::Mode::Create, error);
        ASSERT_TRUE(db) << error;
        const std::string appId = "PRAGMA application_id = " + std::to_string(kProjectApplicationId);
        ASSERT_TRUE(db->exec(appId.c_str()).ok());
        ASSERT_TRUE(migrate(*db, 0, schemaSteps().first(1)).ok());
        ASSERT_TRUE(db->exec("INSERT INTO floor VALUES (1, '1F', 0, '', x'', 0, 0, 0, 0);"
                             "INSERT INTO point VALUES (1, 1, 2.5, 3.5, 1760000000000, 1)")
                        .ok());
    }
    // Opening upgrades the file: the point is kept with no active results, and four requirement
    // terms are present.
    auto opened = ProjectStore::open(path());
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_EQ(opened.store->project().points.size(), 1u);
    EXPECT_TRUE(opened.store->project().points[0].active.empty());
    EXPECT_EQ(opened.store->project().requirementTerms.size(), 4u);
    // Recording into the upgraded file shows that its new tables accept results.
    ASSERT_TRUE(opened.store->recordActive(1, {{ActiveTest::Latency, "s:1", TestFailure{"x"}, {}}}).ok());
    opened.store.reset();
    std::string error;
    auto db = Database::open(path(), Database::Mode::ReadOnly, error);
    ASSERT_TRUE(db) << error;
    // A read-only look at the file confirms user_version is now the current schema and the failure
    // reason sits in active_result's failure column.
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), currentSchemaVersion());
    EXPECT_EQ(db->queryInt("SELECT COUNT(*) FROM active_result WHERE failure = 'x'"), 1);
}

}  // namespace
}  // namespace nimbrela::survey

namespace nimbrela::survey {
namespace {

// A project of floor "1F" (id 1, `widthM` × `heightM`, 0 when unknown) with
// points 1, 2 … at (x, y), each with its tests.
Project floorWithTests(double widthM, double heightM, double y,
                       std::vector<std::pair<double, std::vector<ActiveResult>>> points) {
    // Points get ids 1, 2, … in the order given, all on floor 1 at the same y.
    Project p;
    Floor f;
    f.id = 1;
    f.name = "1F";
    f.widthM = widthM;
    f.heightM = heightM;
    p.floors.push_back(f);
    for (auto& [x, active] : points) {
        SurveyPoint pt;
        pt.id = static_cast<int64_t>(p.points.size()) + 1;
        pt.floorId = 1;
        pt.at = {x, y};
        pt.active = std::move(active);
        p.points.push_back(pt);
    }
    return p;
}

// A floor of 20 × 10 m with three points: two measured, one whose tests failed.
Project projectWithTests() {
    const TestFailure closed{"control socket has closed unexpectedly"};
    Project p = floorWithTests(
        20, 10, 5,
        {{4, {{ActiveTest::Down, "s:1", Throughput{300}, {}}, {ActiveTest::Udp, "s:1", UdpQuality{5, 4, 0}, {}}}},
         {10, {{ActiveTest::Down, "s:1", closed, {}}, {ActiveTest::Udp, "s:1", closed, {}}}},
         {16, {{ActiveTest::Down, "s:1", Throughput{10}, {}}, {ActiveTest::Udp, "s:1", UdpQuality{5, 45, 3}, {}}}}});
    // Voice jitter at most 30 ms, and data TCP down at least 20 Mbit/s.
    p.requirementTerms = {{"voice", ActiveMetric::Jitter, true, 30}, {"data", ActiveMetric::TcpDown, false, 20}};
    return p;
}

TEST(ActiveMaps, FailedPointsAreLeftOutNotDrawnAsZero) {
    const Project p = projectWithTests();
    MapRequest request;
    request.floorId = 1;
    request.cellM = 0.5;
    // Each active map kind round-trips through its name and through its metric.
    for (MapKind kind : kActiveMapKinds) {
        EXPECT_EQ(mapKindNamed(mapKindName(kind)), kind);
        EXPECT_EQ(mapKindOf(*activeMetricOf(kind)), kind);
    }
    request.options.kind = MapKind::TcpDown;
    const SurveyMap down = buildMap(p, request);
    // Only points 1 and 3 carry a TCP-down value; point 2 failed and is left out.
    ASSERT_EQ(down.points.values.size(), 2u);
    EXPECT_EQ(down.points.values[0].pointId, 1);
    EXPECT_EQ(down.points.values[1].pointId, 3);
    // Every known cell lies between the measured values: no zero from the failed point.
    size_t known = 0;
    for (size_t cell = 0; cell < down.grid.values.size(); ++cell) {
        if (!down.grid.known(cell)) continue;
        ++known;
        EXPECT_GE(down.grid.values[cell], 10 - 1e-3);
        EXPECT_LE(down.grid.values[cell], 300 + 1e-3);
    }
    EXPECT_GT(known, 0u);
    // No point ran the latency test, so that map has no points at all.
    request.options.kind = MapKind::Latency;
    EXPECT_TRUE(buildMap(p, request).points.values.empty());

    // Point 2 is listed once, with both of its failures.
    const auto failed = failedPoints(p, 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].pointId, 2);
    EXPECT_EQ(failed[0].failures.size(), 2u);
    // The default TCP-down scale reaches above 100, and the latency scale treats low values as
    // good.
    EXPECT_GT(defaultScale(MapKind::TcpDown).high, 100);
    EXPECT_TRUE(defaultScale(MapKind::Latency).lowIsGood);
}

// One profile per built-in profile, each gaining the project term of its name: the voice jitter
// term lands in profile 0 as an upper bound, the data TCP-down term in profile 1.
TEST(ActiveMaps, RequirementProfilesGainTheProjectsTermsWhereTestsWereRun) {
    Project p = projectWithTests();
    const auto profiles = projectProfiles(p);
    ASSERT_EQ(profiles.size(), builtInProfiles().size());
    EXPECT_EQ(profiles[0].conditions.size(), builtInProfiles()[0].conditions.size() + 1);
    EXPECT_EQ(profiles[0].conditions.back().kind, MapKind::Jitter);
    EXPECT_TRUE(profiles[0].conditions.back().atMost);
    EXPECT_EQ(profiles[1].conditions.back().kind, MapKind::TcpDown);

    // Only the throughput term: the point at 300 Mbit/s passes, the one at 10 fails.
    const RequirementProfile data{"data", {{MapKind::TcpDown, false, 20}}};
    MapRequest base;
    base.floorId = 1;
    base.cellM = 0.5;
    // With 0.5 m cells between the points at 300 and 10 Mbit/s, some known cells reach 20 and some
    // do not.
    const RequirementResult r = requirementMap(p, data, base);
    ASSERT_GT(r.knownCells, 0u);
    EXPECT_GT(r.passingCells, 0u);
    EXPECT_LT(r.passingCells, r.knownCells);

    // A floor without tests: the term is left out, not failed everywhere.
    for (SurveyPoint& pt : p.points) pt.active.clear();
    EXPECT_EQ(requirementMap(p, data, base).knownCells, 0u);
}

}  // namespace
}  // namespace nimbrela::survey

namespace nimbrela::survey {
namespace {

TEST(ActiveReport, TheFloorSummarySaysEachFigureAndListsTheFailedPoints) {
    // The floor's size is unknown (0 × 0) and all points lie at y = 2. Points 1 to 4 ran TCP down,
    // point 3 failing; point 5 ran nothing.
    const Project p = floorWithTests(
        0, 0, 2,
        {{1,
          {{ActiveTest::Down, "s:5201", Throughput{300}, {}},
           {ActiveTest::Latency, "s:5201", RoundTrip{2, 4, RttMethod::TcpConnect, 20}, {}}}},
         {3, {{ActiveTest::Down, "s:5201", Throughput{10}, {}}}},
         {5, {{ActiveTest::Down, "s:5201", TestFailure{"control socket has closed unexpectedly"}, {}}}},
         {7, {{ActiveTest::Down, "s:5201", Throughput{20}, {}}}},
         {9, {}}});
    // Throughput counts the four points that ran it, one of them failed. TCP down takes 300, 10
    // and 20, giving a median of 20, a minimum of 10 and a maximum of 300. Latency comes from
    // point 1 alone, and its method is named.
    EXPECT_EQ(activeSummaryLines(p, 1),
              (std::vector<std::string>{"スループット: 測定点 4、失敗した点 1 (サーバ s:5201)",
                                        "TCP下り: 中央値 20 Mbit/s、最小 10、最大 300 (3 点)",
                                        "遅延: 中央値 2 ms、最小 2、最大 2 (1 点)、TCP接続の時間"}));
    // The point at x = 5 is the third given, so its id is 3.
    EXPECT_EQ(failedPointLines(p, 1),
              (std::vector<std::string>{"点 3 (5, 2 m): TCP下り 測定失敗: control socket has closed unexpectedly"}));
    // Floor 2 does not exist in this project, so it has no summary lines.
    EXPECT_TRUE(activeSummaryLines(p, 2).empty());
}

}  // namespace
}  // namespace nimbrela::survey
