// Continuous recording outdoors: how a fix is judged, the track that places
// scans by time, and the walk that follows the source's reports.

#include <gtest/gtest.h>

#include "gps/FixQuality.h"
#include "gps/GpsdSource.h"
#include "survey/outdoor/AreaGeometry.h"
#include "survey/outdoor/FixTrack.h"
#include "survey/outdoor/GpsWalk.h"

namespace nimbrela::survey {
namespace {

using std::chrono::milliseconds;

// Every time in these tests is an offset in milliseconds from one fixed instant, so at(500) is
// exactly 500 ms after at(0) and cases can be written as small numbers.
gps::GpsTime at(int64_t ms) { return gps::GpsTime(milliseconds(1'700'000'000'000 + ms)); }

// Builds a fix eastM metres east of a fixed origin and on its east–west line, with receivedAt and
// time both at(ms). The 5 m default error sits well inside the 25 m limit the tests use, and
// nullopt means the fix carries no error estimate.
gps::Fix fixAt(int64_t ms, double eastM, std::optional<double> errorM = 5.0,
               gps::FixMode mode = gps::FixMode::ThreeD) {
    // Built once and shared by every call; eastOf projects back with the same origin, so a fix
    // made at eastM reads back as eastM.
    static const gps::LocalProjection plane({35.68, 139.76});
    gps::Fix f;
    f.mode = mode;
    f.at = plane.toGeo({eastM, 0});
    f.horizontalErrorM = errorM;
    f.receivedAt = at(ms);
    f.time = at(ms);
    return f;
}

// Turns a geographic point back into metres east of the shared origin, so positions compare
// against plain numbers within 1e-6.
double eastOf(gps::GeoPoint p) { return gps::LocalProjection({35.68, 139.76}).toLocal(p).eastM; }

TEST(FixQuality, JudgesEachFix) {
    struct Case {
        const char* name;
        gps::Fix fix;
        gps::FixState state;
    };
    const Case cases[] = {
        {"3D", fixAt(0, 0, 5.0), gps::FixState::Good},
        {"2D", fixAt(0, 0, 5.0, gps::FixMode::TwoD), gps::FixState::Good},
        {"no error estimate", fixAt(0, 0, std::nullopt), gps::FixState::Good},
        {"at the limit", fixAt(0, 0, 25.0), gps::FixState::Good},
        {"above the limit", fixAt(0, 0, 25.1), gps::FixState::TooCoarse},
        {"no fix", fixAt(0, 0, 5.0, gps::FixMode::None), gps::FixState::NoFix},
    };
    // With a limit of 25 m the limit itself still counts as good (25.0 Good, 25.1 TooCoarse). A 2D
    // fix is good, a fix with no error estimate is not held back, and mode None is NoFix whatever
    // its error.
    for (const Case& c : cases) EXPECT_EQ(gps::classify(c.fix, 25.0), c.state) << c.name;
    // The text for a coarse fix quotes that fix's own error with one decimal, so 40 m must appear
    // as "40.0".
    EXPECT_NE(gps::fixStateText(gps::FixState::TooCoarse, fixAt(0, 0, 40.0), 25).find("40.0"), std::string::npos);
}

TEST(GpsdAddress, ReadsEveryForm) {
    struct Case {
        const char* text;
        std::optional<std::pair<const char*, const char*>> address;
    };
    // An omitted port becomes 2947, an empty host becomes localhost, and brackets around an IPv6
    // host are stripped. Port 0, a port above 65535, trailing non-digits and an unclosed bracket
    // are all refused.
    const Case cases[] = {
        {"localhost:2947", {{"localhost", "2947"}}}, {"10.0.0.5", {{"10.0.0.5", "2947"}}},
        {":3000", {{"localhost", "3000"}}},          {"[::1]:2948", {{"::1", "2948"}}},
        {"host:0", std::nullopt},                    {"host:70000", std::nullopt},
        {"host:12x", std::nullopt},                  {"[::1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto a = gps::parseGpsdAddress(c.text);
        // ASSERT rather than EXPECT, so a mismatch stops before the optional is dereferenced.
        ASSERT_EQ(a.has_value(), c.address.has_value()) << c.text;
        if (!a) continue;
        EXPECT_EQ(a->host, c.address->first) << c.text;
        EXPECT_EQ(a->port, c.address->second) << c.text;
    }
}

TEST(FixTrack, PlacesOnlyBetweenTwoGoodFixes) {
    // A 25 m accuracy limit and 3000 ms as the longest silence between two fixes that a position
    // may still be interpolated across.
    FixTrack track(25.0, milliseconds(3000));
    track.add(fixAt(0, 0));
    track.add(fixAt(1000, 10));
    track.add(fixAt(2000, 20));
    track.add(fixAt(3000, 30, 60.0));  // too coarse
    track.add(fixAt(4000, 40));
    track.add(fixAt(5000, 0, 5.0, gps::FixMode::None));
    track.add(fixAt(6000, 60));
    // A break between 6000 and 7000 cuts that interval even though both fixes around it are good.
    track.breakAt(at(6500));  // gpsd went away
    track.add(fixAt(7000, 70));
    track.add(fixAt(12000, 120));  // after a long silence

    struct Case {
        int64_t ms;
        std::optional<double> eastM;
    };
    // Positions are interpolated linearly only between two neighbouring good fixes: 250 ms lies a
    // quarter of the way from 0 m to 10 m, giving 2.5. 2500 and 3500 fall next to the coarse fix,
    // and 4500 and 5500 next to the NoFix one. 6200 and 6800 lie across the break, and 9000 across
    // a 5000 ms silence. -1 and 12001 lie outside the track.
    const Case cases[] = {
        {-1, std::nullopt}, {0, 0.0},           {250, 2.5},         {1500, 15.0},       {2000, 20.0},
        {2500, std::nullopt}, {3500, std::nullopt}, {4500, std::nullopt}, {5500, std::nullopt}, {6200, std::nullopt},
        {6800, std::nullopt}, {7000, 70.0},     {9000, std::nullopt}, {12000, 120.0},   {12001, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto p = track.positionAt(at(c.ms));
        ASSERT_EQ(p.has_value(), c.eastM.has_value()) << c.ms;
        if (p) EXPECT_NEAR(eastOf(*p), *c.eastM, 1e-6) << c.ms;
    }
    // reaches is true up to and including the last good fix and false one millisecond after it.
    EXPECT_TRUE(track.reaches(at(12000)));
    EXPECT_FALSE(track.reaches(at(12001)));
}

TEST(GpsWalk, PlacesScansOnceTheTrackPassesThemAndSaysEveryChange) {
    // The area's origin lands on plan point (500, 500), and east adds to x. So the scan at 500 ms,
    // halfway between 0 m and 10 m, is placed at x 505.
    const OutdoorArea area{1, {35.68, 139.76}, {500, 500}, 0};
    GpsWalk walk(area, 25.0);
    // Wraps a kind and a fix into a report from "gpsd", stamped with the fix's receivedAt. Without
    // a fix, the fix and the stamp are default values.
    const auto report = [&](gps::PositionReport::Kind kind, const gps::Fix& fix = {}) {
        return walk.report({kind, fix, "gpsd", fix.receivedAt});
    };
    // report returns text only when the fix state changes. Connected moves to NoFix and the first
    // good fix moves to Good, but a second good fix returns nothing.
    EXPECT_TRUE(report(gps::PositionReport::Kind::Connected).has_value());
    EXPECT_EQ(walk.state(), gps::FixState::NoFix);
    EXPECT_TRUE(report(gps::PositionReport::Kind::Fix, fixAt(0, 0)).has_value());
    EXPECT_EQ(walk.state(), gps::FixState::Good);
    EXPECT_FALSE(report(gps::PositionReport::Kind::Fix, fixAt(1000, 10)).has_value());  // no change, nothing said

    walk.addScan(at(500), {});
    // This scan lies after the last fix, at 1000 ms. take hands out only decided scans, so this
    // one stays pending.
    walk.addScan(at(1500), {});  // the track does not reach it yet
    GpsWalk::Decided d = walk.take();
    ASSERT_EQ(d.placed.size(), 1u);
    EXPECT_NEAR(d.placed[0].at.xM, 505, 1e-6);
    EXPECT_NEAR(d.placed[0].at.yM, 500, 1e-6);
    EXPECT_EQ(d.placed[0].time, at(500));

    // The fix turns too coarse: the scan in between is not placed.
    const auto said = report(gps::PositionReport::Kind::Fix, fixAt(2000, 20, 80.0));
    ASSERT_TRUE(said.has_value());
    EXPECT_NE(said->find("80.0"), std::string::npos);
    // The pending 1500 ms scan now falls in the interval that ends at the coarse fix, so it is
    // counted as dropped instead of placed.
    d = walk.take();
    EXPECT_TRUE(d.placed.empty());
    EXPECT_EQ(d.dropped, 1u);

    // gpsd goes away and comes back: nothing is placed across the gap.
    report(gps::PositionReport::Kind::Fix, fixAt(3000, 30));
    walk.addScan(at(3200), {});
    EXPECT_TRUE(walk.report({gps::PositionReport::Kind::Lost, {}, "gone", at(3400)}).has_value());
    EXPECT_EQ(walk.state(), gps::FixState::NoSource);
    walk.addScan(at(4000), {});
    report(gps::PositionReport::Kind::Connected);
    report(gps::PositionReport::Kind::Fix, fixAt(4500, 45));
    report(gps::PositionReport::Kind::Fix, fixAt(5500, 55));
    walk.addScan(at(5000), {});
    walk.addScan(at(6000), {});  // after the last fix: decided only at the end
    // The 5000 ms scan lies halfway between the 45 m and 55 m fixes, so it is placed at 50 m (x
    // 550). The scans at 3200 and 4000 lie across the loss and are the 2 dropped.
    d = walk.take();
    ASSERT_EQ(d.placed.size(), 1u);
    EXPECT_NEAR(d.placed[0].at.xM, 550, 1e-6);
    EXPECT_EQ(d.dropped, 2u);
    // take(true) decides the remaining scans too; the 6000 ms scan has no later fix, so it is
    // dropped.
    d = walk.take(true);
    EXPECT_TRUE(d.placed.empty());
    EXPECT_EQ(d.dropped, 1u);
    // All six Fix reports are kept, the coarse one included; takeFixes drains them, so a second
    // call is empty.
    EXPECT_EQ(walk.takeFixes().size(), 6u);
    EXPECT_TRUE(walk.takeFixes().empty());
}

}  // namespace
}  // namespace nimbrela::survey
