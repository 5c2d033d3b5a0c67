#!/usr/bin/env bash
# Runs a command on a fresh X server (Xvfb) with the openbox window manager, once per screen
# size given, and ends both afterwards:
#   scripts/with-wm.sh 1280x720 1366x768 -- command args...
# The command sees DISPLAY, QT_QPA_PLATFORM=xcb and VORNIX_SCREEN (the size). Exits with the
# first failing status, or 77 (a skipped test for CTest) when Xvfb or openbox is missing.
set -uo pipefail

sizes=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do sizes+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [ ${#sizes[@]} -eq 0 ] || [ $# -eq 0 ]; then
  echo "usage: $0 WIDTHxHEIGHT... -- command args..." >&2
  exit 2
fi
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=
  xvfb_pid=
}
trap 'stop; rm -rf "$work"' EXIT

# Waits up to 30 s for a file to appear.
await() {
  for _ in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

status=0
for size in "${sizes[@]}"; do
  rm -f "$work/display" "$work/wm-ready"
  # Xvfb picks a free display number itself and writes it to the given descriptor.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  if ! await "$work/display"; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  # openbox runs the start-up command once it manages the screen.
  openbox --sm-disable --startup "touch $work/wm-ready" 2>"$work/wm.log" &
  wm_pid=$!
  for _ in $(seq 300); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
  done
  if [ ! -e "$work/wm-ready" ]; then
    echo "openbox did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
  echo "== screen $size on $DISPLAY"
  QT_QPA_PLATFORM=xcb VORNIX_SCREEN="$size" "$@"
  rc=$?
  [ $rc -ne 0 ] && [ $status -eq 0 ] && status=$rc
  stop
done
exit $status
