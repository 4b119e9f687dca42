// Outdoor areas in the project file (and a file of the first version
// upgraded to hold them), and the exports with coordinates: text escaped for
// each format, longitude before latitude, BSSIDs redacted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "survey/export/GeoExport.h"
#include "survey/export/Redaction.h"
#include "common/TextEscapes.h"
#include "survey/outdoor/AreaGeometry.h"
#include "survey/project/ProjectSchema.h"
#include "survey/project/ProjectStore.h"
#include "support/TempFolder.h"

namespace nimbrela::survey {
namespace {

// The geographic origin shared by every outdoor area in these tests.
const gps::GeoPoint kOrigin{35.6812, 139.7671};

gps::Fix goodFix(int64_t ms, gps::GeoPoint p) {
    gps::Fix f;
    f.mode = gps::FixMode::ThreeD;
    f.at = p;
    f.altitudeM = 40.5;
    f.horizontalErrorM = 4.2;
    f.speedMps = 1.4;
    f.time = gps::GpsTime(std::chrono::milliseconds(1'714'525'200'000 + ms));
    f.receivedAt = f.time;
    return f;
}

// An outdoor area of 100 × 100 m with the origin in its middle.
int64_t addArea(ProjectStore& store, const std::string& name) {
    // The area is registered under the id held in `floor` once addFloor has run, and that id is
    // returned; EXPECT rather than ASSERT because this function returns a value.
    Floor floor;
    floor.name = name;
    floor.widthM = 100;
    floor.heightM = 100;
    EXPECT_TRUE(store.addFloor(floor).ok());
    // Origin at plan (50, 50), the middle of the 100 × 100 m floor, with no rotation.
    EXPECT_TRUE(store.setOutdoorArea({floor.id, kOrigin, {50, 50}, 0}).ok());
    return floor.id;
}

// Every heard BSS is on 5 GHz channel 36, 80 MHz, 11ax; only BSSID, SSID, RSSI and security vary.
HeardBss heard(const char* bssid, std::string ssid, int32_t rssi, std::string security = "WPA2-Personal") {
    HeardBss h;
    h.bss.bssid = *MacAddress::parse(bssid);
    h.bss.ssid = std::move(ssid);
    h.bss.band = Band::Ghz5;
    h.bss.ch = 36;
    h.bss.widthMhz = 80;
    h.bss.security = std::move(security);
    h.bss.phy = "11ax";
    h.rssiDbm = rssi;
    return h;
}

TEST(OutdoorProject, AFirstVersionFileIsUpgradedAndKeepsItsFloors) {
    TempFolder folder;
    const std::string path = (folder / "old.nimsurvey").string();
    {
        std::string error;
        auto db = Database::open(path, Database::Mode::Create, error);
        ASSERT_TRUE(db) << error;
        const std::string appId = "PRAGMA application_id = " + std::to_string(kProjectApplicationId);
        ASSERT_TRUE(db->exec(appId.c_str()).ok());
        ASSERT_TRUE(migrate(*db, 0, schemaSteps().first(1)).ok());
        ASSERT_TRUE(db->exec("INSERT INTO floor (name, plan_kind, plan_format, plan_bytes, plan_page, metres_per_px, "
                             "width_m, height_m) VALUES ('1F', 0, '', x'', 0, 0, 40, 25)")
                        .ok());
        ASSERT_EQ(db->queryInt("PRAGMA user_version"), 1);
    }
    {
        // Opening the old file must upgrade it; it then accepts an area and two fixes, one good
        // and one default-constructed.
        OpenResult opened = ProjectStore::open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_EQ(opened.store->project().floors.size(), 1u);
        EXPECT_TRUE(opened.store->project().outdoorAreas.empty());
        const int64_t id = addArea(*opened.store, "campus");
        ASSERT_TRUE(opened.store->recordFixes(id, {goodFix(0, kOrigin), gps::Fix{}}).ok());
    }
    std::string error;
    // Read-only reopening shows the upgrade reached the current schema version.
    auto db = Database::open(path, Database::Mode::ReadOnly, error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), currentSchemaVersion());

