#!/usr/bin/env bash
# Prints the sample's balancing sheet as a browser prints it and checks the pages: the sheet is
# made with vornix-card from the sample project (report --balancing), printed to PDF (A4) with
# headless Chromium and read back with pdftotext -layout. Checks: every target and adjustment of
# the report document is printed whole on the A4 page (none cut at the right edge), every
# system's spread and fan step is printed, and the two empty reading columns are headed. The
# pages are also written as PNG files to look at.
#
#   scripts/print-balancing.sh [OUTPUT_FOLDER] [--language ENG|NLD|DEU|FRA]
#
# Needs a built tree (build/ or VORNIX_BUILD_DIR), chromium and poppler-utils:
#   apt-get install -y chromium poppler-utils
# Exit status 0 when every check passes, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VORNIX_BUILD_DIR:-build}
bin=$repo/$build/bin

out=""
language=ENG
while [ $# -gt 0 ]; do
    case "$1" in
    --language) language=$2; shift 2 ;;
    *) out=$1; shift ;;
    esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in chromium pdftotext pdftoppm; do
    command -v "$tool" >/dev/null || { echo "print-balancing: $tool is missing (apt-get install -y chromium poppler-utils)" >&2; exit 1; }
done

# Settings of our own: the language.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config
mkdir -p "$XDG_CONFIG_HOME/Quendal"
printf '[General]\nLANGUAGEID=%s\nSHOWTEMP=1\n' "$language" > "$XDG_CONFIG_HOME/Quendal/Vornix.conf"

# A storage folder holding the sample, with the shipped style sheet beside it.
root=$out/card
rm -rf "$root"
mkdir -p "$root/VORNDATA"
cp "$bin/vornbal.xsl" "$root/"
"$bin/vornix-card" import "$root" "$bin/vornsample.vorn" --name SAMPLE >/dev/null
"$bin/vornix-card" report "$root" SAMPLE --balancing >/dev/null

pdf=$out/balancing.pdf
profile=$(mktemp -d)
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" --no-pdf-header-footer \
    --print-to-pdf="$pdf" "file://$root/vornbal.htm" >/dev/null 2>&1 || true
rm -rf "$profile"
[ -s "$pdf" ] || { echo "print-balancing: chromium wrote no PDF" >&2; exit 1; }
# Only what lies on the A4 page (595 x 842 points) counts: text drawn past its edge is cut.
pdftotext -layout -r 72 -x 0 -y 0 -W 595 -H 842 "$pdf" "$out/balancing.txt"
rm -f "$out"/page-*.png
pdftoppm -r 70 -png "$pdf" "$out/page"

python3 - "$out/balancing.txt" "$root/vornbal.xml" "$language" <<'PY'
import sys, xml.etree.ElementTree as ET
text_path, doc_path, lang = sys.argv[1:4]
text = open(text_path, encoding="utf-8").read()
doc = ET.parse(doc_path).getroot()
dec = "." if lang == "ENG" else ","

def caption(text_id):
    for t in doc.iter("text"):
        if t.get("id") == text_id:
            e = t.find(lang)
            if e is None or not (e.text or "").strip():
                e = t.find("ENG")
            return (e.text or "").strip()
    return text_id

words = text.split()
failures = []
figures = 0
for b in doc.iter("BALANCE"):
    for name in ("target", "adjust"):
        value = b.get(name)
        if value:
            figures += 1
            if value.replace(".", dec) not in words:
                failures.append(f"{name} {value} is not printed whole")
for s in doc.iter("BALANCING"):
    for name in ("spread", "fan-step"):
        value = s.get(name)
        if value and value.replace(".", dec) not in words:
            failures.append(f"{s.get('kind')} {name} {value} is not printed whole")
flat = " ".join(words)
for text_id in ("AFTER_ADJUSTMENT", "AFTER_FAN_STEP"):
    if caption(text_id).split()[0] not in flat:
        failures.append(f"no column {caption(text_id)}")
# Every word of the column headings is printed whole: a heading broken inside a word ("Volumenstro"
# over "m") reads wrong. A break after a hyphen is a break between words.
import re
pieces = set(p for w in words for p in re.split(r"(?<=-)", w) if p)
pieces |= set(p.rstrip("-") for p in list(pieces))
for text_id in ("ROOM", "GRILLE", "DESIGN_FLOW", "MEASURED_FLOW", "RATIO_HEADER", "TARGET_HEADER",
                "ADJUST_HEADER", "AFTER_ADJUSTMENT", "AFTER_FAN_STEP"):
    for word in re.split(r"\s+|(?<=-)", caption(text_id)):
        if word and word.rstrip("-") not in pieces:
            failures.append(f"heading {caption(text_id)!r}: {word!r} is not printed whole")
pages = [p for p in text.split("\f") if p.strip()]
print(f"{len(pages)} page(s), {figures} targets and adjustments checked")
for f in failures:
    print("FAIL:", f)
print("OK" if not failures else f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
PY
echo "PDF: $pdf; text: $out/balancing.txt; pages: $out/page-*.png"
