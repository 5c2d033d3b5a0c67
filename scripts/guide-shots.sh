#!/usr/bin/env bash
# Takes the user's guide's screenshots again, for every language of the guide, into
# docs/guide/images/<LANG>/: the program's windows with the sample project (made by the tool
# vornix_guideshots on a fresh X server, see scripts/with-wm.sh) and the first page of the
# sample building's printed report (rendered with headless Chromium). Run it after a change
# to a window, a catalogue text or the report's style sheet, then rebuild the guide:
#
#   scripts/guide-shots.sh [LANG...]        (default: ENG NLD DEU FRA)
#   cmake --build build --target vornix_help
#
# Needs a configured build tree (build/ or VORNIX_BUILD_DIR), Xvfb and openbox (scripts/deps.sh
# installs them), and chromium with poppler-utils, which the tests do not need:
#   apt-get install -y chromium poppler-utils
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VORNIX_BUILD_DIR:-build}
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(ENG NLD DEU FRA)

for tool in chromium pdftoppm Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "guide-shots: $tool is missing" >&2; exit 1; }
done

cmake --build "$build" -j2 --target vornix_guideshots Vornix vornix-card vornix_resources >/dev/null
bin=$repo/$build/bin
shots=$repo/$build/tools/vornix_guideshots

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of our own: nothing of the user's is read or changed.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME"

# The windows, one run of the program per language on one X server.
# shellcheck disable=SC2016  # the inner script gets its values as arguments
scripts/with-wm.sh 1280x1024 -- bash -c '
    shots=$1; bin=$2; images=$3; work=$4; shift 4
    for language in "$@"; do
        echo "guide-shots: windows in $language"
        "$shots" "$bin" "$language" "$images/$language" "$work" || exit 1
    done' guide-shots "$shots" "$bin" "$repo/docs/guide/images" "$work" "${languages[@]}"

# The report: the page the program printed, as the browser prints it on A4, page by page (the
# blank space above each page's footer left out): the letterhead and the building's balance,
# the rooms with their verdicts, the to-do list.
for language in "${languages[@]}"; do
    echo "guide-shots: report in $language"
    page=$work/vornhtm-$language.htm
    profile=$(mktemp -d)
    chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$profile" --no-pdf-header-footer \
        --print-to-pdf="$work/report-$language.pdf" "file://$page" >/dev/null 2>&1 || true
    rm -rf "$profile"
    [ -s "$work/report-$language.pdf" ] || { echo "guide-shots: chromium wrote no PDF" >&2; exit 1; }
    rm -f docs/guide/images/"$language"/report[0-9]*.png
    pdftoppm -r 80 -png "$work/report-$language.pdf" "$work/report-$language"
    for f in "$work/report-$language"-*.png; do
        n=${f##*-}
        n=$((10#${n%.png}))
        QT_QPA_PLATFORM=offscreen "$shots" --trim-page "$f" "docs/guide/images/$language/report$n.png"
    done
done
echo "guide-shots: pictures in docs/guide/images/"
