#!/usr/bin/env bash
# Fails when a window test would take more than LIMIT commands to build from nothing: the
# commands Ninja lists for the test's target (its sources, the libraries it links and what
# they are made from), whatever is built already.
#   tools/check_window_test_size.sh BUILD_DIR LIMIT TEST...
set -euo pipefail
build=$1 limit=$2
shift 2
status=0
for test in "$@"; do
    count=$(ninja -C "$build" -t commands "$test" | wc -l)
    if [ "$count" -gt "$limit" ]; then
        echo "$test: $count commands to build from nothing, more than $limit: its window" \
            "library links more than it needs (docs/ARCHITECTURE.md, \"Tests link what they test\")"
        status=1
    else
        echo "$test: $count commands"
    fi
done
exit $status
