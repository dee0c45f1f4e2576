#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the
# engine's, norwelt-check's and the Qt windows' (offscreen) natively, then
# the same engine and norwelt-check tests with the Win32 windows' built for
# Windows and run under Wine, the windows on an Xvfb display of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"

bash scripts/install-deps.sh windows
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"
bash scripts/wine-prefix.sh
bash scripts/with-xvfb.sh ctest --preset windows -j "$(nproc)"
