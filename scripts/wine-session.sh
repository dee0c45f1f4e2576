#!/usr/bin/env bash
# Runs a command, the Windows tests, in one Wine session of the tests'
# prefix (build/wine-prefix) that is up before the command starts and ends
# after it:
#   wine-session.sh COMMAND...
# Debian's wineserver ends as soon as its last program does (it is started
# with -p0). Left to itself, the session ends at every moment when no test
# runs, and the next test starts a new one: each window test, run one at a
# time, paid the session's boot (wineboot, services, the desktop), and a
# test whose program came just as the server was going away ended at once,
# without running. Here one server persists for the whole command (-p, which
# comes after Debian's -p0), and the session's boot is over before the first
# test starts. What the session's own programs say goes to
# build/wine-session.log.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine's errors stay on (its fixmes and the rest off): the tests' programs
# write none, and when Wine cannot start one, they say why
# (scripts/wine-test.sh). "-all" first keeps Debian's wine script from
# asking for a 32-bit Wine at each start.
export WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all,err+all WINEDLLOVERRIDES="mscoree,mshtml="
log="$PWD/build/wine-session.log"

# Ends the session and waits until its server and programs are gone, so
# that none is left to the display or to the next command.
end_session() {
  wineserver -k >>"$log" 2>&1 || true
  wineserver -w >>"$log" 2>&1 || true
}

# A session left by an earlier command (stopped midway) ends first.
: >"$log"
end_session
trap end_session EXIT
wineserver -p </dev/null >>"$log" 2>&1
# The first program boots the session; when it has ended, the boot is over.
if ! wine cmd.exe /c exit </dev/null >>"$log" 2>&1; then
  echo "wine-session: Wine could not start a program in $WINEPREFIX:" >&2
  cat "$log" >&2
  exit 1
fi
"$@"
