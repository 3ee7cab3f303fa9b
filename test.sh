#!/usr/bin/env bash
# Installs what is missing, builds Velmora in Release and runs the whole test suite:
# the format check, a short fuzzing run, and the unit and window tests (offscreen).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/format.sh --check
tools/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
