#!/usr/bin/env bash
# Runs one Windows test program under Wine, as ctest and GoogleTest's
# discovery call it (the Windows build's CMAKE_CROSSCOMPILING_EMULATOR):
#   wine-test.sh PROGRAM.exe [ARGUMENT...]
# The program's output goes to a file first, and to standard output once
# the program has ended: programs that Wine starts for the session from the
# first one that needs them (the desktop's explorer.exe) inherit its output
# and live as long as the session, and ctest would wait for them.
# A test program says something before anything else (GoogleTest's first
# line). Ending in failure with nothing said but Wine's own messages, it did
# not run: Wine could not start it. That is said on a line of its own,
#   wine could not start PROGRAM ARGUMENT...: WINE'S MESSAGES
# with the status 125, apart from a test that failed.
set -uo pipefail
[ $# -gt 0 ] || { echo "wine-test: no program to run" >&2; exit 2; }
output=$(mktemp)
trap 'rm -f "$output"' EXIT

wine "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
[ "$status" -eq 0 ] && exit 0

# Wine's own lines: its loader's ("wine: ...", "wine client error:...") and
# its debug channels' ("err:", "fixme:", "0024:err:...").
said=$(grep -v -E '^(wine: |wine client error|([0-9a-f]+:)?(err|fixme|warn|trace):)' "$output" | tr -d '\r[:space:]')
if [ -z "$said" ]; then
  why=$(tr -d '\r' <"$output" | grep -v '^$' | paste -s -d ' ' -)
  echo "wine could not start $*: ${why:-nothing said, status $status}"
  exit 125
fi
exit "$status"
