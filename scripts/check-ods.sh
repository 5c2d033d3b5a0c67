#!/usr/bin/env bash
# Checks the sample's spreadsheet for LibreOffice: vornods.fods is made with vornix-card from the
# sample project (report --ods) and converted with LibreOffice. Checks: the PDF has landscape A4
# pages, at most 3, and no column split off onto a page of its own (every page that holds a
# grille's row also holds its remark column's heading); then one measured flow is changed in the
# file and the CSV LibreOffice writes shows the difference, deviation and verdict of that grille
# computed again from it.
#
#   scripts/check-ods.sh [OUTPUT_FOLDER] [--language ENG|NLD|DEU|FRA]
#
# Needs a built tree (build/ or VORNIX_BUILD_DIR), LibreOffice Calc and poppler-utils:
#   apt-get install -y --no-install-recommends libreoffice-calc-nogui poppler-utils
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

for tool in soffice pdfinfo pdftotext python3; do
    command -v "$tool" >/dev/null || { echo "check-ods: $tool is missing" >&2; exit 1; }
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
mkdir -p "$XDG_CONFIG_HOME/Quendal"
printf '[General]\nLANGUAGEID=%s\nSHOWTEMP=1\n' "$language" > "$XDG_CONFIG_HOME/Quendal/Vornix.conf"

root=$out/card
rm -rf "$root"
mkdir -p "$root/VORNDATA"
cp "$bin/vornods.xsl" "$root/"
"$bin/vornix-card" import "$root" "$bin/vornsample.vorn" --name SAMPLE >/dev/null
"$bin/vornix-card" report "$root" SAMPLE --ods >/dev/null
fods=$root/vornods.fods

soffice --headless --convert-to pdf --outdir "$out" "$fods" >/dev/null 2>&1
pdf=$out/vornods.pdf
[ -s "$pdf" ] || { echo "check-ods: LibreOffice wrote no PDF" >&2; exit 1; }
pdfinfo "$pdf" > "$out/pdfinfo.txt"
pdftotext -layout "$pdf" "$out/vornods.txt"

# One measured flow changed: OFFICE4's first supply grille, unmeasured in the sample, gets 105.
python3 - "$fods" "$out/edited.fods" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
rows = re.findall(r"<table:table-row>.*?</table:table-row>", text, re.S)
row = next(r for r in rows if "<text:p>OFFICE4</text:p>" in r)
cells = re.findall(r"<table:table-cell[^>]*/>|<table:table-cell[^>]*>.*?</table:table-cell>", row, re.S)
edited = list(cells)
edited[4] = ('<table:table-cell table:style-name="Flow" office:value-type="float" office:value="105">'
             '<text:p>105</text:p></table:table-cell>')
new_row = row
for old, new in zip(cells, edited):
    if old != new:
        new_row = new_row.replace(old, new, 1)
open(sys.argv[2], "w", encoding="utf-8").write(text.replace(row, new_row, 1))
PY
# Comma separated, quoted with ", UTF-8.
soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$out" "$out/edited.fods" >/dev/null 2>&1

python3 - "$out" "$bin/vornlanguage.xml" "$language" <<'PY'
import csv, sys
import xml.etree.ElementTree as ET
out, catalogue, language = sys.argv[1:4]
def caption(text_id):
    for text in ET.parse(catalogue).getroot().iter("text"):
        if text.get("id") == text_id:
            found = text.find(language)
            return (found if found is not None and (found.text or "").strip() else text.find("ENG")).text
    return text_id
failures = []
info = dict(line.split(":", 1) for line in open(f"{out}/pdfinfo.txt") if ":" in line)
pages = int(info["Pages"].strip())
size = info["Page size"].split()
width, height = float(size[0]), float(size[2])
if pages > 3:
    failures.append(f"{pages} pages, at most 3 wanted")
if not width > height:
    failures.append(f"pages are not landscape ({width} x {height})")
text = open(f"{out}/vornods.txt", encoding="utf-8").read().split("\f")
for number, page in enumerate(text, 1):
    if "SUPPLY1" in page and caption("REMARK") not in page:
        failures.append(f"page {number} holds grilles without the remark column: a column split")
rows = list(csv.reader(open(f"{out}/edited.csv", encoding="utf-8", errors="replace")))
row = next((r for r in rows if r and r[0] == "OFFICE4"), None)
if row is None:
    failures.append("OFFICE4 is not in the CSV")
else:
    # 105 against 90: difference 15, deviation +16.7 %, too high against 15 %.
    if row[4] not in ("105", "105.0") or row[5] not in ("15", "15.0") or row[6] != "16.7":
        failures.append(f"the edited row was not computed again: {row}")
    if row[7] != caption("TOO_HIGH"):
        failures.append(f"the edited row's verdict is not too high: {row[7]}")
print(f"check-ods: {pages} pages of {width:.0f} x {height:.0f} points; edited row: {row}")
for failure in failures:
    print(f"check-ods: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
PY
