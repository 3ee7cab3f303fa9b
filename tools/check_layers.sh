#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer. From the bottom up:
#   numbers/                                  0  plain number types
#   elements/ formula/ refdata/ units/ solvents/  1  domain code (may use each other)
#   toolkit/                                  2  window toolkit and shared state
#   <subsystem>/ui/                           3  tool windows (their own subsystem only)
#   app/                                      4  the program itself
# Tests, benchmarks, fuzzers and tools sit above everything and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

domains="elements formula refdata units solvents"

# layer <path>: prints "rank subsystem" for a repository path, or nothing when unchecked.
layer() {
    local path=$1 top=${1%%/*}
    case "$path" in
    */tests/* | bench/* | fuzz/* | tools/*) return ;;
    numbers/*) echo "0 -" ;;
    toolkit/*) echo "2 -" ;;
    app/*) echo "4 -" ;;
    */ui/*) [[ " $domains " == *" $top "* ]] && echo "3 $top" ;;
    *) [[ " $domains " == *" $top "* ]] && echo "1 $top" ;;
    esac
}

status=0
while IFS= read -r file; do
    read -r rank subsystem <<<"$(layer "$file")" || continue
    [ -n "${rank:-}" ] || continue
    while IFS= read -r line; do
        number=${line%%:*}
        included=$(sed -E 's/^[^"]*"([^"]+)".*/\1/' <<<"${line#*:}")
        read -r theirs their_subsystem <<<"$(layer "$included")" || continue
        [ -n "${theirs:-}" ] || continue
        if [ "$theirs" -gt "$rank" ]; then
            echo "$file:$number: includes $included, a layer above its own"
            status=1
        elif [ "$rank" -eq 3 ] && [ "$theirs" -eq 3 ] && [ "$their_subsystem" != "$subsystem" ]; then
            echo "$file:$number: includes $included, a window of another subsystem"
            status=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
    unset rank subsystem
done < <(git ls-files -- '*.h' '*.cpp')
exit $status
