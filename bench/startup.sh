#!/usr/bin/env bash
# Start-up of Velmora against a bare Qt window with the same menu and status bar, under
# one private Xvfb server, the two programs alternating round after round.
#
# Per start, bench/startup_probe.cpp launches the program and takes the time to its
# first mapped window from the X server's MapNotify event (no polling); after a settle
# time it reads the CPU time (utime + stime of /proc/PID/stat, and the finer schedstat
# sum over all threads) and VmRSS. As a second, independent figure, bench/map_stamp.cpp
# is preloaded into the program and stamps, from inside it, the moment it first asks
# the X server to map a window.
#
# Prints the medians of both programs and the median of the per-round ratios.
#   bench/startup.sh [ROUNDS] [BUILD_DIR] [SETTLE_MS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
build=${2:-build}
settle=${3:-400}
[ "$rounds" -ge 15 ] || { echo "startup.sh: at least 15 rounds" >&2; exit 2; }
cmake --build "$build" --target velmora velmora_bare_window velmora_startup_probe \
    velmora_map_stamp >/dev/null

display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display QT_QPA_PLATFORM=xcb
# The record files of the measured copy live in a folder of their own.
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"

probe=$build/bench/velmora_startup_probe
stamp_library=$(realpath "$build/bench/velmora_map_stamp.so")
programs=(bare "$build/bench/velmora_bare_window" velmora "$build/app/velmora")

# Appends "map_ms stat_cpu_ms sched_cpu_ms rss_kb stamp_ms" for one start to $work/$1.
measure() {
    local name=$1 program=$2 line map_us stat_cpu sched_us rss start stamp
    rm -f "$work/stamp"
    line=$(VELMORA_MAP_STAMP=$work/stamp LD_PRELOAD=$stamp_library \
        "$probe" "$settle" "$program" 2>/dev/null)
    read -r map_us stat_cpu sched_us rss start <<<"$line"
    stamp=$(cat "$work/stamp")
    echo "$(bc -l <<<"$map_us / 1000") $stat_cpu $(bc -l <<<"$sched_us / 1000") $rss" \
        "$(bc -l <<<"($stamp - $start) / 1000")" >>"$work/$name"
}

# Warm the file cache for both, then alternate, changing which goes first each round.
measure bare "${programs[1]}"; measure velmora "${programs[3]}"
: >"$work/bare"; : >"$work/velmora"
for round in $(seq "$rounds"); do
    if (( round % 2 )); then
        measure bare "${programs[1]}"; measure velmora "${programs[3]}"
    else
        measure velmora "${programs[3]}"; measure bare "${programs[1]}"
    fi
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
column() { awk -v c="$2" '{print $c}' "$work/$1"; }
ratios() { paste -d' ' <(column velmora "$1") <(column bare "$1") | awk '{printf "%.6f\n", $1 / $2}'; }

printf 'rounds: %d (alternating, order swapped each round), settle %d ms, Xvfb %s\n' \
    "$rounds" "$settle" "$display"
printf '%-34s %10s %10s %14s\n' "" velmora bare "median ratio"
report() {
    printf '%-34s %10.1f %10.1f %14.3f\n' "$1" "$(column velmora "$2" | median)" \
        "$(column bare "$2" | median)" "$(ratios "$2" | median)"
}
report "time to mapped window (ms, X)" 1
report "  first map request (ms, in-proc)" 5
report "CPU utime+stime (ms, /proc stat)" 2
report "CPU on all threads (ms, schedstat)" 3
report "VmRSS (kB)" 4
