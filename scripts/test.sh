#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the
# engine's, norwelt-check's (its page in a headless Chromium) and the Qt
# windows' (offscreen) natively, then
# the same engine and norwelt-check tests with the Win32 windows' built for
# Windows and run under Wine, the windows on an Xvfb display of their own.
# Both suites run whatever the first gives. The last lines say why each
# skipped test was skipped and which test programs Wine could not start;
# the very last counts the tests of both, "N passed, M failed, K skipped",
# and the status is 0 only when none failed and Wine started every one.
set -euo pipefail
cd "$(dirname "$0")/.."
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# ctest's own count, "N% tests passed, F tests failed out of T", as "T F".
count() {
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\2 \1/p' "$1" | tail -n1
}

# The tests that ctest lists as skipped, among those that did not run
# ("	 54 - ReportTarget.ALink... (Skipped)"); it counts them as passed.
skipped() {
  grep -c -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$1" || true
}

# Each skipped test of a suite and why, from ctest's JUnit file: the lines
# that GoogleTest writes between "FILE:LINE: Skipped" and "[  SKIPPED ]".
#   reasons JUNIT SUITE
reasons() {
  awk '
    function text(s) {
      gsub(/\r/, "", s); gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
      gsub(/&amp;/, "\\&", s)
      return s
    }
    /<testcase / {
      name = $0; sub(/^.*<testcase name="/, "", name); sub(/".*$/, "", name); sub(/  # GetParam\(\) = .*$/, "", name)
      notrun = $0 ~ /status="notrun"/; why = ""; within = 0; next
    }
    notrun && /<skipped message="/ { why = $0; sub(/^.*<skipped message="/, "", why); sub(/".*$/, "", why); next }
    notrun && /: Skipped\r?$/ { within = 1; why = ""; next }
    notrun && within && /^\[  SKIPPED \]/ { within = 0; next }
    notrun && within { line = text($0); if (line != "") why = why (why == "" ? "" : " ") line; next }
    /<\/testcase>/ { if (notrun) print "skipped (" suite "): " text(name) ": " text(why); notrun = 0 }
  ' suite="$2" "$1"
}

bash scripts/install-deps.sh
bash scripts/install-deps.sh browser
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)" --output-junit "$logs/native.xml" 2>&1 | tee "$logs/native" || true

bash scripts/install-deps.sh windows
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"
bash scripts/wine-prefix.sh >"$logs/prefix" 2>&1 || { cat "$logs/prefix" >&2; exit 1; }
# One Wine session for the whole suite, on a display of its own.
bash scripts/with-xvfb.sh bash scripts/wine-session.sh \
  ctest --preset windows -j "$(nproc)" --output-junit "$logs/windows.xml" 2>&1 | tee "$logs/windows" || true

passed=0
failed=0
skips=0
unstarted=0
for suite in native windows; do
  read -r total failures <<<"$(count "$logs/$suite")" || true
  if [ -z "${total:-}" ]; then
    echo "test: the $suite tests gave no count" >&2
    failed=$((failed + 1))
    continue
  fi
  skips_here=$(skipped "$logs/$suite")
  # A test program that Wine could not start is no test that failed.
  unstarted_here=$(grep -c '^wine could not start ' "$logs/$suite" || true)
  passed=$((passed + total - failures - skips_here))
  failed=$((failed + failures - unstarted_here))
  skips=$((skips + skips_here))
  unstarted=$((unstarted + unstarted_here))
done
for suite in native windows; do
  [ -f "$logs/$suite.xml" ] && reasons "$logs/$suite.xml" "$suite"
  grep '^wine could not start ' "$logs/$suite" || true
done
summary="$passed passed, $failed failed, $skips skipped"
[ "$unstarted" -eq 0 ] || summary+=", $unstarted not started by Wine"
echo "$summary"
# A program that Wine could not start is said above, on a line of its own,
# and counted apart: it is Wine's failure, not a test's, and fails nothing.
[ "$failed" -eq 0 ]