    const OpenResult again = ProjectStore::open(path);
    ASSERT_TRUE(again.store) << again.error;
    const Project& p = again.store->project();
    ASSERT_EQ(p.outdoorAreas.size(), 1u);
    EXPECT_EQ(p.outdoorAreas[0].origin, kOrigin);
    EXPECT_EQ(p.outdoorAreas[0].originOnPlan, (PlanPoint{50, 50}));
    ASSERT_EQ(p.track.size(), 2u);
    EXPECT_EQ(p.track[0].fix, goodFix(0, kOrigin));
    // The empty fix comes back with no mode and no altitude.
    EXPECT_EQ(p.track[1].fix.mode, gps::FixMode::None);
    EXPECT_FALSE(p.track[1].fix.altitudeM.has_value());
}

TEST(OutdoorProject, RefusesPlacesOffTheEarth) {
    // An in-memory store.
    auto store = std::move(ProjectStore::create(":memory:").store);
    const int64_t id = addArea(*store, "campus");
    // Rejected in turn: latitude 91, an area on a floor id that was never added, longitude 181,
    // and fixes for that unknown floor; none of the fixes are stored.
    EXPECT_FALSE(store->setOutdoorArea({id, {91, 0}, {50, 50}, 0}).ok());
    EXPECT_FALSE(store->setOutdoorArea({id + 1, kOrigin, {50, 50}, 0}).ok());
    EXPECT_FALSE(store->recordFixes(id, {goodFix(0, {0, 181})}).ok());
    EXPECT_FALSE(store->recordFixes(id + 1, {goodFix(0, kOrigin)}).ok());
    EXPECT_EQ(store->project().track.size(), 0u);
}

class OutdoorExport : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::move(ProjectStore::create(":memory:").store);
        // The area name holds <, & and > so each format's escaping of names is exercised.
        id_ = addArea(*store_, "campus <A&B>");
        const OutdoorArea area = *store_->project().outdoorArea(id_);
        std::vector<gps::Fix> fixes;
        for (int i = 0; i < 3; ++i) {
            // Three points at plan (40, 50), (50, 45) and (60, 40), one second apart; each hears
            // two BSSs, the second with SSID "=cmd" and empty security.
            const PlanPoint place{40.0 + 10 * i, 50.0 - 5 * i};
            fixes.push_back(goodFix(i * 1000, geoPointOf(area, place)));
            SurveyPoint p;
            p.floorId = id_;
            p.at = place;
            p.time = SurveyTime(std::chrono::milliseconds(1'714'525'200'000 + i * 1000));
            ASSERT_TRUE(store_->recordPoint(p, {heard("02:00:00:00:00:01", "Cafe, \"Free\" <wifi>", -50 - i),
                                                 heard("02:00:00:00:00:02", "=cmd", -70, "")})
                            .ok());
        }
        ASSERT_TRUE(store_->recordFixes(id_, fixes).ok());
    }
    std::string exported(const std::string& format, ExportOptions options = {}) {
        // EXPECT rather than ASSERT so the error is reported while the text is still returned for
        // the checks that follow.
        const ExportResult r = exportGeo(store_->project(), format, options, "");
        EXPECT_TRUE(r.status.ok()) << r.status.error;
        return r.text;
    }
    std::unique_ptr<ProjectStore> store_;
    int64_t id_ = 0;
};

