#!/usr/bin/env bash
# Builds the Debian package of the two programs, after validating its
# desktop entry and AppStream metadata; prints where it lands.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
cmake --preset package
cmake --build --preset package -j "$(nproc)"
desktop-file-validate packaging/org.example.Norwelt.desktop
appstreamcli validate --no-net build/package/packaging/org.example.Norwelt.metainfo.xml
rm -f build/package/norwelt_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/norwelt_*.deb)
# The man page is made by help2man at build time: it must be in.
dpkg-deb -c "$deb" | grep -q '/usr/share/man/man1/norwelt-check.1' || { echo "no man page in $deb" >&2; exit 1; }
echo "Package: $deb"
