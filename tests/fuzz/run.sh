#!/usr/bin/env bash
# Builds the fuzz targets with clang (into VARNOK_FUZZ_BUILD_DIR, default
# build-fuzz/) and runs each on its seeds, sharing one
# time budget between them (SECONDS / targets each), as many targets at once
# as there are processors (VARNOK_FUZZ_JOBS to choose).
#   tests/fuzz/run.sh [SECONDS] [TARGET...]   (default 120 s over every target)
# Exits non-zero when a target finds a crash, a sanitizer report or a broken
# promise (a rejected file must log exactly one error line, and so on).
# Prints one line per target with the number of inputs it ran.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-120}"
shift || true
build="${VARNOK_FUZZ_BUILD_DIR:-$root/build-fuzz}"

# target : seed folders : longest input
targets=(
  "template_loader_fuzzer:tests/fuzz/seeds/template:4096"
  "scene_loader_fuzzer:tests/fuzz/seeds/scene tests/fuzz/seeds/template:8192"
  "map_loader_fuzzer:data/assets/maps tests/fuzz/seeds/map:16384"
  "animator_controller_fuzzer:data/animations:8192"
  "material_fuzzer:data/materials:1024"
  "script_fuzzer:tests/fuzz/seeds/script:4096"
  "prefs_dump_fuzzer:tests/fuzz/seeds/prefs:2048"
  "catalogue_decoder_fuzzer:tests/fuzz/seeds/catalogue:8192"
  "image_decoder_fuzzer:tests/fuzz/seeds/image:4096"
)
if [ "$#" -gt 0 ]; then
  chosen=()
  for t in "${targets[@]}"; do
    for want in "$@"; do [ "${t%%:*}" = "$want" ] && chosen+=("$t"); done
  done
  targets=("${chosen[@]}")
fi

# A build folder configured with VARNOK_FUZZ (CI's sanitizer build, or one
# this script made before) builds the targets as it is; any other gets the
# targets on their own (tests/fuzz/project).
if ! grep -qs '^VARNOK_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  generator=()
  if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S "$root/tests/fuzz/project" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
names=()
for t in "${targets[@]}"; do names+=("${t%%:*}"); done
# Quiet when it builds; the compiler's words when it does not.
if ! cmake --build "$build" -j "$(nproc)" --target "${names[@]}" >"$build/build.log" 2>&1; then
  grep -E 'error|FAILED' "$build/build.log" | head -40 >&2
  echo "fuzz targets did not build: $build/build.log" >&2
  exit 1
fi

each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1
# Each target fuzzes for its share on a processor of its own, as many at once
# as there are processors; the budget is fuzzing time per target, not wall time.
parallel="${VARNOK_FUZZ_JOBS:-$(nproc)}"

# fuzz_one TARGET-ENTRY: runs one target; its output goes to its log.
fuzz_one() {
  local name="${1%%:*}"
  local rest="${1#*:}"
  local seeds="${rest%:*}"
  local max_len="${rest##*:}"
  # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
  local corpus="$build/corpus/$name"
  local findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  local seed_dirs=()
  for s in $seeds; do seed_dirs+=("$root/$s"); done
  local dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  # libFuzzer exits 0 only when the time ran out with nothing found; its
  # status is kept for the summary, since a background job's is lost.
  local status=0
  (cd "$findings" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$name" -max_total_time="$each" -max_len="$max_len" -timeout=10 -print_final_stats=1 "${dict[@]}" \
    "$corpus" "${seed_dirs[@]}" > "$build/$name.log" 2>&1) || status=$?
  echo "$status" > "$build/$name.status"
}

rm -f "$build"/*.status
pids=()
for i in "${!targets[@]}"; do
  if [ "$i" -ge "$parallel" ]; then wait "${pids[$((i - parallel))]}"; fi
  fuzz_one "${targets[$i]}" &
  pids+=($!)
done
wait

summary=()
failed=0
for t in "${targets[@]}"; do
  name="${t%%:*}"
  echo "== $name: ${each}s"
  grep -E "^(==|#[0-9]+ +DONE|stat::number_of_executed_units|SUMMARY|ERROR)" "$build/$name.log" || true
  runs=$(grep -Eo "stat::number_of_executed_units: [0-9]+" "$build/$name.log" | grep -Eo "[0-9]+$" || echo "?")
  status=$(cat "$build/$name.status" 2>/dev/null || echo "none")
  if [ "$status" != 0 ]; then
    echo "$name FAILED (exit status $status): see $build/$name.log and $build/findings/$name"
    failed=1
  fi
  summary+=("$name: $runs runs in ${each}s")
done
[ "$failed" = 0 ] || exit 1
echo "== fuzz runs"
printf '%s\n' "${summary[@]}"
