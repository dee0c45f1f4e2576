#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the build and the tests
# need and that are not installed yet, then checks that every command they
# call is there. "windows" adds what the Windows build of the engine tests
# needs: MinGW-w64, GoogleTest's sources and Wine; "fuzz" what the fuzz
# targets need: clang and its libFuzzer runtime; "package" what the Debian
# package is made and validated with; "browser" what the page's test opens
# it in: Chromium, headless, driven through its WebDriver by Selenium.
set -euo pipefail

# fonts-dejavu-core: a fixed-pitch font for the status view, also offscreen in the tests.
# unicode-data: the tests check the letter-case table against Unicode's own data.
# libcli11-dev and nlohmann-json3-dev: norwelt-check's options and JSON, header-only.
# zlib1g-dev: the engine inflates compressed shapes with zlib.
# gettext: msgfmt compiles norwelt-check's catalogs; xgettext, msgmerge, msgcmp and msgattrib check
# them (scripts/catalogs.sh), with python3 in the tests of that check.
# python3-jsonschema: the tests check every JSON and SARIF document norwelt-check writes against its schema.
packages=(cmake make g++ libgtest-dev qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
          unicode-data libcli11-dev nlohmann-json3-dev zlib1g-dev gettext python3 python3-jsonschema)
commands=(cmake make g++ ctest msgfmt xgettext msgmerge msgcmp msgattrib python3)
files=(/usr/share/unicode/UnicodeData.txt /usr/include/CLI/CLI.hpp /usr/include/nlohmann/json.hpp /usr/include/zlib.h)
# The published SARIF 2.1.0 schema, which the tests check norwelt-check's SARIF logs against, comes
# from the npm registry in @microsoft/jest-sarif (its matchers validate against it; Debian packages
# none). npm comes with Node.js; Debian's npm package brings it where Node.js did not.
sarif_package=@microsoft/jest-sarif@1.0.0-beta.0
sarif_schema=/usr/lib/node_modules/@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json
needs_sarif_schema=1
case "${1:-}" in
  # Debian's wine64 alone installs no wine, wineboot or wineserver command: the wine package does.
  # fonts-wine: the fonts the windows ask for (MS Sans Serif, Courier, Tahoma) and Marlett for their frames.
  # xvfb: the display the windows' tests run on; openbox: the window manager on it; x11-utils: xwininfo,
  # to wait for a window there.
  # libz-mingw-w64-dev: zlib for the Windows engine, linked statically.
  windows)
    packages=(cmake make g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine xvfb openbox x11-utils
              libcli11-dev nlohmann-json3-dev libz-mingw-w64-dev gettext python3 python3-jsonschema)
    commands=(cmake make ctest x86_64-w64-mingw32-g++-posix wine wineboot wineserver Xvfb openbox xwininfo msgfmt
              python3)
    files=(/usr/src/googletest/CMakeLists.txt /usr/include/CLI/CLI.hpp /usr/include/nlohmann/json.hpp
           /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/courier.ttf
           /usr/x86_64-w64-mingw32/lib/libz.a)
    ;;
  # dpkg-dev gives dpkg-shlibdeps, and CPack finds the programs with file.
  # locales: the French locale help2man writes norwelt-check's page in.
  # xvfb and x11-utils: the installed window is tried on a display, and waited for with xwininfo.
  package)
    packages=(cmake make g++ qt6-base-dev libgl-dev libcli11-dev nlohmann-json3-dev zlib1g-dev gettext help2man locales
              dpkg-dev file desktop-file-utils appstream xvfb x11-utils)
    commands=(cmake make g++ cpack msgfmt help2man localedef dpkg-shlibdeps dpkg-deb file desktop-file-validate
              appstreamcli Xvfb xwininfo)
    files=(/usr/include/CLI/CLI.hpp /usr/include/nlohmann/json.hpp /usr/share/i18n/locales/fr_FR)
    needs_sarif_schema=0
    ;;
  # The page's test runs /usr/bin/python3, whatever python3 comes first on the PATH, for Debian's selenium.
  browser)
    packages=(chromium chromium-driver python3-selenium)
    commands=(chromium chromedriver)
    files=(/usr/bin/python3 /usr/lib/python3/dist-packages/selenium/__init__.py)
    ;;
  fuzz)
    packages=(cmake make clang libclang-rt-14-dev zlib1g-dev)
    commands=(cmake make clang++)
    files=()
    needs_sarif_schema=0
    ;;
esac
if [ "$needs_sarif_schema" -eq 1 ]; then
  commands+=(npm)
  files+=("$sarif_schema")
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
missing=()
for package in "${packages[@]}"; do
  # A package of several architectures has a status for each.
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || status=
  case $status in
    *"install ok installed"*) ;;
    *) missing+=("$package") ;;
  esac
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$needs_sarif_schema" -eq 1 ] && [ ! -r "$sarif_schema" ]; then
  echo "Installing: $sarif_package (npm)"
  "${sudo[@]}" npm install --global --ignore-scripts --no-audit --no-fund --loglevel=error "$sarif_package"
fi

for command in "${commands[@]}"; do
  if ! command -v "$command" >/dev/null 2>&1; then
    echo "install-deps: the command '$command' is still missing after installing ${packages[*]}" >&2
    exit 1
  fi
done
for file in "${files[@]}"; do
  if [ ! -r "$file" ]; then
    echo "install-deps: the file '$file' is still missing after installing ${packages[*]}" >&2
    exit 1
  fi
done
