#!/usr/bin/env bash
# Installs what is missing, builds Vornix and runs every test: once in the C locale, once
# under a locale whose decimal mark is a comma, then each fuzz target for a short while, then
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer. Any test failure or
# sanitizer report fails the run, and so does a fuzz finding (printed with the path of its input).
# VORNIX_FUZZ_SECONDS sets the time per target (default 20); VORNIX_SANITIZE_SUITE=0 leaves the
# sanitizer run out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
. scripts/fuzzlib.sh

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
  seconds=${VORNIX_FUZZ_SECONDS:-20}
  echo "== fuzz targets, $seconds s each"
  fbuild="$build-fuzz"
  fuzz_build "$fbuild" "$jobs"
  mkdir -p "$fbuild/fuzz-logs"
  for t in $(fuzz_targets "$fbuild"); do
    log="$fbuild/fuzz-logs/$(basename "$t").log"
    if ! fuzz_run "$t" "$seconds" "$log"; then
      tail -n 60 "$log"
      echo "== fuzz target $(basename "$t") found a fault (log and input: $log*)"
      exit 1
    fi
  done
fi

if [ "${VORNIX_SANITIZE_SUITE:-1}" != 0 ]; then
  echo "== tests under ASan + UBSan (clang), C locale"
  sbuild="$build-sanitize"
  CC=clang CXX=clang++ cmake -S . -B "$sbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORNIX_SANITIZE=ON -DVORNIX_BENCH=OFF >/dev/null
  cmake --build "$sbuild" -j "$jobs"
  # A report ends the test program with a failure; leaks count as reports.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LC_ALL=C.UTF-8 LANG=C.UTF-8 ctest --test-dir "$sbuild" --output-on-failure -j "$jobs"
fi
echo "== all tests passed"