TEST_F(OutdoorExport, GeoJsonPutsLongitudeFirstAndEscapesText) {
    const std::string json = exported("geojson");
    // Coordinates of the first point, longitude before latitude.
    const gps::GeoPoint first = geoPointOf(*store_->project().outdoorArea(id_), {40, 50});
    EXPECT_NE(json.find("\"coordinates\":[" + degreesText(first.lonDeg) + "," + degreesText(first.latDeg) + "]"),
              std::string::npos);
    EXPECT_NE(json.find(R"("ssid":"Cafe, \"Free\" <wifi>")"), std::string::npos);
    EXPECT_NE(json.find(R"("area":"campus <A&B>")"), std::string::npos);
    // Balanced braces, a rough check that escaped quotes did not break the JSON structure.
    EXPECT_EQ(std::count(json.begin(), json.end(), '{') , std::count(json.begin(), json.end(), '}'));
}

TEST_F(OutdoorExport, KmlEscapesTextAndCarriesTheTrack) {
    const std::string kml = exported("kml");
    EXPECT_NE(kml.find("<name>Cafe, &quot;Free&quot; &lt;wifi&gt;</name>"), std::string::npos);
    // The escaped area name is followed directly by the LineString of the track.
    EXPECT_NE(kml.find("<name>campus &lt;A&amp;B&gt;</name><LineString>"), std::string::npos);
    EXPECT_NE(kml.find("<Data name=\"channel\"><value>36</value></Data>"), std::string::npos);
    // No unescaped SSID text reaches the KML.
    EXPECT_EQ(kml.find("<wifi>"), std::string::npos);
}

TEST_F(OutdoorExport, WigleHasItsHeaderLinesAndOneRowPerSighting) {
    const std::string csv = exported("wigle");
    // rfind at position 0 checks that the text starts with the header.
    EXPECT_EQ(csv.rfind("WigleWifi-1.4,appRelease=", 0), 0u);
    EXPECT_NE(csv.find("\r\nMAC,SSID,AuthMode,FirstSeen,Channel,RSSI,CurrentLatitude,CurrentLongitude,AltitudeMeters,"
                       "AccuracyMeters,Type\r\n"),
              std::string::npos);
    // CSV quoting wraps the SSID in quotes and doubles the quotes inside it; the first-seen time
    // is the point's time as text.
    EXPECT_NE(csv.find("02:00:00:00:00:01,\"Cafe, \"\"Free\"\" <wifi>\",[WPA2-Personal][ESS],2024-05-01 01:00:00,36,-50,"),
              std::string::npos);
    // A leading '=' gets an apostrophe prefix; empty security leaves only [ESS].
    EXPECT_NE(csv.find(",'=cmd,[ESS],"), std::string::npos);  // a spreadsheet does not run it
    EXPECT_NE(csv.find(",40.5,4.2,WIFI\r\n"), std::string::npos);
    // Two header lines plus one row per sighting, 3 points × 2 BSSs; every line ends in CRLF, so
    // counting '\n' counts lines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2 + 6);
}

TEST_F(OutdoorExport, RedactionHidesEveryBssidTheSameWayWithinOneSalt) {
    const std::string plain = exported("wigle");
    // The options are the area name, as in the unknown-area test below, and the salt.
    const std::string a = exported("wigle", {"", std::string("salt-1")});
    const std::string b = exported("wigle", {"", std::string("salt-1")});
    const std::string c = exported("wigle", {"", std::string("salt-2")});
    // Same salt gives the same output, a different salt different output.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const std::string* text : {&a, &c}) {
        EXPECT_EQ(text->find("02:00:00:00:00:01"), std::string::npos);
        EXPECT_EQ(text->find("02:00:00:00:00:02"), std::string::npos);
    }
    const MacAddress r = redactedBssid(*MacAddress::parse("02:00:00:00:00:01"), "salt-1");
    // The low two bits of the first octet read 10: locally administered bit set, multicast bit
    // clear.
    EXPECT_EQ(r[0] & 0x03, 0x02);  // locally administered, unicast
    EXPECT_NE(a.find(r.text()), std::string::npos);
    EXPECT_NE(plain, a);
}

TEST_F(OutdoorExport, AnUnknownAreaIsSaid) {
    const ExportResult r = exportGeo(store_->project(), "kml", {"nowhere", std::nullopt}, "");
    EXPECT_FALSE(r.status.ok());
}

TEST(Redaction, Sha256MatchesTheStandardVectors) {
    // Lowercase hex, two digits per byte, high nibble first.
    const auto hex = [](const std::array<uint8_t, 32>& d) {
        std::string out;
        for (const uint8_t b : d) {
            static const char* digits = "0123456789abcdef";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out;
    };
    // Known-answer digests for the empty string, "abc" and a two-block message.
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A salt is 32 characters, and two calls differ; value_or("") makes a failed second call
    // compare against an empty string.
    const auto salt = randomSalt();
    ASSERT_TRUE(salt.has_value());
    EXPECT_EQ(salt->size(), 32u);
    EXPECT_NE(*salt, randomSalt().value_or(""));
}

TEST(TextEscapes, WritesWellFormedXmlAndJson) {
    struct Case {
        std::string text;
        const char* xml;
        const char* json;
    };
    // Each case gives the input text, its XML escaping and its quoted JSON form, including control
    // characters, invalid UTF-8 and multibyte text.
    const Case cases[] = {
        {"plain", "plain", "\"plain\""},
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;", "\"a<b>&\\\"c'\""},
        {"tab\tline\nback\\", "tab\tline\nback\\", "\"tab\\tline\\nback\\\\\""},
        {std::string("nul\x01" "bell", 8), "nulbell", "\"nul\\u0001bell\""},
        {"\xff", "\xef\xbf\xbd", "\"\xef\xbf\xbd\""},  // invalid UTF-8 as U+FFFD
        {"喫茶店", "喫茶店", "\"喫茶店\""},
    };
    // Both escapers run on every case, with the input streamed on failure.
    for (const Case& c : cases) {
        EXPECT_EQ(xmlEscaped(c.text), c.xml) << c.text;
        EXPECT_EQ(jsonQuoted(c.text), c.json) << c.text;
    }
}

}  // namespace
}  // namespace nimbrela::survey
