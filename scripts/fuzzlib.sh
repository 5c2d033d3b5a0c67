# Shared by scripts/test.sh and scripts/fuzz.sh (sourced, not run): builds the libFuzzer
# targets and runs one of them over a copy of its seed corpus.

# fuzz_build BUILD_DIR JOBS: configures and builds every fuzz target with clang.
fuzz_build() {
  CC=clang CXX=clang++ cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORNIX_FUZZ=ON -DVORNIX_BENCH=OFF >/dev/null
  cmake --build "$1" -j "$2" --target vornix_fuzz_targets
}

# fuzz_targets BUILD_DIR: the target programs, one per line.
fuzz_targets() {
  for t in "$1"/fuzz/fuzz_*; do
    [ -f "$t" ] && [ -x "$t" ] && echo "$t"
  done
}

# fuzz_run PROGRAM SECONDS LOG [libFuzzer options...]: runs the target for SECONDS over a copy
# of fuzz/corpus/<target> with its dictionary fuzz/<target>.dict when there is one, in a
# temporary folder of its own (the corpus copy and the inputs it found faults with go there; a
# finding's input is kept as LOG.<artifact>), with TMPDIR, where the target writes its files,
# a folder of its own too. The fuzzer's output goes
# to LOG. Prints one line: target, executions, coverage, findings. Returns the fuzzer's status.
fuzz_run() {
  local program=$1 seconds=$2 log=$3
  shift 3
  local name work status=0
  name=$(basename "$program")
  work=$(mktemp -d)
  mkdir -p "$work/corpus" "$work/found"
  # The targets' own files go to memory when it can hold them: the card target writes and
  # removes small folder trees thousands of times a second.
  local files
  files=$(mktemp -d -p /dev/shm 2>/dev/null) || files="$work/tmp"
  mkdir -p "$files"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name"/. "$work/corpus"/
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  TMPDIR="$files" "$program" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/found/" "${dict[@]}" "$@" "$work/corpus" >"$log" 2>&1 || status=$?
  local f
  for f in "$work"/found/*; do
    [ -f "$f" ] && cp "$f" "$log.$(basename "$f")"
  done
  local runs cov findings
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
  findings=$(find "$work/found" -type f | wc -l)
  printf '%-16s executions %-10s coverage %-6s findings %s\n' "$name" "${runs:-0}" "${cov:-?}" "$findings"
  # Each finding's input run once more, for its message (fork mode keeps the jobs' output apart).
  for f in "$work"/found/*; do
    [ -f "$f" ] || continue
    local what
    what=$(TMPDIR="$files" timeout 120 "$program" "$f" 2>&1 | grep -m 1 '^FINDING: \|^SUMMARY: ' || true)
    echo "    $(basename "$f"): ${what:-no message}"
  done
  rm -rf "$work" "$files"
  return "$status"
}
