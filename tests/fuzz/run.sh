#!/usr/bin/env bash
# Builds the template-loader fuzzer with clang and runs it on the seed corpus.
#   tests/fuzz/run.sh [SECONDS]   (default 60)
# Exits non-zero when the fuzzer finds a crash, a sanitizer report or a
# broken promise (a rejected file must log exactly one error line).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="${VARNOK_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root/tests/fuzz/project" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

# New inputs go to a scratch corpus; the seeds in the tree stay as they are.
corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cd "$findings"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/template_loader_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -dict="$root/tests/fuzz/template.dict" "$corpus" "$root/tests/fuzz/seeds"
