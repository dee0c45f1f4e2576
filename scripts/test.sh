#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, the
# windows' tests included (offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
