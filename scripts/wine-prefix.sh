#!/usr/bin/env bash
# Sets up the Wine prefix the Windows tests run in, build/wine-prefix: a
# fresh prefix takes a while, so once before the tests; and the fonts the
# windows ask for (Courier, MS Sans Serif, Tahoma for MS Shell Dlg, Marlett
# for the frames), which Debian's fonts-wine holds, where Windows keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
