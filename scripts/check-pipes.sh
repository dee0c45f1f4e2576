#!/usr/bin/env bash
# Fails on a pipe into a reader that stops before its input ends, in the
# project's shell scripts (or in the files named):
#   check-pipes.sh [FILE...]
# grep -q (-l, -L, -m, --quiet, --silent, --max-count, --files-with...)
# leaves at its first match and head after its lines; the writer then dies
# of a broken pipe, and under pipefail, which every script here sets, the
# whole pipeline fails or not as the timing goes. Read the output whole
# instead: into a variable, then test it (grep -q <<<"$text", case, [[ ]]).
# Each finding is one line, FILE:LINE: TEXT.
set -euo pipefail

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  cd "$(dirname "$0")/.."
  # The shell scripts: *.sh, and files that start with a shell's #! line.
  while IFS= read -r -d '' file; do
    case $file in
      *.sh) files+=("$file") ;;
      *) IFS= read -r first <"$file" || true
         case $first in '#!'*sh | '#!'*bash | '#!'*'env bash'*) files+=("$file") ;; esac ;;
    esac
  done < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f -print0)
fi

# In each line, every text after a lone | (not ||; |& too), and a line
# after one that ends in |, is the start of a pipe's reader.
awk '
  function early(reader) {
    sub(/^&/, "", reader)
    if (reader ~ /^[ \t]*head([ \t);&`]|$)/) return 1
    return reader ~ /^[ \t]*[ef]?grep([ \t]+[^|;&]*)?[ \t]+(-[A-Za-z]*[qlLm][A-Za-z0-9]*|--quiet|--silent|--max-count|--files-with)/
  }
  FNR == 1 { continued = 0 }
  /^[ \t]*#/ { next }
  {
    line = $0
    gsub(/\|\|/, "  ", line)
    count = split(line, parts, "|")
    found = continued && early(parts[1])
    for (i = 2; i <= count; i++) if (early(parts[i])) found = 1
    if (found) { print FILENAME ":" FNR ": " $0; bad = 1 }
    continued = line ~ /\|[ \t]*(\\)?$/
  }
  END { exit bad }
' "${files[@]}" || {
  echo "check-pipes: a pipe into a reader that stops early fails under pipefail when its writer is cut off; read the output whole first" >&2
  exit 1
}
