#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS (default 600) and prints, per target, the executions,
# the coverage reached and the findings, each with its message. A finding
# does not stop a target: it runs on (libFuzzer's fork mode) and the input is kept beside the
# log. Logs go to VORNIX_FUZZ_LOGS (default fuzz-logs/ in the build folder). VORNIX_FUZZ_JOBS
# targets run at the same time (default 1). Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/deps.sh
. scripts/fuzzlib.sh

build=${VORNIX_BUILD_DIR:-build}
fbuild="$build-fuzz"
fuzz_build "$fbuild" "$(nproc)"
logs=${VORNIX_FUZZ_LOGS:-$fbuild/fuzz-logs}
mkdir -p "$logs"
jobs=${VORNIX_FUZZ_JOBS:-1}

echo "== fuzz targets, $seconds s each, $jobs at a time; logs in $logs"
summaries=()
for t in $(fuzz_targets "$fbuild"); do
  name=$(basename "$t")
  summary="$logs/$name.summary"
  summaries+=("$summary")
  (fuzz_run "$t" "$seconds" "$logs/$name.log" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 >"$summary" 2>&1 || true) &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
found=0
for s in "${summaries[@]}"; do
  cat "$s"
  grep -q 'findings [1-9]' "$s" && found=1
done
exit "$found"
