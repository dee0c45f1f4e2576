#!/usr/bin/env bash
# Builds the packages and prints where they land: the Debian package of the
# two programs, after validating its desktop entry and AppStream metadata;
# with "windows", the Windows zip, cross-built with MinGW-w64.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
  bash scripts/install-deps.sh windows
  cmake --preset windows-release
  cmake --build --preset windows-release -j "$(nproc)"
  rm -f build/windows-release/norwelt-*-win64.zip
  (cd build/windows-release && cpack -G ZIP)
  echo "Package: $(ls build/windows-release/norwelt-*-win64.zip)"
  exit 0
fi

bash scripts/install-deps.sh package
cmake --preset package
cmake --build --preset package -j "$(nproc)"
desktop-file-validate packaging/org.example.Norwelt.desktop
appstreamcli validate --no-net build/package/packaging/org.example.Norwelt.metainfo.xml
rm -f build/package/norwelt_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/norwelt_*.deb)
# The man page of norwelt-check is made by help2man at build time: both pages must be in.
# (Each listing is read whole before it is searched: see scripts/check-pipes.sh.)
contents=$(dpkg-deb -c "$deb")
for page in norwelt norwelt-check; do
  grep -q -F "/usr/share/man/man1/$page.1.gz" <<<"$contents" || { echo "no man page $page.1 in $deb" >&2; exit 1; }
done
grep -q -F "/usr/share/man/en/man1/norwelt-check.1.gz" <<<"$contents" ||
  { echo "no English man page of norwelt-check in $deb" >&2; exit 1; }
# help2man writes the headings in French only where the French locale could be made.
manual=$(zcat build/package/packaging/norwelt-check.1.gz)
grep -q '^\.SH EXEMPLES' <<<"$manual" || { echo "the man page of norwelt-check is not in French" >&2; exit 1; }
grep -q 'ITINERAIRE' <<<"$manual" || { echo "the man page of norwelt-check is not the French help" >&2; exit 1; }
english=$(zcat build/package/packaging/norwelt-check.en.1.gz)
grep -q '^\.SH EXAMPLES' <<<"$english" || { echo "the English man page of norwelt-check is not in English" >&2; exit 1; }
grep -q 'Shows this help' <<<"$english" || { echo "the English man page of norwelt-check is not the English help" >&2; exit 1; }
echo "Package: $deb"
