#!/usr/bin/env python3
"""Checks what nimbrela reported inside the kernel-test VM.

Reads the VM console, takes the sections between "=== NIMBRELA BEGIN name" and
"=== NIMBRELA END name rc=N", and prints one PASS/FAIL line per check.
Exit status 1 when any check fails.
"""
import json
import re
import sys

results = []


def check(name, ok, detail=""):
    results.append(ok)
    line = ("PASS" if ok else "FAIL") + ": " + name
    if detail and not ok:
        line += " -- " + detail
    print(line)


def sections(text):
    found = {}
    current = None
    lines = []
    for raw in text.splitlines():
        line = raw.rstrip("\r")
        m = re.search(r"=== NIMBRELA BEGIN (\S+)", line)
        if m:
            current, lines = m.group(1), []
            continue
        m = re.search(r"=== NIMBRELA END (\S+) rc=(-?\d+)", line)
        if m and current == m.group(1):
            found[current] = (int(m.group(2)), lines)
            current = None
            continue
        if current:
            lines.append(line)
    return found


def scans_of(lines):
    """Every JSON array line is one scan."""
    scans = []
    for line in lines:
        line = line.strip()
        if line.startswith("["):
            try:
                scans.append(json.loads(line))
            except json.JSONDecodeError:
                pass
    return scans


# What each lab access point is configured to send (tests/kernel/conf).
EXPECTED = {
    "wlan0": dict(ssid="Lab-24", band="2.4G", ch=6, width=20, sec="WPA2-PSK(AES)", staCount=3, chUtil=47),
    "wlan1": dict(ssid="Lab-5G", band="5G", ch=36, width=80, sec="WPA2-PSK(AES)", chSpan="36~48 P36"),
    # PSK is listed before SAE in the transition network: only the first AKM counts.
    "wlan2": dict(ssid="Lab-AX", band="5G", ch=149, width=80, sec="WPA2-PSK(AES)", bssColor=7,
                  phy="11ax", ieCapHas=["HE(11ax)", "BSS Color 7"]),
    "wlan3": dict(ssid="Lab-6G", band="6G", ch=37, width=20, sec="WPA3-SAE(AES)", phy="11ax",
                  ieCapHas=["HE(11ax)"]),
    "wlan4": dict(ssid="Lab-5G", band="5G", ch=44, width=20, sec="WPA2-PSK(AES)"),
}


