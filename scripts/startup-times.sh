#!/bin/sh
# Where the time of the windows program's start goes: starts the scan window
# RUNS times under Xvfb with NIMBRELA_STARTUP_TIMES=quit (the window closes
# itself once started) and prints the median of each stage, in ms since the
# process began. Extra arguments go to the program (default: the demo source).
#   scripts/startup-times.sh BUILD_DIR [RUNS] [-- program arguments]
set -eu
build=${1:?usage: $0 BUILD_DIR [RUNS] [-- program arguments]}
shift
runs=11
if [ $# -gt 0 ] && [ "$1" != "--" ]; then runs=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
[ $# -gt 0 ] || set -- --source demo

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One X server for every run, so that only the program's own start is measured.
i=0
while [ "$i" -lt "$runs" ]; do
    echo "NIMBRELA_STARTUP_TIMES=quit \"$build/app/nimbrela\" --data-dir \"$work/data\" $* 2>>\"$work/times\" >/dev/null"
    i=$((i + 1))
done >"$work/runs.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" sh "$work/runs.sh"

# "nimbrela: start-up 212.4 ms (+35.1 ms) first-drawn" -> the median of each stage, in the order of the first run.
awk '$2 == "start-up" {
        stage = $7
        if (!(stage in count)) order[++stages] = stage
        values[stage, ++count[stage]] = $3
     }
     END {
        for (s = 1; s <= stages; ++s) {
            name = order[s]; n = count[name]
            for (i = 1; i <= n; ++i) v[i] = values[name, i]
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            printf "%-20s median %7.1f ms  (min %.1f, max %.1f, %d runs)\n", name, v[int((n + 1) / 2)], v[1], v[n], n
        }
     }' "$work/times"
