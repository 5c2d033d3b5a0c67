#!/usr/bin/env bash
# Prints the sample's report as a browser prints it and checks the pages: the report is made
# with vornix-card from the sample project, printed to PDF (A4) with headless Chromium and read
# back with pdftotext -layout. Checks: every verdict word is printed whole (none cut at the
# right edge), no page ends with a room's header row, every page carries the project and date,
# and the page count appears in the footer. The pages are also written as PNG files to look at.
#
#   scripts/print-report.sh [OUTPUT_FOLDER] [--language ENG|NLD|DEU|FRA] [--letterhead]
#
# --letterhead fills the report settings (company, address, a logo, technician, instrument,
# calibration date). With LibreOffice installed (soffice), the spreadsheet is opened too and
# every number cell must open as a number. Needs a built tree (build/ or VORNIX_BUILD_DIR), chromium and
# poppler-utils (pdftotext, pdftoppm), which the test command does not need:
#   apt-get install -y chromium poppler-utils
# Exit status 0 when every check passes, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${VORNIX_BUILD_DIR:-build}
bin=$repo/$build/bin

out=""
language=ENG
letterhead=0
while [ $# -gt 0 ]; do
    case "$1" in
    --language) language=$2; shift 2 ;;
    --letterhead) letterhead=1; shift ;;
    *) out=$1; shift ;;
    esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in chromium pdftotext pdftoppm; do
    command -v "$tool" >/dev/null || { echo "print-report: $tool is missing (apt-get install -y chromium poppler-utils)" >&2; exit 1; }
done

# Settings of our own: the language, and the letterhead when asked for.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config
mkdir -p "$XDG_CONFIG_HOME/Quendal"
{
    printf '[General]\nLANGUAGEID=%s\nSHOWTEMP=1\n' "$language"
    if [ "$letterhead" = 1 ]; then
        cat > "$home/logo.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="240" height="60" viewBox="0 0 240 60"><rect width="60" height="60" rx="8" fill="#0b2a5b"/><path d="M12 40 Q30 10 48 40" stroke="#fff" stroke-width="5" fill="none"/><text x="72" y="40" font-family="DejaVu Sans" font-size="26" fill="#0b2a5b">Luftwerk</text></svg>
SVG
        printf '[Report]\nCompany=Luftwerk Müller & Söhne GmbH\nAddress=Hauptstraße 12\\n50667 Köln\\nTel. 0221 123456\n'
        printf 'Logo=%s\nTechnician=Zoë Ørsted\nInstrument=FlowHood FH-2 / SN 42-0815\nCalibrationDate=03-03-2026\nProfile=EN12599\n' "$home/logo.svg"
        # The sample's instrument, calibrated after the job was measured (a warning in the page
        # header), with an accuracy that makes grilles near the border borderline.
        printf 'Instruments\\size=1\nInstruments\\1\\Serial=VX-1042\nInstruments\\1\\Model=FlowHood FH-2\n'
        printf 'Instruments\\1\\CalibrationDate=2025-11-03\nInstruments\\1\\AccuracyPercent=3\nInstruments\\1\\AccuracyFlow=2.5\n'
    fi
} > "$XDG_CONFIG_HOME/Quendal/Vornix.conf"

# A storage folder holding the sample, with the shipped style sheets beside it.
root=$out/card
rm -rf "$root"
mkdir -p "$root/VORNDATA"
cp "$bin/vornhtm.xsl" "$bin/vornxls.xsl" "$root/"
"$bin/vornix-card" import "$root" "$bin/vornsample.vorn" --name SAMPLE >/dev/null
"$bin/vornix-card" report "$root" SAMPLE >/dev/null

pdf=$out/report.pdf
profile=$(mktemp -d)
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" --no-pdf-header-footer \
    --print-to-pdf="$pdf" "file://$root/vornhtm.htm" >/dev/null 2>&1 || true
rm -rf "$profile"
[ -s "$pdf" ] || { echo "print-report: chromium wrote no PDF" >&2; exit 1; }
# Only what lies on the A4 page (595 x 842 points) counts: text drawn past its edge is cut.
pdftotext -layout -r 72 -x 0 -y 0 -W 595 -H 842 "$pdf" "$out/report.txt"
rm -f "$out"/page-*.png
pdftoppm -r 70 -png "$pdf" "$out/page"

