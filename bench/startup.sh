#!/usr/bin/env bash
# Start-up time (launch until the window is mapped, as xdotool sees it) and resident
# memory (VmRSS once the window is up) of Velmora against a bare Qt window with the same
# menu and status bar, under one Xvfb server. Runs alternate between the two programs;
# the medians and their ratios are printed.
#   bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${2:-build}
cmake --build "$build" --target velmora velmora_bare_window >/dev/null

display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# Prints "milliseconds kilobytes" for one start of $1.
measure() {
    local program=$1 start end pid rss
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1
    end=$(date +%s%N)
    sleep 0.3
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

velmora_ms=(); velmora_kb=(); bare_ms=(); bare_kb=()
measure "$build/app/velmora" >/dev/null # warm the file cache for both
measure "$build/bench/velmora_bare_window" >/dev/null
for _ in $(seq "$runs"); do
    read -r ms kb < <(measure "$build/bench/velmora_bare_window"); bare_ms+=("$ms"); bare_kb+=("$kb")
    read -r ms kb < <(measure "$build/app/velmora"); velmora_ms+=("$ms"); velmora_kb+=("$kb")
done
vm=$(printf '%s\n' "${velmora_ms[@]}" | median); bm=$(printf '%s\n' "${bare_ms[@]}" | median)
vk=$(printf '%s\n' "${velmora_kb[@]}" | median); bk=$(printf '%s\n' "${bare_kb[@]}" | median)
printf 'runs each:        %d (alternating)\n' "$runs"
printf 'start-up median:  velmora %s ms, bare window %s ms, ratio %.3f\n' "$vm" "$bm" "$(echo "$vm / $bm" | bc -l)"
printf 'VmRSS median:     velmora %s kB, bare window %s kB, ratio %.3f\n' "$vk" "$bk" "$(echo "$vk / $bk" | bc -l)"
