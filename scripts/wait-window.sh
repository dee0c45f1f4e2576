#!/usr/bin/env bash
# Waits until a program's window is on the display, for a bounded time:
#   wait-window.sh PID TITLE [SECONDS]
# Succeeds once a top-level window whose title starts with TITLE is mapped
# on $DISPLAY while the process PID still runs; fails when the process ends
# first or when SECONDS (60) pass without such a window.
set -euo pipefail
pid=${1:?PID}; title=${2:?TITLE}; bound=${3:-60}
deadline=$((SECONDS + bound))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "wait-window: the process ended before its window was shown" >&2; exit 1; }
  # Lines of the tree read: 0x800001 "Title": ("class" "name") geometry.
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | awk '{print $1}'); do
    state=$(xwininfo -id "$id" 2>/dev/null) || continue
    if [[ $state == *'Map State: IsViewable'* ]] && kill -0 "$pid" 2>/dev/null; then
      exit 0
    fi
  done
  sleep 0.2
done
echo "wait-window: no window \"$title\" within $bound s" >&2
exit 1
