#!/usr/bin/env python3
"""Writes walk.nmea: a 1 Hz walk at 1.4 m/s round three sides of a square
near 35.6812 N 139.7671 E, GGA and RMC per second, with five seconds
without a fix (GGA quality 0, RMC status V) in the middle of the first leg.
Kept for how the recording was made; the test reads walk.nmea itself."""

import math

ORIGIN = (35.6812, 139.7671)
# The corners in metres east and north of the origin.
CORNERS = [(-22.0, 10.0), (4.0, 10.0), (4.0, 24.0), (-10.0, 24.0)]
SPEED = 1.4
NO_FIX = range(8, 13)
A = 6378137.0
F = 1 / 298.257223563
E2 = F * (2 - F)


def to_geo(east, north):
    phi = math.radians(ORIGIN[0])
    w = 1 - E2 * math.sin(phi) ** 2
    m = A * (1 - E2) / w ** 1.5
    n = A / math.sqrt(w)
    return ORIGIN[0] + math.degrees(north / m), ORIGIN[1] + math.degrees(east / (n * math.cos(phi)))


def checksum(body):
    c = 0
    for ch in body:
        c ^= ord(ch)
    return "%02X" % c


def sentence(body):
    return "$%s*%s\r\n" % (body, checksum(body))


def nmea_angle(value, degree_digits):
    d = int(abs(value))
    minutes = (abs(value) - d) * 60
    return "%0*d%09.6f" % (degree_digits, d, minutes)


def positions():
    out = []
    t = 0.0
    for (e0, n0), (e1, n1) in zip(CORNERS, CORNERS[1:]):
        length = math.hypot(e1 - e0, n1 - n0)
        course = (math.degrees(math.atan2(e1 - e0, n1 - n0)) + 360) % 360
        while t * SPEED <= sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(CORNERS, CORNERS[1:])):
            travelled = t * SPEED
            done = 0.0
            for (a0, b0), (a1, b1) in zip(CORNERS, CORNERS[1:]):
                seg = math.hypot(a1 - a0, b1 - b0)
                if travelled <= done + seg:
                    f = (travelled - done) / seg
                    course = (math.degrees(math.atan2(a1 - a0, b1 - b0)) + 360) % 360
                    out.append((int(t), a0 + f * (a1 - a0), b0 + f * (b1 - b0), course))
                    break
                done += seg
            t += 1.0
        break
    return out


def main():
    lines = []
    for second, east, north, course in positions():
        lat, lon = to_geo(east, north)
        hhmmss = "01%02d%02d.00" % (second // 60, second % 60)
        fix = second not in NO_FIX
        la = nmea_angle(lat, 2) + ",N"
        lo = nmea_angle(lon, 3) + ",E"
        if fix:
            lines.append(sentence("GPGGA,%s,%s,%s,1,09,0.8,40.0,M,36.7,M,," % (hhmmss, la, lo)))
            lines.append(sentence("GPRMC,%s,A,%s,%s,%.2f,%.1f,010524,,,A" % (hhmmss, la, lo, SPEED * 1.943844, course)))
        else:
            lines.append(sentence("GPGGA,%s,,,,,0,00,99.9,,,,,," % hhmmss))
            lines.append(sentence("GPRMC,%s,V,,,,,,,010524,,,N" % hhmmss))
    with open("walk.nmea", "w", newline="") as f:
        f.write("# A recorded walk: 1 Hz, GGA and RMC, five seconds without a fix.\n")
        f.writelines(lines)


if __name__ == "__main__":
    main()
