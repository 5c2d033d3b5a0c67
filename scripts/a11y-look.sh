#!/usr/bin/env bash
# Reads the running program as a screen reader does. A copy of the build's program folder, with
# the sample stored as SAMPLE, is started under Xvfb and openbox on a D-Bus session of its own
# with Qt's accessibility bridge on. Key presses alone finish the first start (the storage target
# dialog and its question), open the sample and its first building; at each step the names and
# roles that scripts/a11y-names.py finds and a screenshot go into OUT_DIR.
#
#   [A11Y_LOOK_LANGUAGE=DEU] scripts/a11y-look.sh [BUILD_DIR [OUT_DIR]]
#
# Needs xvfb, openbox, xdotool, imagemagick, python3-pyatspi, at-spi2-core and dbus-x11; nothing
# in the build or the tests does, so they are not in deps.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
out=$(mkdir -p "${2:-$build/a11y-look}" && cd "${2:-$build/a11y-look}" && pwd)

if [[ "${A11Y_LOOK_INSIDE:-}" != 1 ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -r "$build/bin" "$work/prog"
    "$work/prog/vornix-card" import "$work/prog" "$work/prog/vornsample.vorn" --name SAMPLE >/dev/null
    A11Y_LOOK_INSIDE=1 A11Y_LOOK_WORK="$work" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" \
        xvfb-run -a -s '-screen 0 1280x800x24' dbus-run-session -- "$0" "$build" "$out" 2>&1 |
        grep -v '^dbus-daemon' || true
    exit 0
fi

names() { /usr/bin/python3 "$here/a11y-names.py" >"$out/$1.txt" 2>&1 || true; }
shot() { import -window root "$out/$1.png"; }
key() { xdotool key "$@"; sleep 0.7; }
# The catalogue's text of an id in the language of the run.
text() {
    /usr/bin/python3 -c 'import sys, xml.etree.ElementTree as t
node = t.parse(sys.argv[1]).find(f".//text[@id=\"{sys.argv[2]}\"]/{sys.argv[3]}")
print(node.text if node is not None else sys.argv[2])' "$A11Y_LOOK_WORK/prog/vornlanguage.xml" "$1" "${A11Y_LOOK_LANGUAGE:-ENG}"
}
# Presses Tab until the input of that role and name has the focus.
tab_to() {
    for _ in $(seq 60); do
        [[ "$(/usr/bin/python3 "$here/a11y-names.py" --focused || true)" == "$1" ]] && return 0
        key Tab
    done
    echo "never reached $1" >&2
    return 1
}

mkdir -p "$XDG_CONFIG_HOME/Quendal"
if [[ -n "${A11Y_LOOK_LANGUAGE:-}" ]]; then
    printf '[General]\nLANGUAGEID=%s\nSHOWTEMP=1\n' "$A11Y_LOOK_LANGUAGE" >"$XDG_CONFIG_HOME/Quendal/Vornix.conf"
fi
openbox >/dev/null 2>&1 &
/usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' # starts the accessibility bus
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$A11Y_LOOK_WORK/prog/Vornix" >"$out/vornix.log" 2>&1 &
program=$!
sleep 4

shot 1-storage-target; names 1-storage-target
key Return # OK: no card, the hard disk
shot 2-question; names 2-question
key Return # Yes: keep the data beside the program
sleep 2
shot 3-first-start; names 3-first-start
tab_to "push button: $(text OPEN)"
key space
shot 4-project-chooser; names 4-project-chooser
key Down Return # the first (only) project
sleep 1.5
key Tab
tab_to "push button: $(text OPEN)" # the building panel's
key Return # a focused button takes Return as well as Space
shot 5-building-chooser; names 5-building-chooser
key Down Return
sleep 2
shot 6-building; names 6-building
kill "$program" 2>/dev/null || true
echo "names and screenshots in $out"
