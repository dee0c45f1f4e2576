#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the build and the tests
# need and that are not installed yet. "windows" adds what the Windows
# build of the engine tests needs: MinGW-w64, GoogleTest's sources and Wine;
# "fuzz" what the fuzz targets need: clang and its libFuzzer runtime.
set -euo pipefail

# fonts-dejavu-core: a fixed-pitch font for the status view, also offscreen in the tests.
packages=(cmake make g++ libgtest-dev qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core)
case "${1:-}" in
  windows) packages=(cmake make g++-mingw-w64-x86-64-posix googletest wine64) ;;
  fuzz) packages=(cmake make clang libclang-rt-14-dev) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
