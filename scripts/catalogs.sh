#!/usr/bin/env bash
# norwelt-check's message catalogs (po/), with Debian's gettext tools.
#
#   bash scripts/catalogs.sh update   the template po/norwelt-check.pot made
#                                     anew from the sources, and every
#                                     po/LANG.po merged with it
#   bash scripts/catalogs.sh check    fails unless the template and every
#                                     catalog are what update would make,
#                                     and every message has its translation
#                                     in every catalog, with the same places
#
# The messages are the first arguments of the calls Tr, TrN, TrC and TrCN
# (cli/Words.h) in cli/. Each is marked python-brace-format when it has a
# numbered place ({0}), so that msgfmt --check compares the places of
# every translation with its message's. --root DIR works on another tree
# laid out the same way (the tests of this script).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=${1:-}
shift || true
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    *) echo "catalogs: unknown argument $1" >&2; exit 2 ;;
  esac
done
cd "$root"
# The tools' own messages in English, whatever the user's language, so
# that their statistics can be read.
export LC_ALL=C.UTF-8 LANGUAGE=

domain=norwelt-check
template=po/$domain.pot
version=$(sed -n 's/^project(Norwelt VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The template from the sources, on standard output.
make_template() {
  local sources
  mapfile -t sources < <(find cli -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
  xgettext --language=C++ --from-code=UTF-8 --no-wrap --add-location=file --add-comments=TRANSLATORS: \
    --keyword= --keyword=Tr:1 --keyword=TrC:1c,2 --keyword=TrN:1,2 --keyword=TrCN:1c,2,3 \
    --flag=Tr:1:no-c-format --flag=TrC:2:no-c-format --flag=TrN:1:no-c-format --flag=TrN:2:no-c-format \
    --flag=TrCN:2:no-c-format --flag=TrCN:3:no-c-format \
    --package-name=$domain --package-version="$version" --copyright-holder=Ambrevoix \
    --msgid-bugs-address=ambrevoix@example.org --force-po -o - "${sources[@]}" |
    awk 'BEGIN { RS = "" }
         {
           if (NR == 1) sub(/^# SOME DESCRIPTIVE TITLE\./, "# The messages of norwelt-check.")
           if ($0 ~ /\nmsgid(_plural)? "[^\n]*\{[0-9]+\}/) sub(/#, no-c-format/, "#, no-c-format, python-brace-format")
           printf "%s%s", (NR > 1 ? "\n\n" : ""), $0
         }
         END { print "" }'
}

# A catalog merged with a template, on standard output.
merge() {
  msgmerge --quiet --no-wrap --previous --force-po -o - "$1" "$2"
}

# A file without the lines that say when it was made.
undated() {
  grep -v '^"POT-Creation-Date: ' "$1"
}

# The messages of a catalog, but for obsolete ones, of which a plural form
# is empty; fails when there is one.
empty_forms() {
  awk '/^msgid / { msgid = $0 }
       /^msgstr\[[0-9]+\] ""$/ { pending = FILENAME ":" FNR ": " $1 " of " msgid; next }
       pending != "" && !/^"/ { print pending; found = 1 }
       { pending = "" }
       END { if (pending != "") { print pending; found = 1 } exit found }' "$1"
}

# FILE.new in FILE's place, unless they differ only in when they were made.
replace() {
  if [ -e "$1" ] && cmp -s <(undated "$1") <(undated "$1.new"); then
    rm "$1.new"
  else
    mv "$1.new" "$1"
  fi
}

catalogs=(po/*.po)
[ -e "${catalogs[0]}" ] || catalogs=()

case "$mode" in
  update)
    make_template >"$template.new"
    replace "$template"
    for po in "${catalogs[@]}"; do
      merge "$po" "$template" >"$po.new"
      replace "$po"
    done
    echo "catalogs: $template and ${#catalogs[@]} catalog(s) updated"
    ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    failed=0
    make_template >"$work/fresh.pot"
    if ! diff -u <(undated "$template") <(undated "$work/fresh.pot") >"$work/diff"; then
      echo "catalogs: $template is not what the sources give (bash scripts/catalogs.sh update):" >&2
      cat "$work/diff" >&2
      failed=1
    fi
    for po in "${catalogs[@]}"; do
      merge "$po" "$work/fresh.pot" >"$work/merged.po"
      if ! diff -u <(undated "$po") <(undated "$work/merged.po") >"$work/diff"; then
        echo "catalogs: $po is not merged with the sources' messages (bash scripts/catalogs.sh update):" >&2
        cat "$work/diff" >&2
        failed=1
      fi
      if ! grep -q '^"Content-Type: text/plain; charset=UTF-8\\n"$' "$po"; then
        echo "catalogs: $po is not in UTF-8" >&2
        failed=1
      fi
      # Every message of the sources translated, none fuzzy.
      if ! msgcmp "$po" "$work/fresh.pot" 2>"$work/msgcmp"; then
        echo "catalogs: $po lacks translations:" >&2
        cat "$work/msgcmp" >&2
        failed=1
      fi
      # The places and the header as msgfmt checks them; nothing untranslated or fuzzy.
      if ! msgfmt --check --statistics -o /dev/null "$po" 2>"$work/msgfmt"; then
        echo "catalogs: msgfmt refuses $po:" >&2
        cat "$work/msgfmt" >&2
        failed=1
      elif grep -q -E 'fuzzy|untranslated' "$work/msgfmt"; then
        echo "catalogs: $po: $(cat "$work/msgfmt")" >&2
        failed=1
      else
        echo "catalogs: $po: $(cat "$work/msgfmt")"
      fi
      # msgfmt and msgcmp count a message as translated by its first form alone.
      if ! empty_forms "$po" >"$work/empty"; then
        echo "catalogs: $po has messages with an empty plural form:" >&2
        cat "$work/empty" >&2
        failed=1
      fi
    done
    [ "$failed" -eq 0 ] || exit 1
    echo "catalogs: $template and ${#catalogs[@]} catalog(s) up to date, every message translated"
    ;;
  *)
    echo "usage: bash scripts/catalogs.sh update|check [--root DIR]" >&2
    exit 2
    ;;
esac
