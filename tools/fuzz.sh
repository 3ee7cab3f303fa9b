#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) into build-fuzz/, replays each
# target's corpus in fuzz/corpus/<name>/ and fuzzes each target for the given seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
per_target=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z_]*\):.*/\1/p' | grep -v '_autogen' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build build-fuzz --parallel "$(nproc)" --target $targets
for target in $targets; do
    corpus=fuzz/corpus/${target#fuzz_}
    work=$(mktemp -d)
    seeds=()
    [ -d "$corpus" ] && seeds=("$corpus")
    echo "== $target: replaying ${seeds[*]:-no corpus}, then fuzzing ${per_target}s"
    build-fuzz/fuzz/"$target" -max_total_time="$per_target" -print_final_stats=0 \
        -max_len=4096 "$work" "${seeds[@]}" 2>"$work.log" || { tail -50 "$work.log"; exit 1; }
    grep -E '^(#[0-9]+ *DONE|Done)' "$work.log" | tail -1 || true
    rm -rf "$work" "$work.log"
done
echo "fuzzing: no crash"
