#!/usr/bin/env bash
# Installs what is missing, builds Vornix and runs every test: once in the C locale, once
# under a locale whose decimal mark is a comma, then each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=${VORNIX_BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
echo "== tests, C locale"
LC_ALL=C.UTF-8 LANG=C.UTF-8 ctest --test-dir "$build" --output-on-failure -j "$jobs"
echo "== tests, de_DE.UTF-8 (decimal comma)"
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ -f fuzz/CMakeLists.txt ] && command -v clang++ >/dev/null; then
  echo "== fuzz targets, ${VORNIX_FUZZ_SECONDS:-20} s each"
  fbuild="$build-fuzz"
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORNIX_FUZZ=ON -DVORNIX_BENCH=OFF >/dev/null
  cmake --build "$fbuild" -j "$jobs" --target vornix_fuzz_targets
  for t in "$fbuild"/fuzz/fuzz_*; do
    [ -f "$t" ] && [ -x "$t" ] || continue
    corpus="fuzz/corpus/$(basename "$t")"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    "$t" -max_total_time="${VORNIX_FUZZ_SECONDS:-20}" -print_final_stats=1 "$work" 2>&1 | tail -n 12
    rm -rf "$work"
  done
fi
echo "== all tests passed"
