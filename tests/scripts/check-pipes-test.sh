#!/usr/bin/env bash
# Runs check-pipes.sh on a sample of pipelines: it must fail, and flag
# exactly the lines marked "# flagged".
#   check-pipes-test.sh CHECK-PIPES SAMPLE
set -euo pipefail
check=${1:?CHECK-PIPES}; sample=${2:?SAMPLE}
status=0
found=$(bash "$check" "$sample" 2>/dev/null) || status=$?
[ "$status" -eq 1 ] || { echo "check-pipes gave status $status on the sample, not 1" >&2; exit 1; }
flagged=$(sed -n 's/^[^:]*:\([0-9]*\): .*/\1/p' <<<"$found")
expected=$(grep -n '# flagged$' "$sample" | cut -d: -f1)
if [ "$flagged" != "$expected" ]; then
  echo "check-pipes flagged the lines" $flagged "of the sample instead of" $expected >&2
  exit 1
fi
echo "check-pipes flagged the $(wc -l <<<"$expected") lines marked"
