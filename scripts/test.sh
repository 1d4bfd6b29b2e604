#!/usr/bin/env bash
# Builds Pelavo twice (release with debug info, and clang with AddressSanitizer + UBSan and the
# fuzz targets) and runs the whole test suite on both; then builds the page (preset web) and runs it
# in headless Chromium. PELAVO_SKIP_WEB=1 leaves the browser step out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset" -DPELAVO_WERROR="$werror"
  cmake --build --preset "$preset"
  # A test that fails is run once more: the log keeps the failed try and its output, and only a test
  # that fails twice in a row fails the run, so one rare flake does not stop it and a broken test does.
  ctest --preset "$preset" --timeout 600 --parallel "$(nproc)" --repeat until-pass:2
done

if [ "${PELAVO_SKIP_WEB:-}" != "1" ]; then
  echo "== web =="
  cmake --preset web -DPELAVO_WERROR="$werror"
  cmake --build --preset web
  bash tests/web/run.sh build-web
fi