def main():
    text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    if "=== NIMBRELA BOOT-FAILED" in text:
        check("the VM booted the lab", False, "see the console")
        return 1
    s = sections(text)
    check("the guest script finished", "=== NIMBRELA DONE" in text)

    aps = {}
    for line in s.get("aps", (1, []))[1]:
        parts = line.split()
        if len(parts) >= 2:
            aps[parts[0]] = parts[1].upper()
    check("all five access points came up", len(aps) == 5, str(aps))

    client_bssid = ""
    for line in s.get("client", (1, []))[1]:
        if line.startswith("bssid="):
            client_bssid = line.split("=", 1)[1].strip().upper()
    check("the client associated", bool(client_bssid))

    rc, lines = s.get("scan-root", (1, []))
    scans = scans_of(lines)
    check("scan as root exits 0", rc == 0, f"rc={rc}")
    check("scan as root printed two scans", len(scans) == 2, f"{len(scans)} scans")
    check("as root the scan request is accepted", not any("スキャン要求" in l for l in lines if l.startswith("stderr:")))
    last = {e.get("bssid", "").upper(): e for e in (scans[-1] if scans else [])}
    for ifc, want in EXPECTED.items():
        bssid = aps.get(ifc, "?")
        entry = last.get(bssid)
        check(f"{want['ssid']} ({ifc}) is listed after the root scan", entry is not None, bssid)
        if entry is None:
            continue
        for key in ("ssid", "band", "ch", "width", "sec", "staCount", "chUtil", "bssColor", "phy", "chSpan"):
            if key in want:
                check(f"{want['ssid']} ({ifc}) {key} = {want[key]}", entry.get(key) == want[key],
                      f"got {entry.get(key)!r}")
        for item in want.get("ieCapHas", []):
            check(f"{want['ssid']} ({ifc}) capability summary has {item}", item in entry.get("ieCap", ""),
                  entry.get("ieCap", ""))
    connected = [b for b, e in last.items() if e.get("connected")]
    check("exactly the client's BSS is marked connected", connected == [client_bssid],
          f"connected={connected} client={client_bssid}")
    lab5g = last.get(aps.get("wlan1", "?"), {})
    check("Lab-5G reports BSS Load or none", lab5g.get("staCount", -1) >= -1 and lab5g.get("chUtil", -1) <= 100)

    rc, lines = s.get("scan-user", (1, []))
    user_scans = scans_of(lines)
    check("scan without CAP_NET_ADMIN exits 0", rc == 0, f"rc={rc}")
    user_bssids = {e.get("bssid", "").upper() for e in (user_scans[-1] if user_scans else [])}
    check("without CAP_NET_ADMIN the cached list is still read",
          all(aps.get(i, "?") in user_bssids for i in EXPECTED), f"{sorted(user_bssids)}")
    refused = [l for l in lines if l.startswith("stderr:") and "スキャン要求" in l]
    check("without CAP_NET_ADMIN the refused scan request is reported", bool(refused), "\n".join(lines[-5:]))
    check("the refusal carries the kernel's own words", any("Operation not permitted" in l for l in refused),
          "\n".join(refused))
    check("the refusal names the helper without its capability",
          any("nimbrela-scan-helper に CAP_NET_ADMIN が与えられていません" in l for l in refused), "\n".join(refused))

    caps = dict(l.split("=", 1) for l in s.get("caps", (1, []))[1] if "=" in l)
    check("the helper holds CAP_NET_ADMIN in its permitted set only",
          "cap_net_admin=p" in caps.get("helper", ""), str(caps))
    check("nimbrela holds no capability", caps.get("nimbrela", "?").strip() == "", str(caps))

    rc, lines = s.get("scan-helper", (1, []))
    helper_scans = scans_of(lines)
    check("an unprivileged scan through the helper exits 0", rc == 0, f"rc={rc}")
    check("an unprivileged scan through the helper printed two scans", len(helper_scans) == 2,
          f"{len(helper_scans)} scans")
    check("an unprivileged scan request through the helper is accepted",
          not any("スキャン要求" in l for l in lines if l.startswith("stderr:")), "\n".join(lines[-5:]))
    check("the kernel started the scan the unprivileged user asked for",
          any(l.startswith("event:") and "scan started" in l for l in lines), "\n".join(lines[-5:]))
    status = {l.split(":", 1)[0]: l.split(":", 1)[1].strip() for l in lines if re.match(r"(Uid|Cap\w+):", l)}
    check("the scanning process is nimbrela run by nobody",
          "comm=nimbrela" in lines and status.get("Uid", "").split()[:1] == ["65534"], str(status))
    for field in ("CapInh", "CapPrm", "CapEff", "CapAmb"):
        check(f"the running scan holds no capability ({field})", status.get(field, "?") == "0000000000000000",
              str(status))

    rc, lines = s.get("follow", (1, []))
    follow_scans = scans_of(lines)
    delays = [float(m.group(1)) for l in lines for m in [re.search(r"新しい結果の通知から出力まで ([0-9.]+) ms", l)] if m]
    check("--follow exits 0", rc == 0, f"rc={rc}")
    check("--follow printed three scans", len(follow_scans) == 3, f"{len(follow_scans)} scans")
    check("--follow printed the scans the kernel announced (its own request's and another program's)",
          len(delays) >= 2, "\n".join(l for l in lines if l.startswith("stderr:")))
    if delays:
        ordered = sorted(delays)
        print(f"FIGURE: scan-done notice to printed list: median {ordered[len(ordered) // 2]:.2f} ms, "
              f"max {ordered[-1]:.2f} ms ({len(ordered)} notices)")

    rc, lines = s.get("adapter", (1, []))
    adapter = "\n".join(lines)
    check("adapter exits 0", rc == 0, f"rc={rc}")
    check("adapter shows both radio switches on", "ソフト:ON ハード:ON" in adapter, adapter[-400:])
    check("adapter lists WPA2-PSK/CCMP(AES)", "WPA2-PSK/CCMP(AES)" in adapter, adapter[-400:])
    client_ch = EXPECTED["wlan1" if client_bssid == aps.get("wlan1") else "wlan4"]["ch"]
    check(f"adapter shows the channel {client_ch}", re.search(rf"\b{client_ch}\b", adapter) is not None)
    check("adapter says the scan request goes through the helper",
          "スキャン要求: nimbrela-scan-helper (/usr/bin/nimbrela-scan-helper)" in adapter, adapter[-400:])

    rc, lines = s.get("link", (1, []))
    link = {l.split(": ", 1)[0]: l.split(": ", 1)[1] for l in lines if ": " in l}
    check("link exits 0", rc == 0, f"rc={rc}")
    check("link shows the associated BSSID", link.get("BSSID", "").upper() == client_bssid, str(link))
    check("link shows a receive rate", link.get("受信速度", "0.0Mbps") not in ("0.0Mbps", ""), str(link))
    check("link reads the frame counters", "送信フレーム" in link, str(link))

    frm = to = ""
    for line in s.get("roam-actions", (1, []))[1]:
        m = re.match(r"from=(\S*) to=(\S*)", line)
        if m:
            frm, to = m.group(1).upper(), m.group(2).upper()
    rc, lines = s.get("roam", (1, []))
    rows = [l.split(",") for l in lines if re.match(r"\d\d:\d\d:\d\d,", l)]
    kinds = [r[1] for r in rows]
    check("roam exits 0", rc == 0, f"rc={rc}")
    check("roam starts with the connection", kinds[:1] == ["接続"], str(kinds))

    def outage(row):
        try:
            return float(row[6])
        except (IndexError, ValueError):
            return 0.0

    # wpa_supplicant reassociates on a forced roam: the kernel reports no
    # association for a few hundred milliseconds, so a fast poll can see the
    # roam as a short drop-out (切断, then 再接続 to the new AP) instead of a
    # direct change of BSSID. Either is the roam, counted exactly once.
    roam_rows = [i for i, r in enumerate(rows) if r[2].upper() == to and
                 (r[1] == "ローミング" or (r[1] == "再接続" and outage(r) < 1.0))]
    check("the forced roam to the other AP is detected once", len(roam_rows) == 1, f"{rows} to={to}")
    after = rows[roam_rows[0] + 1:] if roam_rows else []
    long_drops = [r for r in after if r[1] == "再接続" and outage(r) >= 1.0]
    check("the disconnect is detected", any(r[1] == "切断" for r in after), str(kinds))
    check("the reconnection after the 2 s drop-out is detected with its outage", len(long_drops) == 1,
          str(after))

    rc, lines = s.get("iface-gone", (1, []))
    check("after the client interface is removed the adapter query goes on with wlan6",
          rc == 0 and any("wlan6" in l for l in lines), "\n".join(lines[-6:]))
    sanitizer = [l for l in text.splitlines() if "runtime error" in l or "Sanitizer" in l]
    check("no sanitizer report inside the VM", not sanitizer, "\n".join(sanitizer[:5]))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
