#!/usr/bin/env python3
"""Outdoor surveys against a real gpsd.

gpsd mode: gpsd fed by gpsfake with walk.nmea (a recorded 1 Hz walk with five
seconds without a fix), `nimbrela survey --outdoor --gps` on the demo source
along it. The walk is fed in two parts with gpsd stopped for two seconds in
between. Checks that every fix kept in the project is where the recording
says, that every placed point lies within 1 m of the walk interpolated to the
time of its scan, that no point was placed without a fix (nor while gpsd was
away), and that the survey went on when gpsd came back.

exports mode: a short walk served by a stand-in gpsd (this script speaks the
gpsd JSON protocol itself), then --export kml, geojson and wigle; GDAL's
ogrinfo reads the KML and GeoJSON back (features, longitude-latitude order,
attributes) and the WiGLE CSV is read with its header lines. --redact is
checked to leave no real BSSID in any export.

Usage: outdoor_survey_test.py gpsd|exports NIMBRELA_HEADLESS WALK_NMEA
Exit status 0 passed, 1 failed, 77 skipped (gpsd/gpsfake or ogrinfo absent).
"""

import csv
import io
import json
import math
import os
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
failures = []

ORIGIN = (35.6812, 139.7671)
SIDE = 60.0  # the area's side: the origin at (30, 30) m on its plan
CYCLE = 0.25  # gpsfake's seconds per sentence: GGA and RMC make one GPS second per 0.5 s
PART_A = range(0, 23)  # GPS seconds fed before gpsd goes away
PART_B = range(27, 39)  # and after it is back
NO_FIX = range(8, 13)  # seconds without a fix in walk.nmea

A = 6378137.0
F = 1 / 298.257223563
E2 = F * (2 - F)


