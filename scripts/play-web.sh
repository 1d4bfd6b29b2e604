#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine: open the address it prints.
# The page needs the desktop build's assets, so the default preset's assets are built first.
# PORT chooses the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target assets_copy soundgen_run art_scramble lint_shipped_assets
cmake --preset web >/dev/null
cmake --build --preset web
port="${PORT:-8080}"
echo "Pelavo in the browser: http://127.0.0.1:$port/index.html (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
