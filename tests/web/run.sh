#!/usr/bin/env bash
# Runs the browser test against a built web preset: puppeteer-core from npm (installed once into
# BUILD_WEB/browser), headless Chromium from Debian's chromium package.
# Usage: tests/web/run.sh [BUILD_WEB]   (default: build-web)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
web="$(realpath "${1:-$here/../../build-web}")"
runner="$web/browser"
mkdir -p "$runner"
if [ ! -d "$runner/node_modules/puppeteer-core" ]; then
  (cd "$runner" && npm install --no-audit --no-fund --loglevel=error --no-save puppeteer-core@24.43.1)
fi
# Node finds the package from the script's own folder, so the script runs from beside it.
cp "$here/browser_test.mjs" "$runner/"
exec node "$runner/browser_test.mjs" "$web" "$web/artifacts"
