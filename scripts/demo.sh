#!/usr/bin/env bash
# Builds the program and opens it on a fresh copy of the demo installation,
# started in a scratch folder of its own that holds the copy, so that the
# report lands there and never inside the route: in "Itinéraire", open MSTS
# and ROUTES, choose NORDLAND and press OK, then "Controle Activités".
# Renames touch only the copy.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt would only abort later, after the build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): start it from a desktop session" >&2
  exit 1
fi
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target norwelt
program="$PWD/build/dev/qt/norwelt"

scratch="${TMPDIR:-/tmp}/norwelt-demo"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -R samples/MSTS "$scratch/"
cd "$scratch"
echo "Demo route: $scratch/MSTS/ROUTES/NORDLAND (the report: $scratch/Norwelt.log.wri)"
exec "$program"
