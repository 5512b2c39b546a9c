#!/usr/bin/env bash
# Reruns every generator under data/ (data/**/make_*.py) and fails when the
# files they write differ from the checked-in ones: generated data is changed
# by changing its generator, never by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
find data -name 'make_*.py' | sort | while read -r generator; do
  PYTHONDONTWRITEBYTECODE=1 python3 "$generator" >/dev/null
done
# The generators themselves are left out: what is compared is what they write.
changed=$(git status --porcelain -- data ':!data/**/*.py')
if [ -n "$changed" ]; then
  echo "generated data differs from its generators (rerun them and commit the result):"
  echo "$changed"
  git --no-pager diff --stat -- data ':!data/**/*.py'
  exit 1
fi
echo "generated data matches its generators"
