#!/usr/bin/env bash
# Builds Pelavo twice (release with debug info, and clang with AddressSanitizer + UBSan and the
# fuzz targets) and runs the whole test suite on both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset" -DPELAVO_WERROR="$werror"
  cmake --build --preset "$preset"
  ctest --preset "$preset" --timeout 600
done
