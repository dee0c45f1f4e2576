#!/usr/bin/env bash
# Builds the program and opens it on a fresh copy of the demo installation,
# started in the demo route's folder: "Itinéraire", OK, then "Controle
# Activités" check that route. Renames touch only the copy.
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
cd "$scratch/MSTS/ROUTES/NORDLAND"
echo "Demo route: $PWD"
exec "$program"
