#!/usr/bin/env bash
# scripts/catalogs.sh check passes on catalogs in step with their sources,
# and fails, saying why, on each fault a change of the sources or of a
# translation can bring: a message of the sources missing from the template
# or from a catalog, a translation removed, left fuzzy, or with other places
# than its message, a plural form left out, a catalog not in UTF-8.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/../../scripts/catalogs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree laid out as the repository's: its version, cli/ and po/.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/cli" "$work/tree/po"
  echo 'project(Norwelt VERSION 1.0 LANGUAGES CXX)' >"$work/tree/CMakeLists.txt"
  cat >"$work/tree/cli/Sample.cpp" <<'CPP'
void Say(const Words& words, int n) {
  // TRANSLATORS: a route's name.
  words.Tr("{0} is checked", name);
  words.TrN("{0} activity", "{0} activities", n, n);
  words.TrC("kind of file", "engine");
}
CPP
  cat >"$work/tree/po/fr.po" <<'PO'
msgid ""
msgstr ""
"Project-Id-Version: norwelt-check 1.0\n"
"PO-Revision-Date: 2026-01-01 00:00+0000\n"
"Last-Translator: Ambrevoix <ambrevoix@example.org>\n"
"Language-Team: French\n"
"Language: fr\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"
PO
  touch "$work/tree/po/norwelt-check.pot"
  bash "$script" update --root "$work/tree" >/dev/null
  # The translations, as a translator writes them into the merged catalog.
  python3 - "$work/tree/po/fr.po" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
for english, french in [
    ('msgid "{0} is checked"\nmsgstr ""', 'msgid "{0} is checked"\nmsgstr "{0} est contrôlé"'),
    ('msgstr[0] ""\nmsgstr[1] ""', 'msgstr[0] "{0} activité"\nmsgstr[1] "{0} activités"'),
    ('msgid "engine"\nmsgstr ""', 'msgid "engine"\nmsgstr "locomotive"'),
]:
    assert english in text, english
    text = text.replace(english, french)
open(path, "w", encoding="utf-8").write(text)
PY
}

failures=0
# Runs the check on the tree; "pass" or the words its complaint must hold.
expect() {
  local what=$1 wanted=$2 status=0
  bash "$script" check --root "$work/tree" >"$work/out" 2>&1 || status=$?
  if [ "$wanted" = pass ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $what: the check failed:"; cat "$work/out"; failures=$((failures + 1))
    else
      echo "ok: $what"
    fi
  elif [ "$status" -eq 0 ]; then
    echo "FAIL: $what: the check passed"; cat "$work/out"; failures=$((failures + 1))
  elif ! grep -q -F -- "$wanted" "$work/out"; then
    echo "FAIL: $what: the check failed without saying \"$wanted\":"; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

make_tree
expect "catalogs in step with their sources" pass

make_tree
sed -i 's/words.TrC/words.Tr("{0} routes", n);\n  words.TrC/' "$work/tree/cli/Sample.cpp"
expect "a new message of the sources" "is not what the sources give"

make_tree
sed -i 's/{0} is checked/{0} is checked now/' "$work/tree/cli/Sample.cpp"
bash "$script" update --root "$work/tree" >/dev/null
expect "a message changed, its old translation left fuzzy" "1 fuzzy translation"

make_tree
sed -i 's/"{0} est contrôlé"/""/' "$work/tree/po/fr.po"
expect "a translation removed" "lacks translations"

make_tree
sed -i 's/^msgid "{0} is checked"/#, fuzzy\nmsgid "{0} is checked"/' "$work/tree/po/fr.po"
expect "a translation marked fuzzy" "lacks translations"

make_tree
sed -i 's/"{0} est contrôlé"/"{1} est contrôlé"/' "$work/tree/po/fr.po"
expect "a translation with another place" "msgfmt refuses"

make_tree
sed -i 's/"{0} est contrôlé"/"est contrôlé"/' "$work/tree/po/fr.po"
expect "a translation without its place" "msgfmt refuses"

make_tree
sed -i 's/^msgstr\[1\] .*/msgstr[1] ""/' "$work/tree/po/fr.po"
expect "a plural form left out" "an empty plural form"

make_tree
sed -i 's/"{0} activity", "{0} activities", n, n/"an activity", "activities", n/' "$work/tree/cli/Sample.cpp"
bash "$script" update --root "$work/tree" >/dev/null
msgattrib --clear-fuzzy --clear-previous --no-wrap -o "$work/tree/po/fr.po" "$work/tree/po/fr.po"
sed -i -e 's/^msgstr\[0\] .*/msgstr[0] "une activité"/' -e 's/^msgstr\[1\] .*/msgstr[1] ""/' "$work/tree/po/fr.po"
expect "a plural form without places left out" "an empty plural form"

make_tree
sed -i 's/charset=UTF-8/charset=ISO-8859-1/' "$work/tree/po/fr.po"
expect "a catalog in another code set" "not in UTF-8"

make_tree
sed -i 's/TRANSLATORS: a route.s name/TRANSLATORS: the name of a route/' "$work/tree/cli/Sample.cpp"
expect "a translators' comment changed in the sources" "is not what the sources give"

make_tree
sed -i '$a\\n#, python-brace-format\nmsgid "{0} gone"\nmsgstr "{0} parti"' "$work/tree/po/fr.po"
expect "a translation no message of the sources has" "is not merged"

[ "$failures" -eq 0 ] || { echo "$failures fault(s) not caught as they should be"; exit 1; }
