#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) into build-fuzz/, replays each
# target's corpus in fuzz/corpus/<name>/ and fuzzes each target for the given seconds.
# The targets run side by side, as many at once as there are cores: each is one process
# on one core, so the whole run takes the seconds of one target per core, not of all.
set -euo pipefail
cd "$(dirname "$0")/.."
per_target=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z_]*\):.*/\1/p' | grep -v '_autogen' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build build-fuzz --parallel "$(nproc)" --target $targets
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# fuzz TARGET: replays the corpus, fuzzes, and leaves the target's exit status and log in
# $logs.
fuzz() {
    local target=$1 corpus=fuzz/corpus/${1#fuzz_} work seeds=()
    work=$(mktemp -d "$logs/$target.XXXXXX")
    [ -d "$corpus" ] && seeds=("$corpus")
    echo "== $target: replaying ${seeds[*]:-no corpus}, then fuzzing ${per_target}s"
    local status=0
    build-fuzz/fuzz/"$target" -max_total_time="$per_target" -print_final_stats=0 \
        -max_len=4096 "$work" "${seeds[@]}" 2>"$logs/$target.log" || status=$?
    echo "$status" >"$logs/$target.status"
    rm -rf "$work"
}
running=0
for target in $targets; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz "$target" &
    running=$((running + 1))
done
wait || true
failed=0
for target in $targets; do
    if [ "$(cat "$logs/$target.status" 2>/dev/null || echo 1)" != 0 ]; then
        echo "== $target: CRASH"
        tail -50 "$logs/$target.log"
        failed=1
    else
        echo "== $target: $(grep -E '^(#[0-9]+ *DONE|Done)' "$logs/$target.log" | tail -1)"
    fi
done
[ "$failed" = 0 ] || exit 1
echo "fuzzing: no crash"
