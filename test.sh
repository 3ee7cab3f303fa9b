#!/usr/bin/env bash
# Installs what is missing, builds Velmora in Release and runs the whole test suite:
# the unit and window tests (offscreen), the format check, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/format.sh --check
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
tools/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"
