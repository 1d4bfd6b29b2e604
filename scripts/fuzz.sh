#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a while over its committed seeds:
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]
# Targets run side by side, PARALLEL at a time (default: half the cores), each on one core.
# New inputs go to build-asan/fuzz/corpus-<target>; a crash leaves its input in build-asan/fuzz/.
# Ends with one line per target: executions, coverage (edges) and features.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
parallel=${PARALLEL:-$(( ($(nproc) + 1) / 2 ))}
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${JOBS:-6}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run_target() {
  local target=$1
  mkdir -p "build-asan/fuzz/corpus-$target"
  (cd build-asan/fuzz && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus-$target" "../../fuzz/corpus/$target") >"build-asan/fuzz/$target.log" 2>&1
}

summarise() {
  local target=$1 log=build-asan/fuzz/$1.log runs last cov ft
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  last=$(grep -E '#[0-9]+.*cov:' "$log" | tail -1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*')
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*')
  echo "$target: ${runs} executions in ${seconds}s, coverage ${cov} edges, ${ft} features"
}

echo "== ${#targets[@]} targets, ${seconds}s each, $parallel at a time"
declare -A pids=()
failed=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
  pids[$target]=$!
done
for target in "${targets[@]}"; do
  wait "${pids[$target]}" || failed+=("$target")
done
for target in "${failed[@]}"; do
  echo "== $target failed:"
  tail -30 "build-asan/fuzz/$target.log"
done
for target in "${targets[@]}"; do
  [[ " ${failed[*]} " == *" $target "* ]] || summarise "$target"
done
[ ${#failed[@]} -eq 0 ]
