#!/usr/bin/env bash
# Runs a command with DISPLAY set to an Xvfb display of its own, with a
# window manager on it, and stops both after. Without a window manager Wine
# waits about two seconds at each showing and hiding of a window for one to
# answer; a person's desktop has one, and openbox is a small one. The screen
# is large enough for the windows moved to 192 dpi; its work area, where
# windows first show, is that of a 1600x1200 screen, which the main window
# at 192 dpi does not fit.
set -euo pipefail
command -v openbox >/dev/null 2>&1 ||
  { echo "with-xvfb: openbox is missing (bash scripts/install-deps.sh windows installs it)" >&2; exit 1; }
work=$(mktemp -d)
server=
manager=
stop() {
  [ -n "$manager" ] && { kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; }
  [ -n "$server" ] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap stop EXIT

# Waits up to ten seconds for a file to have been written, while the
# process that writes it lives.
await() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$1" ]
}

Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
await "$work/display" "$server" || { echo "with-xvfb: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The work area is the screen less openbox's margins. Openbox runs its
# start-up command once it manages the screen.
sed -e 's#<top>0</top>#<top>480</top>#' -e 's#<bottom>0</bottom>#<bottom>480</bottom>#' \
    -e 's#<left>0</left>#<left>1120</left>#' -e 's#<right>0</right>#<right>1120</right>#' \
    /etc/xdg/openbox/rc.xml >"$work/rc.xml"
openbox --sm-disable --config-file "$work/rc.xml" --startup "sh -c 'echo up >$work/managed'" >/dev/null 2>&1 &
manager=$!
await "$work/managed" "$manager" || { echo "with-xvfb: openbox did not start" >&2; exit 1; }
"$@"
