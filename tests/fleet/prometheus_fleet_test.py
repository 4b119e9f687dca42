#!/usr/bin/env python3
"""A real Prometheus scrapes `nimbrela serve --source demo`.

Starts the sensor and a Prometheus server on free loopback ports (1-second
scrapes, storage in a temporary folder, the fleet's alert rules loaded), waits
for several scrapes and checks through Prometheus's HTTP API that the demo's
BSS series are there, that the roam counter increases, that the rules
evaluate, and that every query of the alert rules and of the Grafana dashboard
returns data. Also runs `promtool check metrics` on a scrape and `promtool
check rules` / `promtool test rules` on the rules.

Usage: prometheus_fleet_test.py NIMBRELA_HEADLESS CONTRIB_FLEET_DIR
Exit status 0 passed, 1 failed, 77 skipped (no prometheus installed).
"""

import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

SKIP = 77
failures = []


def check(ok, what):
    print(("PASS " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def die_with_parent():
    # The children go when this script goes, even when it is killed.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def http_get(url, timeout=5):
    with urllib.request.urlopen(url, timeout=timeout) as response:
        return response.read().decode("utf-8")


def wait_for(what, probe, seconds):
    """Calls probe() until it gives something true, for at most `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = probe()
            if value:
                return value
        except (OSError, ValueError, KeyError, IndexError):
            pass
        time.sleep(0.5)
    check(False, f"{what} within {seconds} s")
    return None


class Prometheus:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"

    def api(self, path, **params):
        url = f"{self.base}/api/v1/{path}"
        if params:
            url += "?" + urllib.parse.urlencode(params)
        answer = json.loads(http_get(url))
        if answer.get("status") != "success":
            raise ValueError(answer)
        return answer["data"]

    def query(self, expr):
        return self.api("query", query=expr)["result"]

    def has_data(self, expr, seconds=15):
        """True when the query gives a result within `seconds` (the link's
        series pause while the demo link is dropped)."""
        end = time.monotonic() + seconds
        while True:
            if self.query(expr):
                return True
            if time.monotonic() >= end:
                return False
            time.sleep(0.5)

    def scalar(self, expr):
        result = self.query(expr)
        return float(result[0]["value"][1]) if result else None


def split_comparison(expr):
    """'A > 0.6' -> 'A': the measured side of an alert's top-level comparison."""
    depth, quote = 0, None
    for i, c in enumerate(expr):
        if quote:
            quote = None if c == quote and expr[i - 1] != "\\" else quote
        elif c in "\"'`":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0:
            m = re.match(r" (==|!=|>=|<=|>|<) ", expr[i:])
            if m:
                return expr[:i]
    return None


def dashboard_queries(path):
    with open(path, encoding="utf-8") as f:
        board = json.load(f)
    queries = []

    def walk(panels):
        for panel in panels:
            queries.extend((panel["title"], t["expr"]) for t in panel.get("targets", []) if t.get("expr"))
            walk(panel.get("panels", []))

    walk(board.get("panels", []))
    for variable in board.get("templating", {}).get("list", []):
        query = variable.get("query")
        text = query.get("query") if isinstance(query, dict) else None
        m = re.fullmatch(r"label_values\((.+),\s*(\w+)\)", text or "")
        if m:
            queries.append((f"variable {variable['name']}", m.group(1)))
    # Grafana fills in the sensor variable; "All" is every sensor.
    return [(title, expr.replace("$sensor", ".*")) for title, expr in queries]


def start(command, log_path, **kwargs):
    log = open(log_path, "wb")
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                            preexec_fn=die_with_parent, **kwargs)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


def run(headless, fleet, tmp):
    rules = os.path.join(fleet, "nimbrela-alerts.yml")
    check(subprocess.run(["promtool", "check", "rules", rules]).returncode == 0, "promtool check rules")
    check(subprocess.run(["promtool", "test", "rules", "nimbrela-alerts.test.yml"], cwd=fleet).returncode == 0,
          "promtool test rules")

    # The sensor, with one AP of the demo and one that is never heard on its monitor list.
    sensor_dir = os.path.join(tmp, "sensor")
    os.mkdir(sensor_dir)
    with open(os.path.join(sensor_dir, "Nimbrela.ini"), "w", encoding="utf-8") as f:
        f.write("[Monitor]\nList=24:DE:C6:11:22:38,02:00:00:00:00:01\n")
    sensor_log = os.path.join(tmp, "sensor.log")
    sensor = start([headless, "serve", "--source", "demo", "--interval", "500", "--listen", "127.0.0.1:0",
                    "--name", "floor-1", "--data-dir", sensor_dir], sensor_log)
    processes = [sensor]
    try:
        def sensor_port():
            with open(sensor_log, encoding="utf-8") as f:
                m = re.search(r"http://127\.0\.0\.1:(\d+)/metrics", f.read())
            return int(m.group(1)) if m else None

        port = wait_for("the sensor listens", sensor_port, 30)
        if port is None:
            return
        scrape = wait_for("a scrape with scans", lambda: (lambda t: "nimbrela_bss_signal_dbm{" in t and t)(
            http_get(f"http://127.0.0.1:{port}/metrics")), 30)
        if scrape:
            lint = subprocess.run(["promtool", "check", "metrics"], input=scrape.encode("utf-8"),
                                  capture_output=True)
            check(lint.returncode == 0, "promtool check metrics: " + lint.stdout.decode() + lint.stderr.decode())

        prometheus_port = free_port()
        config = os.path.join(tmp, "prometheus.yml")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"""global:
  scrape_interval: 1s
  evaluation_interval: 1s
rule_files:
  - {rules}
scrape_configs:
  - job_name: nimbrela
    static_configs:
      - targets: ['127.0.0.1:{port}']
""")
        processes.append(start(["prometheus", f"--config.file={config}",
                                f"--storage.tsdb.path={os.path.join(tmp, 'data')}",
                                f"--web.listen-address=127.0.0.1:{prometheus_port}", "--log.level=warn"],
                               os.path.join(tmp, "prometheus.log")))
        prom = Prometheus(prometheus_port)
        if not wait_for("Prometheus is ready", lambda: http_get(f"{prom.base}/-/ready"), 60):
            return
        if not wait_for("five scrapes", lambda: (prom.scalar("count_over_time(nimbrela_scans_total[5m])") or 0) >= 5,
                        60):
            return
        check(prom.scalar('up{job="nimbrela"}') == 1, "the sensor is up")

        bss = prom.scalar("count(nimbrela_bss_signal_dbm)") or 0
        check(bss >= 40, f"BSS series of the demo: {bss:.0f} (at least 40)")

        busy = prom.scalar("count(nimbrela_channel_busy_ratio)") or 0
        check(busy >= 5, f"busy share series of the demo's channels: {busy:.0f} (at least 5)")
        inside = prom.scalar("count(nimbrela_channel_busy_ratio >= 0 and nimbrela_channel_busy_ratio <= 1)") or 0
        check(inside == busy, "every busy share lies within 0 and 1")
        noise = prom.scalar("count(nimbrela_channel_noise_dbm < -80)") or 0
        check(noise >= 5, f"noise series of the demo's channels: {noise:.0f} (at least 5)")

        first = prom.scalar("nimbrela_link_roams_total")
        check(first is not None, "the roam counter is scraped")
        if first is not None:
            later = wait_for("the roam counter increases",
                             lambda: (lambda v: v is not None and v > first and v)(prom.scalar("nimbrela_link_roams_total")),
                             60)
            if later:
                check(True, f"the roam counter increases ({first:.0f} -> {later:.0f})")

        # The rules: each evaluated without error, and each alert's measured side has data.
        def evaluated_rules():
            groups = prom.api("rules")["groups"]
            rules_now = [r for g in groups for r in g["rules"]]
            return rules_now if rules_now and all(r.get("health") == "ok" for r in rules_now) else None

        loaded = wait_for("every rule evaluates", evaluated_rules, 30) or []
        for rule in loaded:
            expr = rule["query"]
            measured = split_comparison(expr) if rule["type"] == "alerting" else expr
            if not check(measured is not None, f"rule {rule['name']} compares a measured value: {expr}"):
                continue
            check(prom.has_data(measured), f"rule {rule['name']}: {measured} returns data")
        gone = wait_for("the alert on the unheard monitored AP",
                        lambda: [a for a in prom.api("alerts")["alerts"]
                                 if a["labels"].get("alertname") == "NimbrelaMonitoredApGone"
                                 and a["labels"].get("bssid") == "02:00:00:00:00:01"], 30)
        if gone:
            check(gone[0]["state"] in ("pending", "firing"), "the unheard monitored AP raises its alert")

        for title, expr in dashboard_queries(os.path.join(fleet, "grafana-dashboard.json")):
            check(prom.has_data(expr), f"dashboard {title}: {expr} returns data")
    finally:
        for process in reversed(processes):
            stop(process)
    check(sensor.returncode == 0, f"the sensor ends cleanly on SIGTERM (status {sensor.returncode})")
    with open(sensor_log, encoding="utf-8") as f:
        log = f.read()
    check(os.listdir(sensor_dir) == ["Nimbrela.ini"], "the sensor wrote nothing")
    if failures:
        print("--- sensor log ---\n" + log)
        with open(os.path.join(tmp, "prometheus.log"), encoding="utf-8", errors="replace") as f:
            print("--- prometheus log ---\n" + f.read()[-4000:])


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    headless, fleet = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [tool for tool in ("prometheus", "promtool") if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: {' and '.join(missing)} not installed (Debian package prometheus; scripts/install-deps.sh)")
        return SKIP
    # A stop from outside (Ctrl-C, ctest's timeout) still ends the servers.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with tempfile.TemporaryDirectory(prefix="nimbrela-prometheus-") as tmp:
        run(headless, fleet, tmp)
    print("FAILED: " + "; ".join(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