status=0
python3 - "$out/report.txt" "$root/vornhtm.xml" "$language" <<'PY' || status=$?
import re, sys, xml.etree.ElementTree as ET
text_path, doc_path, lang = sys.argv[1:4]
pages = open(text_path, encoding="utf-8").read().split("\f")
pages = [p for p in pages if p.strip()]
doc = ET.parse(doc_path).getroot()

def caption(text_id):
    for t in doc.iter("text"):
        if t.get("id") == text_id:
            e = t.find(lang)
            if e is None or not (e.text or "").strip():
                e = t.find("ENG")
            return (e.text or "").strip()
    return text_id

verdicts = [caption(i) for i in ("WITHIN_TOLERANCE", "TOO_HIGH", "TOO_LOW", "REVERSED", "NOT_MEASURED", "INCOMPLETE")]
words = sorted({w for v in verdicts for w in v.split()}, key=len)
# The words the page may print whole: every word of the catalogue and of the document.
known = set(re.findall(r"\w+", " ".join(t for t in doc.itertext())))
rooms = {r.findtext("NAME") for r in doc.iter("ROOM")}
project = doc.find("PROJECTS/PROJECT")
name = project.findtext("NAME")
date = project.findtext("DATE")
date = f"{date[0:2]}-{date[2:4]}-{date[4:8]}"
failures = []

whole = 0
for number, page in enumerate(pages, 1):
    for line in page.splitlines():
        for word in words:
            whole += len(re.findall(r"(?<!\w)" + re.escape(word) + r"(?!\w)", line))
        # A verdict word cut short at the right edge: the line ends in a prefix of it that is
        # no word of its own.
        tokens = re.findall(r"\w+", line)
        for token in tokens[-1:]:
            for word in words:
                if 3 <= len(token) < len(word) and word.startswith(token) and token not in known:
                    failures.append(f"page {number}: '{token}' is '{word}' cut short: {line.strip()}")
    lines = [l for l in page.splitlines() if l.strip()]
    content = [l for l in lines if not (name in l and date in l and len(l.split()) <= 8)]
    if content:
        tokens = content[-1].split()
        if tokens and tokens[0] in rooms and len(tokens) <= 2:
            failures.append(f"page {number} ends with the header of room {tokens[0]}")
    if not any(name in l for l in lines) or not any(date in l for l in lines):
        failures.append(f"page {number} does not name the project {name} and the date {date}")
if whole == 0:
    failures.append("no verdict printed")
page_word = caption("PAGE")
of_word = caption("OF")
if not re.search(re.escape(page_word) + r"\s+1\s+" + re.escape(of_word) + r"\s+" + str(len(pages)), pages[0]):
    failures.append(f"page 1 has no '{page_word} 1 {of_word} {len(pages)}'")

print(f"{len(pages)} pages, {whole} verdict words printed whole")
for f in failures:
    print("FAIL:", f)
print("OK" if not failures else f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
PY
echo "PDF: $pdf; text: $out/report.txt; pages: $out/page-*.png"

# The spreadsheet, when LibreOffice is there: every Number cell must open as a number.
if command -v soffice >/dev/null; then
    "$bin/vornix-card" report "$root" SAMPLE --xls >/dev/null
    lo=$(mktemp -d)
    soffice --headless -env:UserInstallation="file://$lo" --convert-to ods --outdir "$out" "$root/vornxls.xls" >/dev/null 2>&1 || true
    rm -rf "$lo"
    # A number LibreOffice read as text would be a string cell that holds only a number.
    python3 - "$root/vornxls.xls" "$out/vornxls.ods" <<'PY' || status=1
import re, sys, zipfile
numbers = open(sys.argv[1], encoding="utf-8").read().count('ss:Type="Number"')
content = zipfile.ZipFile(sys.argv[2]).read("content.xml").decode("utf-8")
floats = len(re.findall(r'office:value-type="float"', content))
texts = re.findall(r'office:value-type="string"[^>]*>\s*<text:p>([^<]*)</text:p>', content)
as_text = [t for t in texts if re.fullmatch(r"[-+]?[0-9]+([.,][0-9]+)?", t.strip())]
print(f"spreadsheet: {numbers} number cells written; LibreOffice opened {floats} number cells "
      f"(equal neighbours counted once) and {len(as_text)} numbers as text")
sys.exit(1 if numbers == 0 or floats == 0 or as_text else 0)
PY
fi
exit $status
