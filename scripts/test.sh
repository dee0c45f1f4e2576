#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the
# engine's, norwelt-check's (its page in a headless Chromium) and the Qt
# windows' (offscreen) natively, then
# the same engine and norwelt-check tests with the Win32 windows' built for
# Windows and run under Wine, the windows on an Xvfb display of their own.
# Both suites run whatever the first gives; the last line counts the tests
# of both, and the status is 0 only when none failed.
set -euo pipefail
cd "$(dirname "$0")/.."
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# ctest's own count, "N% tests passed, F tests failed out of T", as "T F".
count() {
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\2 \1/p' "$1" | tail -n1
}

# Wine's messages about its own start-up and its end with the display
# ("wine: failed to open ...rundll32.exe", "X connection to :1 broken")
# say nothing about the tests.
quiet_wine() {
  grep -v -E '^wine: |^X connection to :[0-9]+ broken' || true
}

bash scripts/install-deps.sh
bash scripts/install-deps.sh browser
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)" 2>&1 | tee "$logs/native" || true

bash scripts/install-deps.sh windows
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"
bash scripts/wine-prefix.sh >"$logs/prefix" 2>&1 || { cat "$logs/prefix" >&2; exit 1; }
# shellcheck disable=SC2016
bash scripts/with-xvfb.sh bash -c 'status=0; ctest --preset windows -j "$(nproc)" || status=$?; WINEPREFIX="$PWD/build/wine-prefix" wineserver -k 2>/dev/null; exit $status' \
  2>&1 | quiet_wine | tee "$logs/windows" || true

passed=0
failed=0
for suite in native windows; do
  read -r total failures <<<"$(count "$logs/$suite")" || true
  if [ -z "${total:-}" ]; then
    echo "test: the $suite tests gave no count" >&2
    failed=$((failed + 1))
    continue
  fi
  passed=$((passed + total - failures))
  failed=$((failed + failures))
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
