#!/usr/bin/env bash
# Installs what is missing, builds Vornix and starts it from the build's program folder,
# where its companion files lie beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${VORNIX_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/Vornix" "$@"