def check(ok, what):
    print(("PASS " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def plan_of(lat, lon):
    """The area's plan metres of a place: the same local plane as the program's."""
    phi = math.radians(ORIGIN[0])
    w = 1 - E2 * math.sin(phi) ** 2
    m = A * (1 - E2) / w ** 1.5
    n = A / math.sqrt(w)
    east = math.radians(lon - ORIGIN[1]) * n * math.cos(phi)
    north = math.radians(lat - ORIGIN[0]) * m
    return SIDE / 2 + east, SIDE / 2 - north


def nmea_checksum_ok(line):
    body, _, given = line[1:].partition("*")
    c = 0
    for ch in body:
        c ^= ord(ch)
    return given.strip().upper() == "%02X" % c


def read_walk(path):
    """{GPS second: (lat, lon)} of the fixes in the RMC sentences, and the sentence lines by second."""
    fixes, lines = {}, {}
    with open(path, newline="") as f:
        for line in f:
            if not line.startswith("$"):
                continue
            check_sum = nmea_checksum_ok(line)
            if not check_sum:
                check(False, "walk.nmea checksum of " + line.strip())
            fields = line.split("*")[0].split(",")
            hhmmss = fields[1]
            second = int(hhmmss[2:4]) * 60 + int(hhmmss[4:6])
            lines.setdefault(second, []).append(line)
            if fields[0] == "$GPRMC" and fields[2] == "A":
                lat = int(fields[3][:2]) + float(fields[3][2:]) / 60
                lon = int(fields[5][:3]) + float(fields[5][3:]) / 60
                fixes[second] = (lat, lon)
    return fixes, lines


def walk_at(fixes, gps_seconds):
    """The walk interpolated to a GPS time (seconds of the day), or None between fixes that are not both there."""
    s0 = math.floor(gps_seconds)
    if s0 not in fixes or (s0 + 1 not in fixes and gps_seconds != s0):
        return None
    if gps_seconds == s0:
        return fixes[s0]
    f = gps_seconds - s0
    (a0, b0), (a1, b1) = fixes[s0], fixes[s0 + 1]
    return a0 + f * (a1 - a0), b0 + f * (b1 - b0)


def start_gpsfake(port, nmea_path):
    return subprocess.Popen(
        ["gpsfake", "-1", "-q", "-c", str(CYCLE), "-P", str(port), nmea_path],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)


def stop_group(process):
    """gpsfake and the gpsd it started."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def gpsd_mode(headless, walk_path):
    # gpsd lives in /usr/sbin, which a user's PATH may lack; gpsfake looks for it on the PATH.
    os.environ["PATH"] = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"
    if not shutil.which("gpsfake") or not shutil.which("gpsd"):
        print("SKIP gpsd or gpsfake is not installed (Debian: gpsd, gpsd-clients)")
        return SKIP
    fixes, lines = read_walk(walk_path)
    check(len(fixes) >= 30, "walk.nmea holds the walk (%d fixes)" % len(fixes))
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for name, seconds in (("a", PART_A), ("b", PART_B)):
            path = os.path.join(tmp, "walk-%s.nmea" % name)
            with open(path, "w", newline="") as f:
                for s in seconds:
                    f.writelines(lines.get(s, []))
            parts.append((path, sum(len(lines.get(s, [])) for s in seconds)))
        project = os.path.join(tmp, "campus.nimsurvey")
        port = free_port()
        survey = subprocess.Popen(
            [headless, "survey", project, "--outdoor", "campus", "--gps", "127.0.0.1:%d" % port,
             "--duration", "120", "--origin", "%.7f,%.7f" % ORIGIN, "--size", str(SIDE),
             "--source", "demo", "--interval", "200"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        said = []
        reader = threading.Thread(target=lambda: said.extend(iter(survey.stderr.readline, "")), daemon=True)
        reader.start()

        def wait_said(text, seconds=30):
            end = time.monotonic() + seconds
            while time.monotonic() < end and not any(text in line for line in said):
                time.sleep(0.05)
            return check(any(text in line for line in said), "the survey says: " + text)

        try:
            # The survey runs and looks for gpsd before gpsd is there.
            wait_said("に接続できません")
            for i, (path, sentences) in enumerate(parts):
                fake = start_gpsfake(port, path)
                # gpsfake stays while a client is there: it is stopped once the part is fed.
                time.sleep(sentences * CYCLE + 1.5)
                stop_group(fake)
                if i == 0:
                    wait_said("接続が切れました")
                    time.sleep(2.0)  # gpsd away
            time.sleep(0.5)
            survey.send_signal(signal.SIGTERM)
            survey.wait(timeout=30)
            reader.join(timeout=10)
        finally:
            if survey.poll() is None:
                survey.kill()
        err = "".join(said)
        print(err)
        check(survey.returncode == 0, "the survey ends cleanly (status %s)" % survey.returncode)
        check("接続が切れました" in err, "gpsd going away is said")
        check("GPS の測位がありません" in err, "the lost fix is said")
        check(err.count("GPS 測位中") >= 2, "the fix coming back is said")

        db = sqlite3.connect(project)
        area = db.execute("SELECT origin_lat, origin_lon, origin_x_m, origin_y_m, rotation_deg FROM outdoor_area").fetchone()
        check(area is not None and abs(area[0] - ORIGIN[0]) < 1e-9 and area[2:] == (SIDE / 2, SIDE / 2, 0.0),
              "the outdoor area keeps its origin")
        reports = db.execute(
            "SELECT received_ms, time_ms, mode, lat, lon FROM gps_fix ORDER BY id").fetchall()
        points = db.execute("SELECT id, x_m, y_m, time_ms FROM point ORDER BY id").fetchall()
        db.close()

        # Every kept position is the recording's at its GPS time.
        worst_fix = 0.0
        timed = []
        for received, gps_ms, mode, lat, lon in reports:
            if mode < 2:
                continue
            if gps_ms > 0:
                second = (gps_ms / 1000.0) % 86400 - 3600  # the walk starts at 01:00:00
            else:
                # gpsd gives a GGA without a date no time: the second is the walk's at that place.
                x, y = plan_of(lat, lon)
                second = min(fixes, key=lambda s: math.hypot(x - plan_of(*fixes[s])[0], y - plan_of(*fixes[s])[1]))
            expected = walk_at(fixes, second)
            if expected is None:
                check(False, "a fix at GPS second %.1f the walk does not have" % second)
                continue
            x, y = plan_of(lat, lon)
            ex, ey = plan_of(*expected)
            worst_fix = max(worst_fix, math.hypot(x - ex, y - ey))
            timed.append((received, second))
        check(worst_fix < 0.05, "every kept fix is where the walk was (worst %.3f m)" % worst_fix)
        check(any(mode == 1 for _, _, mode, _, _ in reports), "the reports without a fix are kept")

        # Each point: its scan time mapped to GPS time through the fixes around it.
        worst = 0.0
        placed_seconds = []
        for pid, x, y, t in points:
            before = [r for r in timed if r[0] <= t]
            after = [r for r in timed if r[0] >= t]
            if not before or not after:
                check(False, "point %d lies outside the fixes" % pid)
                continue
            (r0, s0), (r1, s1) = before[-1], after[0]
            second = s0 if r1 == r0 else s0 + (s1 - s0) * (t - r0) / (r1 - r0)
            placed_seconds.append(second)
            expected = walk_at(fixes, second)
            if expected is None:
                check(False, "point %d placed at GPS second %.2f, where the walk had no fix" % (pid, second))
                continue
            ex, ey = plan_of(*expected)
            worst = max(worst, math.hypot(x - ex, y - ey))
        print("placement against the walk: %d points, worst %.3f m" % (len(points), worst))
        check(len(points) >= 20, "points were placed along the walk (%d)" % len(points))
        check(worst <= 1.0, "every point within 1 m of the walk at its scan time (worst %.3f m)" % worst)
        check(not any(NO_FIX.start - 1 < s < NO_FIX.stop for s in placed_seconds),
              "no point where the walk had no fix")
        check(not any(PART_A.stop - 1 < s < PART_B.start for s in placed_seconds),
              "no point while gpsd was away")
        check(any(s < NO_FIX.start - 1 for s in placed_seconds) and any(NO_FIX.stop <= s < PART_A.stop for s in placed_seconds),
              "points before and after the lost fix")
        check(any(s >= PART_B.start for s in placed_seconds), "the survey went on when gpsd was back")
    return 1 if failures else 0


# ---- exports ----

class StandInGpsd:
    """Speaks enough of gpsd's JSON protocol for libgps: VERSION, then TPV reports once watched."""

    def __init__(self, fixes):
        self.fixes = fixes
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(1)
        self.port = self.server.getsockname()[1]
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        conn, _ = self.server.accept()
        with conn:
            conn.sendall(b'{"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14}\n')
            conn.recv(4096)  # ?WATCH
            for i, (lat, lon) in enumerate(self.fixes):
                tpv = {"class": "TPV", "device": "stand-in", "mode": 3, "time": "2024-05-01T01:00:%02d.000Z" % i,
                       "lat": lat, "lon": lon, "altMSL": 40.0, "eph": 3.0, "speed": 1.4}
                try:
                    conn.sendall((json.dumps(tpv, separators=(",", ":")) + "\n").encode())
                except OSError:
                    return
                time.sleep(0.25)
            time.sleep(30)


def ogrinfo(path, *extra):
    return subprocess.run(["ogrinfo", "-ro", "-al", *extra, path], capture_output=True, text=True, timeout=60).stdout


def exports_mode(headless, walk_path):
    if not shutil.which("ogrinfo"):
        print("SKIP ogrinfo is not installed (Debian: gdal-bin)")
        return SKIP
    fixes, _ = read_walk(walk_path)
    walk = [fixes[s] for s in sorted(fixes) if s < 8]
    with tempfile.TemporaryDirectory() as tmp:
        project = os.path.join(tmp, "campus.nimsurvey")
        gpsd = StandInGpsd(walk)
        rec = subprocess.run(
            [headless, "survey", project, "--outdoor", "campus & \"yard\"", "--gps", "127.0.0.1:%d" % gpsd.port,
             "--duration", "2.5", "--origin", "%.7f,%.7f" % ORIGIN, "--size", str(SIDE),
             "--source", "demo", "--interval", "250"], capture_output=True, text=True, timeout=60)
        check(rec.returncode == 0, "the recording for the exports ends cleanly: " + rec.stderr[-300:])
        db = sqlite3.connect(project)
        points = db.execute("SELECT COUNT(*) FROM point").fetchone()[0]
        bssids = {row[0] for row in db.execute("SELECT bssid FROM bss")}
        db.close()
        check(points >= 3, "points to export (%d)" % points)

        outputs = {}
        for fmt in ("kml", "geojson", "wigle"):
            out = os.path.join(tmp, "campus." + {"kml": "kml", "geojson": "geojson", "wigle": "csv"}[fmt])
            r = subprocess.run([headless, "survey", project, "--export", fmt, "--out", out],
                               capture_output=True, text=True, timeout=60)
            check(r.returncode == 0, fmt + " export: " + r.stderr)
            outputs[fmt] = out
        lat_range = (min(p[0] for p in walk) - 1e-4, max(p[0] for p in walk) + 1e-4)
        lon_range = (min(p[1] for p in walk) - 1e-4, max(p[1] for p in walk) + 1e-4)

        def inside(lon, lat):
            return lat_range[0] <= lat <= lat_range[1] and lon_range[0] <= lon <= lon_range[1]

        # GeoJSON through GDAL: every point in longitude, latitude order inside the walk's box.
        text = ogrinfo(outputs["geojson"])
        coords = [(float(a), float(b)) for a, b in re.findall(r"POINT \(([-\d.]+) ([-\d.]+)\)", text)]
        check(len(coords) >= points, "GDAL reads the GeoJSON's points (%d)" % len(coords))
        check(coords and all(inside(lon, lat) for lon, lat in coords), "GeoJSON coordinates are longitude, latitude")
        check(re.search(r"kind \(String\) = ap", text) is not None, "GeoJSON has the AP estimates")
        check(re.search(r"kind \(String\) = reading", text) is not None, "GeoJSON has the points with readings")
        check(re.search(r"bssid \(String\) = ([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}", text) is not None, "GeoJSON APs carry their BSSID")
        check(re.search(r"channel \(Integer\) = \d+", text) is not None, "GeoJSON APs carry their channel")
        check("campus & \"yard\"" in text, "GeoJSON keeps the area's name with its quotes")
        with open(outputs["geojson"]) as f:
            doc = json.load(f)
        check(doc["type"] == "FeatureCollection", "GeoJSON is one FeatureCollection")

        # KML through GDAL: the APs with their data, the track.
        text = ogrinfo(outputs["kml"])
        check("Layer name: access_points" in text, "KML has the AP folder")
        check("Layer name: track" in text, "KML has the track folder")
        coords = [(float(a), float(b)) for a, b in re.findall(r"POINT Z? ?\(([-\d.]+) ([-\d.]+)", text)]
        check(coords and all(inside(lon, lat) for lon, lat in coords), "KML placemarks are longitude, latitude")
        check("LINESTRING" in text, "KML track is a line")
        check(re.search(r"ssid \(String\) = ", text) is not None and re.search(r"security \(String\) = ", text),
              "KML placemarks carry SSID and security")
        with open(outputs["kml"]) as f:
            kml = f.read()
        check("<GroundOverlay>" in kml and re.search(r"<href>campus-signal-1\.png</href>", kml) is not None,
              "KML lays the signal map on the ground")
        check(os.path.exists(os.path.join(tmp, "campus-signal-1.png")), "the ground overlay's picture is written")

        # WiGLE CSV: its two header lines, then one sighting per row.
        with open(outputs["wigle"], newline="") as f:
            rows = list(csv.reader(f))
        check(rows[0][0] == "WigleWifi-1.4" and rows[0][1].startswith("appRelease="), "WiGLE pre-header line")
        check(rows[1] == ["MAC", "SSID", "AuthMode", "FirstSeen", "Channel", "RSSI", "CurrentLatitude",
                          "CurrentLongitude", "AltitudeMeters", "AccuracyMeters", "Type"], "WiGLE column header")
        body = rows[2:]
        check(len(body) > points and all(len(r) == 11 and r[10] == "WIFI" for r in body), "WiGLE rows have 11 columns")
        check(all(inside(float(r[7]), float(r[6])) for r in body), "WiGLE latitude and longitude columns")
        check(all(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", r[3]) for r in body), "WiGLE FirstSeen times")
        check({r[0] for r in body} <= bssids, "WiGLE lists only the APs heard")

        # Redacted: no real BSSID anywhere, one hash per BSSID with a given salt.
        redacted = {}
        for fmt in ("kml", "geojson", "wigle"):
            r = subprocess.run([headless, "survey", project, "--export", fmt, "--redact", "--salt", "s3cret"],
                               capture_output=True, text=True, timeout=60)
            redacted[fmt] = r.stdout
            check(r.returncode == 0 and not any(b in r.stdout for b in bssids), fmt + " --redact hides every BSSID")
        again = subprocess.run([headless, "survey", project, "--export", "wigle", "--redact", "--salt", "s3cret"],
                               capture_output=True, text=True, timeout=60).stdout
        check(again == redacted["wigle"], "the same salt gives the same hashes")
        other = subprocess.run([headless, "survey", project, "--export", "wigle", "--redact"],
                               capture_output=True, text=True, timeout=60).stdout
        check(other != redacted["wigle"], "a random salt gives other hashes")

        # A plan image georeferenced by two known points: 0.5 m per pixel, north up.
        plan = os.path.join(tmp, "yard.png")
        write_png(plan, 200, 100)
        phi = math.radians(ORIGIN[0])
        w = 1 - E2 * math.sin(phi) ** 2
        metres_per_degree_lon = math.radians(1) * A / math.sqrt(w) * math.cos(phi)
        far = (ORIGIN[0], ORIGIN[1] + 80 / metres_per_degree_lon)  # 80 m east: 160 pixels
        r = subprocess.run(
            [headless, "survey", project, "--outdoor", "yard", "--plan", plan,
             "--georef", "20,50,%.9f,%.9f" % ORIGIN, "--georef", "180,50,%.9f,%.9f" % far,
             "--gps", "127.0.0.1:%d" % free_port(), "--duration", "0.3", "--source", "demo"],
            capture_output=True, text=True, timeout=60)
        check(r.returncode == 0, "an area from a georeferenced plan: " + r.stderr)
        db = sqlite3.connect(project)
        row = db.execute("SELECT f.plan_kind, f.metres_per_px, f.width_m, a.origin_x_m, a.origin_y_m, a.rotation_deg "
                         "FROM floor f JOIN outdoor_area a ON a.floor_id = f.id WHERE f.name = 'yard'").fetchone()
        db.close()
        check(row is not None and row[0] == 2 and abs(row[1] - 0.5) < 1e-3 and abs(row[2] - 100) < 0.1
              and abs(row[3] - 10) < 0.01 and abs(row[4] - 25) < 0.01 and abs(row[5]) < 0.01,
              "the plan's scale, origin and bearing come from its two known points: %s" % (row,))
    return 1 if failures else 0


def write_png(path, width, height):
    """A white RGB picture, for a plan."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"\xff" * (3 * width) for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("gpsd", "exports"):
        print(__doc__)
        return 2
    mode, headless, walk = sys.argv[1:]
    rc = gpsd_mode(headless, walk) if mode == "gpsd" else exports_mode(headless, walk)
    if failures:
        print("FAILED: " + "; ".join(failures))
    return rc


if __name__ == "__main__":
    sys.exit(main())
