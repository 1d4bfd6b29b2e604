#!/usr/bin/env bash
# Builds Pelavo and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
# Until the stage select exists, the game opens straight into the first stage.
[ $# -eq 0 ] && set -- --stage 1
exec ./build/app/pelavo "$@"
