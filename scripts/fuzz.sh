#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a while over its committed seeds:
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]
# New inputs go to build-asan/fuzz/corpus-<target>; a crash leaves its input in build-asan/fuzz/.
# Ends with one line per target: executions, coverage (edges) and features.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${JOBS:-6}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
summary=()
for target in "${targets[@]}"; do
  scratch=build-asan/fuzz/corpus-$target
  mkdir -p "$scratch"
  log=build-asan/fuzz/$target.log
  echo "== $target: ${seconds}s"
  (cd build-asan/fuzz && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus-$target" "../../fuzz/corpus/$target") >"$log" 2>&1 || { tail -30 "$log"; exit 1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  last=$(grep -E '#[0-9]+.*cov:' "$log" | tail -1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*')
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*')
  summary+=("$target: ${runs} executions in ${seconds}s, coverage ${cov} edges, ${ft} features")
done
printf '%s\n' "${summary[@]}"
