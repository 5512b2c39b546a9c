#!/usr/bin/env bash
# Reruns every generator under data/ (data/**/make_*.py) on a scratch copy of
# data/ and fails when what they write differs from the files in data/:
# generated data is changed by changing its generator, never by hand. The
# tree is only read, so uncommitted edits stay as they are, and the check
# runs outside a git checkout too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -a "$root/data" "$scratch/data"
(cd "$scratch" && find data -name 'make_*.py' | sort | while read -r generator; do
  PYTHONDONTWRITEBYTECODE=1 python3 "$generator" >/dev/null
done)
# Each generator writes beside itself, so the copy's files are what they write now.
if ! diff -r -q --exclude=__pycache__ "$root/data" "$scratch/data" >"$scratch/differences"; then
  echo "generated data differs from its generators (rerun them and commit the result):"
  sed -e "s|$scratch/data|generated|g" -e "s|$root/||g" "$scratch/differences"
  exit 1
fi
echo "generated data matches its generators"
