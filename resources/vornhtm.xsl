<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix printed report: one self-contained HTML page (UTF-8, no script, no outside file) laid
  out for A4, from the report document that Vornix writes as vornhtm.xml.

  Verdicts: the document carries, for every grille, room and building, the deviation of the
  measured flow from its design and the program's verdict, judged with the tolerances of the
  report settings (REPORT_SETTINGS: 15 % per room and 10 % per building unless chosen
  otherwise, the uncertainties EN 12599 allows for air flows per room and per system). This
  sheet shows them as they are.

  Tolerances: leave the two parameters below empty to use the program's. Set them (per cent) in
  this file, or pass room-tolerance and building-tolerance to an XSLT processor (see the
  README), to judge the document's deviations against other tolerances instead.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="room-tolerance" select="''"/>
  <xsl:param name="building-tolerance" select="''"/>

  <xsl:key name="text" match="LANGUAGES/texts/text" use="@id"/>

  <!-- Numbers as the report's language writes them. -->
  <xsl:decimal-format name="ENG" decimal-separator="." grouping-separator=","/>
  <xsl:decimal-format name="NLD" decimal-separator="," grouping-separator="."/>
  <xsl:decimal-format name="DEU" decimal-separator="," grouping-separator="."/>
  <xsl:decimal-format name="FRA" decimal-separator="," grouping-separator="&#8239;"/>

  <xsl:variable name="lang" select="string(/VORNDATA/LANGUAGES/@active)"/>
  <xsl:variable name="nf">
    <xsl:choose>
      <xsl:when test="$lang = 'NLD' or $lang = 'DEU' or $lang = 'FRA'">
        <xsl:value-of select="$lang"/>
      </xsl:when>
      <xsl:otherwise>ENG</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="dec">
    <xsl:choose>
      <xsl:when test="$nf = 'ENG'">.</xsl:when>
      <xsl:otherwise>,</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="grp">
    <xsl:choose>
      <xsl:when test="$nf = 'ENG'">,</xsl:when>
      <xsl:when test="$nf = 'FRA'">&#8239;</xsl:when>
      <xsl:otherwise>.</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="pat-plain" select="concat('#', $grp, '##0', $dec, '0')"/>
  <xsl:variable name="pat-whole" select="concat('#', $grp, '##0')"/>
  <xsl:variable name="pat-signed" select="concat('+', $pat-plain, ';-', $pat-plain)"/>

  <xsl:variable name="showtemp" select="string(/VORNDATA/@showtemp) = '1'"/>
  <xsl:variable name="settings" select="/VORNDATA/REPORT_SETTINGS[1]"/>
  <xsl:variable name="project" select="/VORNDATA/PROJECTS/PROJECT[1]"/>
  <!-- The job: status, revision, the traced instrument, the second signature (absent in
       documents written before it existed). -->
  <xsl:variable name="job" select="/VORNDATA/REPORT_JOB[1]"/>
  <xsl:variable name="minimum" select="string($settings/@profile) = 'MINIMUM'"/>
  <!-- The tolerances: the parameters when set, else the program's. -->
  <xsl:variable name="rejudge-rooms" select="string($room-tolerance) != ''"/>
  <xsl:variable name="rejudge-buildings" select="string($building-tolerance) != ''"/>
  <xsl:variable name="room-tol">
    <xsl:choose>
      <xsl:when test="$rejudge-rooms">
        <xsl:value-of select="number($room-tolerance)"/>
      </xsl:when>
      <xsl:when test="$settings/@room-tolerance">
        <xsl:value-of select="number($settings/@room-tolerance)"/>
      </xsl:when>
      <xsl:otherwise>15</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="building-tol">
    <xsl:choose>
      <xsl:when test="$rejudge-buildings">
        <xsl:value-of select="number($building-tolerance)"/>
      </xsl:when>
      <xsl:when test="$settings/@building-tolerance">
        <xsl:value-of select="number($settings/@building-tolerance)"/>
      </xsl:when>
      <xsl:otherwise>10</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <!-- Flows are stored in m3/h: the factor turns them into the project's unit. -->
  <xsl:variable name="flowfactor">
    <xsl:choose>
      <xsl:when test="normalize-space($project/FLOWUNITID) = '2'">
        <xsl:value-of select="1 div 3.6"/>
      </xsl:when>
      <xsl:when test="normalize-space($project/FLOWUNITID) = '3'">
        <xsl:value-of select="1 div 1.69902"/>
      </xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="report-date">
    <xsl:call-template name="date">
      <xsl:with-param name="text" select="normalize-space($project/DATE)"/>
    </xsl:call-template>
  </xsl:variable>

  <!-- ===== Captions: the active language, else English, else the text id. ===== -->
  <xsl:template name="caption">
    <xsl:param name="id"/>
    <xsl:variable name="t" select="key('text', $id)[1]"/>
    <xsl:variable name="active" select="$t/*[local-name() = $lang][normalize-space(.) != '']"/>
    <xsl:choose>
      <xsl:when test="$active">
        <xsl:value-of select="$active[1]"/>
      </xsl:when>
      <xsl:when test="normalize-space($t/ENG) != ''">
        <xsl:value-of select="$t/ENG[1]"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$id"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A caption with its "%s" replaced. -->
  <xsl:template name="caption-with">
    <xsl:param name="id"/>
    <xsl:param name="arg"/>
    <xsl:variable name="c">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="$id"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="contains($c, '%s')">
        <xsl:value-of select="concat(substring-before($c, '%s'), $arg, substring-after($c, '%s'))"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="concat($c, ' ', $arg)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A caption fit for a CSS string: no quotes, no backslashes, no line breaks. -->
  <xsl:template name="css-caption">
    <xsl:param name="id"/>
    <xsl:variable name="c">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="$id"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="translate(normalize-space($c), concat('&quot;\', &quot;'&lt;&gt;&quot;), '')"/>
  </xsl:template>

  <!-- ===== Numbers. The document writes "+12.3", which number() reads as NaN. ===== -->
  <xsl:template name="num">
    <xsl:param name="text"/>
    <xsl:value-of select="number(translate(normalize-space($text), '+', ''))"/>
  </xsl:template>

  <!-- A figure as the document carries it, decided by the program ("+1234.5": the project's
       unit, one decimal, a sign), with the language's decimal mark and digit groups; blank when
       there is none. Only the whole part goes through format-number, which leaves a whole
       number as it is: no figure is rounded here. -->
  <xsl:template name="shown">
    <xsl:param name="text"/>
    <xsl:variable name="whole" select="substring-before($text, '.')"/>
    <xsl:choose>
      <xsl:when test="string-length($whole) &lt; 5">
        <xsl:value-of select="translate($text, '.', $dec)"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="concat(substring($whole, 1, 1), format-number(substring($whole, 2), $pat-whole, $nf), $dec, substring-after($text, '.'))"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Verdicts: the document's, or its deviation judged against a tolerance set here. ===== -->
  <xsl:template name="verdict-key">
    <xsl:param name="v"/>
    <xsl:param name="rejudge"/>
    <xsl:param name="tolerance"/>
    <xsl:variable name="deviation" select="number(translate(normalize-space($v/@deviation), '+', ''))"/>
    <xsl:choose>
      <xsl:when test="not($v)"/>
      <xsl:when test="not($rejudge) or string($deviation) = 'NaN' or $v/@result = 'none' or
                      $v/@result = 'incomplete' or $v/@result = 'reversed'">
        <xsl:value-of select="$v/@result"/>
      </xsl:when>
      <xsl:when test="$deviation &gt; $tolerance">high</xsl:when>
      <xsl:when test="$deviation &lt; -$tolerance">low</xsl:when>
      <xsl:otherwise>ok</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="verdict-id">
    <xsl:param name="key"/>
    <xsl:choose>
      <xsl:when test="$key = 'ok'">WITHIN_TOLERANCE</xsl:when>
      <xsl:when test="$key = 'high'">TOO_HIGH</xsl:when>
      <xsl:when test="$key = 'low'">TOO_LOW</xsl:when>
      <xsl:when test="$key = 'reversed'">REVERSED</xsl:when>
      <xsl:when test="$key = 'incomplete'">INCOMPLETE</xsl:when>
      <xsl:when test="$key = 'borderline'">BORDERLINE</xsl:when>
      <xsl:otherwise>NOT_MEASURED</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="verdict-cell">
    <xsl:param name="key"/>
    <td class="verdict {$key}">
      <xsl:if test="$key != ''">
        <xsl:call-template name="caption">
          <xsl:with-param name="id">
            <xsl:call-template name="verdict-id">
              <xsl:with-param name="key" select="$key"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:if>
    </td>
  </xsl:template>

  <!-- "2 of 3 measured" of a room's or building's VERDICT. -->
  <xsl:template name="completeness">
    <xsl:param name="v"/>
    <xsl:value-of select="$v/@measured-grilles"/>
    <xsl:text> </xsl:text>
    <xsl:call-template name="caption">
      <xsl:with-param name="id" select="'OF'"/>
    </xsl:call-template>
    <xsl:text> </xsl:text>
    <xsl:value-of select="$v/@grilles"/>
  </xsl:template>

  <!-- The cells design, measured, difference, deviation and verdict of a room's or building's
       VERDICT: the design and flow of its measured grilles, as the document shows them. -->
  <xsl:template name="total-cells">
    <xsl:param name="v"/>
    <xsl:param name="rejudge"/>
    <xsl:param name="tolerance"/>
    <xsl:param name="with-count" select="false()"/>
    <td class="num">
      <!-- With nothing measured there is nothing to compare: no design either. -->
      <xsl:if test="$v/@shown-flow != ''">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$v/@shown-design"/>
        </xsl:call-template>
      </xsl:if>
    </td>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-flow"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-difference"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-deviation"/>
      </xsl:call-template>
    </td>
    <xsl:if test="$with-count">
      <td class="count">
        <xsl:call-template name="completeness">
          <xsl:with-param name="v" select="$v"/>
        </xsl:call-template>
      </td>
    </xsl:if>
    <xsl:call-template name="verdict-cell">
      <xsl:with-param name="key">
        <xsl:call-template name="verdict-key">
          <xsl:with-param name="v" select="$v"/>
          <xsl:with-param name="rejudge" select="$rejudge"/>
          <xsl:with-param name="tolerance" select="$tolerance"/>
        </xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="kind-caption">
    <xsl:param name="kind"/>
    <xsl:param name="total" select="false()"/>
    <xsl:call-template name="caption">
      <xsl:with-param name="id">
        <xsl:choose>
          <xsl:when test="$kind = 'supply' and $total">TOTAL_SUPPLY</xsl:when>
          <xsl:when test="$kind = 'supply'">SUPPLY</xsl:when>
          <xsl:when test="$total">TOTAL_EXHAUST</xsl:when>
          <xsl:otherwise>EXHAUST</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- ===== Page ===== -->
  <xsl:template match="/">
    <html lang="{translate(substring($lang, 1, 2), $upper, $lower)}">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
          </xsl:call-template>
          <xsl:text> - </xsl:text>
          <xsl:value-of select="$project/NAME"/>
        </title>
        <style>
@page { size: A4; margin: 12mm 12mm 16mm 12mm;
  @bottom-right { content: "<xsl:call-template name="css-caption"><xsl:with-param name="id" select="'PAGE'"/></xsl:call-template> " counter(page) " <xsl:call-template name="css-caption"><xsl:with-param name="id" select="'OF'"/></xsl:call-template> " counter(pages); font: 7.5pt "DejaVu Sans", Arial, sans-serif; color: #555; }
  <xsl:if test="string($job/@calibration-warning) != ''">@top-center { content: "<xsl:call-template name="css-caption"><xsl:with-param name="id" select="string($job/@calibration-warning)"/></xsl:call-template>"; font: bold 8pt "DejaVu Sans", Arial, sans-serif; color: #b3261e; }
  </xsl:if>@bottom-left { content: "<xsl:value-of select="translate(normalize-space(concat($project/NAME, ' - ', $report-date)), concat('&quot;\', &quot;'&lt;&gt;&quot;), '')"/>"; font: 7.5pt "DejaVu Sans", Arial, sans-serif; color: #555; } }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 9pt; color: #1b1b1b;
       margin: 0 auto; max-width: 186mm; padding: 8mm 0; }
h1 { font-size: 17pt; margin: 0 0 1mm 0; color: #0b2a5b; }
h2 { font-size: 13pt; margin: 0 0 2mm 0; color: #0b2a5b; border-bottom: 2px solid #0b2a5b; padding-bottom: 1mm; break-after: avoid; }
h3 { font-size: 10pt; margin: 4mm 0 1.5mm 0; color: #0b2a5b; break-after: avoid; }
.letterhead { display: flex; justify-content: space-between; align-items: flex-start; gap: 6mm;
              border-bottom: 0.4mm solid #0b2a5b; padding-bottom: 3mm; margin-bottom: 4mm; }
.letterhead img { max-height: 22mm; max-width: 70mm; }
.letterhead .firm { text-align: right; font-size: 9pt; }
.letterhead .company { font-size: 12pt; font-weight: bold; color: #0b2a5b; }
.subtitle { font-size: 10.5pt; color: #555; margin-bottom: 4mm; }
dl.facts { display: grid; grid-template-columns: fit-content(30%) 1fr fit-content(22%) 1fr; gap: 1mm 4mm; margin: 0 0 3mm 0; }
dl.facts dd { overflow-wrap: anywhere; }
dl.facts dd:nth-of-type(even):not(.wide) { white-space: nowrap; }
dl.facts dt { font-weight: bold; color: #0b2a5b; }
dl.facts dd { margin: 0; }
dl.facts dt.wide { grid-column: 1; }
dl.facts dd.wide { grid-column: 2 / span 3; white-space: pre-wrap; }
.tolerance { font-size: 8.5pt; margin: 1mm 0 3mm 0; }
.legend { font-size: 7.5pt; color: #444; margin: 0 0 4mm 0; }
.legend p { margin: 0 0 0.8mm 0; }
table { border-collapse: collapse; width: 100%; margin: 0 0 3mm 0; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
tbody.room { break-inside: avoid; page-break-inside: avoid; }
tr.room { break-after: avoid; page-break-after: avoid; }
th { background: #0b2a5b; color: #fff; font-weight: bold; text-align: left; padding: 1.2mm 1.2mm;
     border: 0.2mm solid #0b2a5b; vertical-align: bottom; }
th.num { text-align: right; }
th.running { background: #fff; color: #0b2a5b; border: none; font-weight: normal; font-size: 7.5pt; padding: 0 0 1mm 0; }
td { padding: 0.9mm 1.2mm; border-bottom: 0.2mm solid #d4d9e2; vertical-align: top; }
td.num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.room td { background: #e8edf5; font-weight: bold; border-top: 0.4mm solid #0b2a5b; }
tr.subtotal td { background: #f6f7fa; font-style: italic; }
tr.subtotal td.label { padding-left: 5mm; }
tr.grille td.name { padding-left: 4mm; }
tr.total td { font-weight: bold; border-top: 0.4mm solid #0b2a5b; }
td.verdict { font-weight: bold; font-style: normal; white-space: nowrap; }
.chart text.ok { fill: #17702c; }
.chart text.high, .chart text.low, .chart text.reversed { fill: #b3261e; }
.chart text.incomplete { fill: #8a5a00; }
.chart text.none { fill: #777; }
td.count { white-space: nowrap; text-align: right; }
table.rooms, table.todo { font-size: 7.5pt; }
table.balance { width: auto; }
table.balance td.num, table.balance th.num { min-width: 30mm; }
table.rooms td, table.rooms th { padding-left: 0.8mm; padding-right: 0.8mm; }
.ok { color: #17702c; }
.high, .low, .reversed { color: #b3261e; }
.incomplete { color: #8a5a00; }
.none { color: #777; font-weight: normal; }
.fans { width: auto; }
.fans td { border: none; padding: 0.5mm 6mm 0.5mm 0; }
.fans td.label { font-weight: bold; color: #0b2a5b; }
.count { margin: 0 0 2mm 0; }
section.building + section.building { break-before: page; page-break-before: always; }
section.building { margin-top: 6mm; }
.empty { color: #777; font-style: italic; }
.chart { margin: 2mm 0 4mm 0; break-inside: avoid; }
.chart svg { width: 100%; height: auto; }
.signoff { margin-top: 8mm; break-inside: avoid; display: grid; grid-template-columns: 1fr 1fr 1fr; gap: 6mm; }
.signoff div { border-top: 0.3mm solid #1b1b1b; padding-top: 1mm; min-height: 14mm; font-size: 8pt; color: #444; }
.signoff .name { color: #1b1b1b; font-size: 9pt; display: block; margin-top: 1mm; }
@media screen { body { padding: 10mm; } section.building + section.building { border-top: 1px dashed #aab; padding-top: 8mm; margin-top: 10mm; } }
@media print { body { max-width: none; padding: 0; } }
.draft-mark { position: fixed; top: 45%; left: 0; right: 0; text-align: center; font-size: 96pt; font-weight: bold;
              color: rgba(179, 38, 30, 0.13); transform: rotate(-30deg); z-index: 10; pointer-events: none; }
.warning { border: 0.5mm solid #b3261e; color: #b3261e; font-weight: bold; padding: 1.5mm 3mm; margin: 0 0 3mm 0; }
.status { font-size: 10pt; font-weight: bold; color: #0b2a5b; margin-bottom: 2mm; }
.borderline { color: #7a6a00; }
tr.remark td { border-bottom: 0.2mm solid #d4d9e2; font-style: italic; color: #333; padding-top: 0; }
.signoff.second { grid-template-columns: 1fr 1fr 1fr; margin-top: 4mm; }
        </style>
      </head>
      <body>
        <xsl:if test="$job/@status = 'draft'">
          <div class="draft-mark" aria-hidden="true">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'DRAFT'"/>
            </xsl:call-template>
          </div>
        </xsl:if>
        <xsl:apply-templates select="$project"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="PROJECT">
    <header>
      <xsl:call-template name="letterhead"/>
      <h1>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
        </xsl:call-template>
      </h1>
      <div class="subtitle">
        <xsl:value-of select="NAME"/>
      </div>
      <xsl:if test="$job">
        <div class="status">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="translate($job/@status, $lower, $upper)"/>
          </xsl:call-template>
          <xsl:if test="normalize-space($job/@number) != ''">
            <xsl:value-of select="concat(' - ', $job/@number)"/>
          </xsl:if>
          <xsl:text>, </xsl:text>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'REVISION'"/>
          </xsl:call-template>
          <xsl:value-of select="concat(' ', $job/@revision)"/>
          <xsl:if test="normalize-space($job/@issue-date) != ''">
            <xsl:text>, </xsl:text>
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'ISSUE_DATE'"/>
            </xsl:call-template>
            <xsl:value-of select="concat(' ', $job/@issue-date)"/>
          </xsl:if>
        </div>
      </xsl:if>
      <xsl:if test="string($job/@calibration-warning) != ''">
        <div class="warning">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="string($job/@calibration-warning)"/>
          </xsl:call-template>
        </div>
      </xsl:if>
      <dl class="facts">
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'PROJECT'"/>
          <xsl:with-param name="value" select="NAME"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'PROJECT_NUMBER'"/>
          <xsl:with-param name="value" select="PROJECT_NUMBER"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'CLIENT'"/>
          <xsl:with-param name="value" select="CLIENT"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'EXECUTED_BY'"/>
          <xsl:with-param name="value" select="$job/MEASURED_BY | EXECUTER[not($job)]"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'VORN_NUMBER'"/>
          <xsl:with-param name="value" select="VORN_NUMBER"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'DATE'"/>
          <xsl:with-param name="value" select="$report-date"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'UNITS'"/>
          <xsl:with-param name="value" select="concat(FLOWUNIT, ', ', TEMPUNIT)"/>
        </xsl:call-template>
        <!-- One name signs: with a job the executer above is the technician. -->
        <xsl:if test="not($job) and normalize-space($settings/TECHNICIAN) != ''">
          <xsl:call-template name="fact">
            <xsl:with-param name="id" select="'TECHNICIAN'"/>
            <xsl:with-param name="value" select="$settings/TECHNICIAN"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="normalize-space($settings/INSTRUMENT) != ''">
          <xsl:call-template name="fact">
            <xsl:with-param name="id" select="'INSTRUMENT'"/>
            <xsl:with-param name="value" select="$settings/INSTRUMENT"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="normalize-space($settings/CALIBRATION_DATE) != ''">
          <xsl:call-template name="fact">
            <xsl:with-param name="id" select="'CALIBRATION_DATE'"/>
            <xsl:with-param name="value" select="$settings/CALIBRATION_DATE"/>
          </xsl:call-template>
        </xsl:if>
        <dt class="wide">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'REMARKS'"/>
          </xsl:call-template>
        </dt>
        <dd class="wide">
          <xsl:value-of select="REMARKS"/>
        </dd>
      </dl>
      <p class="tolerance">
        <xsl:call-template name="tolerance-basis"/>
      </p>
    </header>
    <xsl:call-template name="summary"/>
    <xsl:apply-templates select="BUILDINGS/BUILDING"/>
    <xsl:call-template name="signoff"/>
  </xsl:template>

  <!-- The firm's logo, name and address, when the report settings give them. -->
  <xsl:template name="letterhead">
    <xsl:variable name="logo" select="$settings/LOGO[normalize-space(.) != ''][1]"/>
    <xsl:variable name="type" select="string($logo/@type)"/>
    <xsl:if test="$logo or normalize-space($settings/COMPANY) != '' or $settings/ADDRESS/LINE">
      <div class="letterhead">
        <div class="logo">
          <xsl:if test="$type = 'image/png' or $type = 'image/jpeg' or $type = 'image/svg+xml'">
            <img alt="" src="data:{$type};base64,{normalize-space($logo)}"/>
          </xsl:if>
        </div>
        <div class="firm">
          <div class="company">
            <xsl:value-of select="$settings/COMPANY"/>
          </div>
          <xsl:for-each select="$settings/ADDRESS/LINE">
            <div>
              <xsl:value-of select="."/>
            </div>
          </xsl:for-each>
        </div>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- "Tolerance (EN 12599): room ±15 %, building ±10 %". -->
  <xsl:template name="tolerance-basis">
    <xsl:variable name="profile" select="string($settings/@profile)"/>
    <strong>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'TOLERANCE'"/>
      </xsl:call-template>
    </strong>
    <xsl:if test="not($rejudge-rooms or $rejudge-buildings)">
      <xsl:text> (</xsl:text>
      <xsl:call-template name="caption">
        <xsl:with-param name="id">
          <xsl:choose>
            <xsl:when test="$profile = 'TIGHT'">PROFILE_TIGHT</xsl:when>
            <xsl:when test="$profile = 'CUSTOM'">PROFILE_CUSTOM</xsl:when>
            <xsl:when test="$profile = 'MINIMUM'">PROFILE_MINIMUM</xsl:when>
            <xsl:otherwise>PROFILE_EN12599</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:text>)</xsl:text>
    </xsl:if>
    <xsl:text>: </xsl:text>
    <xsl:call-template name="caption">
      <xsl:with-param name="id" select="'ROOM'"/>
    </xsl:call-template>
    <xsl:variable name="pm">
      <xsl:choose>
        <xsl:when test="$minimum and not($rejudge-rooms or $rejudge-buildings)">&#8722;</xsl:when>
        <xsl:otherwise>&#177;</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:value-of select="concat(' ', $pm, format-number($room-tol, '0.##', $nf), '&#160;%, ')"/>
    <xsl:call-template name="caption">
      <xsl:with-param name="id" select="'BUILDING'"/>
    </xsl:call-template>
    <xsl:value-of select="concat(' ', $pm, format-number($building-tol, '0.##', $nf), '&#160;%')"/>
  </xsl:template>

  <xsl:template name="fact">
    <xsl:param name="id"/>
    <xsl:param name="value"/>
    <dt>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="$id"/>
      </xsl:call-template>
    </dt>
    <dd>
      <xsl:value-of select="$value"/>
    </dd>
  </xsl:template>

  <!-- DDMMYYYY as DD-MM-YYYY. -->
  <xsl:template name="date">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="string-length($text) = 8">
        <xsl:value-of select="concat(substring($text, 1, 2), '-', substring($text, 3, 2), '-', substring($text, 5, 4))"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Summary of the buildings ===== -->
  <xsl:template name="summary">
    <h3>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'SUMMARY'"/>
      </xsl:call-template>
    </h3>
    <xsl:choose>
      <xsl:when test="BUILDINGS/BUILDING">
        <table class="summary">
          <thead>
            <tr>
              <th>
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'BUILDING'"/>
                </xsl:call-template>
              </th>
              <th/>
              <xsl:call-template name="comparison-headers">
                <xsl:with-param name="with-count" select="true()"/>
                <xsl:with-param name="measured-basis" select="true()"/>
              </xsl:call-template>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="BUILDINGS/BUILDING">
              <xsl:variable name="verdicts" select="VERDICT"/>
              <xsl:choose>
                <xsl:when test="$verdicts">
                  <xsl:for-each select="$verdicts">
                    <tr>
                      <td>
                        <xsl:value-of select="../NAME"/>
                      </td>
                      <td>
                        <xsl:call-template name="kind-caption">
                          <xsl:with-param name="kind" select="@kind"/>
                        </xsl:call-template>
                      </td>
                      <xsl:call-template name="building-total-cells">
                        <xsl:with-param name="v" select="."/>
                      </xsl:call-template>
                    </tr>
                  </xsl:for-each>
                </xsl:when>
                <xsl:otherwise>
                  <tr>
                    <td>
                      <xsl:value-of select="NAME"/>
                    </td>
                    <td colspan="7" class="empty">-</td>
                  </tr>
                </xsl:otherwise>
              </xsl:choose>
            </xsl:for-each>
          </tbody>
        </table>
        <xsl:call-template name="legend"/>
      </xsl:when>
      <xsl:otherwise>
        <p class="empty">-</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="legend">
    <div class="legend">
      <p>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'LEGEND_DIFFERENCE'"/>
        </xsl:call-template>
      </p>
      <p>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'LEGEND_TOTALS'"/>
        </xsl:call-template>
      </p>
      <p>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'LEGEND_SUMS'"/>
        </xsl:call-template>
      </p>
      <p>
        <xsl:call-template name="tolerance-basis"/>
      </p>
      <xsl:if test="normalize-space($job/@accuracy-percent) != ''">
        <p>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'LEGEND_UNCERTAINTY'"/>
          </xsl:call-template>
          <xsl:value-of select="concat(' a = ', translate($job/@accuracy-percent, '.', $dec), '&#160;%, b = ',
                                       translate($job/@accuracy-flow, '.', $dec), '&#160;m&#179;/h')"/>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template name="building-total-cells">
    <xsl:param name="v"/>
    <xsl:call-template name="total-cells">
      <xsl:with-param name="v" select="$v"/>
      <xsl:with-param name="with-count" select="true()"/>
      <xsl:with-param name="rejudge" select="$rejudge-buildings"/>
      <xsl:with-param name="tolerance" select="$building-tol"/>
    </xsl:call-template>
  </xsl:template>

  <!-- With measured-basis the design is that of the measured grilles, and says so. -->
  <xsl:template name="comparison-headers">
    <xsl:param name="with-count" select="false()"/>
    <xsl:param name="measured-basis" select="false()"/>
    <th class="num">
      <xsl:call-template name="caption">
        <xsl:with-param name="id">
          <xsl:choose>
            <xsl:when test="$measured-basis">DESIGN_OF_MEASURED</xsl:when>
            <xsl:otherwise>DESIGN</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
    </th>
    <th class="num">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'MEASURED'"/>
      </xsl:call-template>
      <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
    </th>
    <th class="num">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'DIFFERENCE'"/>
      </xsl:call-template>
      <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
    </th>
    <th class="num">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'DEVIATION'"/>
      </xsl:call-template>
      <br/>[%]
    </th>
    <xsl:if test="$with-count">
      <th class="num">
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'MEASURED_GRILLES'"/>
        </xsl:call-template>
      </th>
    </xsl:if>
    <th>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'VERDICT'"/>
      </xsl:call-template>
    </th>
  </xsl:template>

  <!-- ===== One building ===== -->
  <xsl:template match="BUILDING">
    <xsl:variable name="grilles" select="ROOMS/ROOM/GRILLES/GRILLE"/>
    <section class="building">
      <h2>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'BUILDING'"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <xsl:value-of select="NAME"/>
      </h2>
      <table class="fans">
        <tr>
          <td class="label">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'FAN_POSITION_IN'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:value-of select="FAN_POSITION_IN"/>
          </td>
          <td class="label">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'FAN_TYPE'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:value-of select="FAN_TYPE"/>
          </td>
        </tr>
        <tr>
          <td class="label">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'FAN_POSITION_OUT'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:value-of select="FAN_POSITION_OUT"/>
          </td>
          <td class="label">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'REMARKS'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:value-of select="REMARKS"/>
          </td>
        </tr>
      </table>

      <h3>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'RESULT'"/>
        </xsl:call-template>
      </h3>
      <!-- The building's totals as the building panel shows them and the building file keeps
           them: every grille's design, and every measured flow by its sign. -->
      <xsl:variable name="totals" select="TOTALS[1]"/>
      <table class="balance">
        <thead>
          <tr>
            <th/>
            <th class="num">
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'DESIGN'"/>
              </xsl:call-template>
              <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
            </th>
            <th class="num">
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'MEASURED'"/>
              </xsl:call-template>
              <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
            </th>
          </tr>
        </thead>
        <tbody>
          <xsl:call-template name="balance-row">
            <xsl:with-param name="id" select="'TOTAL_SUPPLY'"/>
            <xsl:with-param name="design" select="$totals/@design-supply"/>
            <xsl:with-param name="measured" select="$totals/@measured-supply"/>
          </xsl:call-template>
          <xsl:call-template name="balance-row">
            <xsl:with-param name="id" select="'TOTAL_EXHAUST'"/>
            <xsl:with-param name="design" select="$totals/@design-exhaust"/>
            <xsl:with-param name="measured" select="$totals/@measured-exhaust"/>
          </xsl:call-template>
          <xsl:call-template name="balance-row">
            <xsl:with-param name="id" select="'RESULT'"/>
            <xsl:with-param name="design" select="$totals/@design-result"/>
            <xsl:with-param name="measured" select="$totals/@measured-result"/>
            <xsl:with-param name="class" select="'total'"/>
          </xsl:call-template>
        </tbody>
      </table>
      <xsl:if test="VERDICT">
        <h3>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'MEASURED_AGAINST_DESIGN'"/>
          </xsl:call-template>
        </h3>
        <table class="totals">
          <thead>
            <tr>
              <th/>
              <xsl:call-template name="comparison-headers">
                <xsl:with-param name="with-count" select="true()"/>
                <xsl:with-param name="measured-basis" select="true()"/>
              </xsl:call-template>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="VERDICT">
              <tr>
                <td>
                  <xsl:call-template name="kind-caption">
                    <xsl:with-param name="kind" select="@kind"/>
                    <xsl:with-param name="total" select="true()"/>
                  </xsl:call-template>
                </td>
                <xsl:call-template name="building-total-cells">
                  <xsl:with-param name="v" select="."/>
                </xsl:call-template>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
      <p class="count">
        <xsl:value-of select="count($grilles[normalize-space(MEASURED_FLOW) != ''])"/>
        <xsl:text> </xsl:text>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'OF'"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <xsl:value-of select="count($grilles)"/>
        <xsl:text> </xsl:text>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'GRILLES_MEASURED'"/>
        </xsl:call-template>
      </p>
      <xsl:if test="ROOMS/ROOM/VERDICT">
        <xsl:call-template name="chart"/>
      </xsl:if>

      <h3>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'ROOM'"/>
        </xsl:call-template>
      </h3>
      <xsl:choose>
        <xsl:when test="ROOMS/ROOM">
          <table class="rooms">
            <thead>
              <xsl:call-template name="running-head">
                <xsl:with-param name="columns" select="9 + number($showtemp)"/>
              </xsl:call-template>
              <tr>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'ROOM'"/>
                  </xsl:call-template>
                  <xsl:text> / </xsl:text>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'GRILLE'"/>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'TYPE'"/>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'POSITION'"/>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'SITUATION'"/>
                  </xsl:call-template>
                </th>
                <xsl:if test="$showtemp">
                  <th class="num">
                    <xsl:call-template name="caption">
                      <xsl:with-param name="id" select="'MEASURED_TEMP'"/>
                    </xsl:call-template>
                    <br/>[<xsl:value-of select="$project/TEMPUNIT"/>]
                  </th>
                </xsl:if>
                <xsl:call-template name="comparison-headers"/>
              </tr>
            </thead>
            <xsl:apply-templates select="ROOMS/ROOM"/>
          </table>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">-</p>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="todo"/>
      <xsl:call-template name="rounds"/>
    </section>
  </xsl:template>

  <!-- A row of the building's totals: "x" for measured figures while nothing is measured. -->
  <xsl:template name="balance-row">
    <xsl:param name="id"/>
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:param name="class" select="''"/>
    <tr class="{$class}">
      <td>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="$id"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$design"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:choose>
          <xsl:when test="string($measured) != ''">
            <xsl:call-template name="shown">
              <xsl:with-param name="text" select="$measured"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>x</xsl:otherwise>
        </xsl:choose>
      </td>
    </tr>
  </xsl:template>

  <!-- A first header row that says whose table it is, repeated with the header on each page. -->
  <xsl:template name="running-head">
    <xsl:param name="columns"/>
    <tr>
      <th class="running" colspan="{$columns}">
        <xsl:value-of select="$project/NAME"/>
        <xsl:text> · </xsl:text>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'BUILDING'"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <xsl:value-of select="NAME"/>
        <xsl:text> · </xsl:text>
        <xsl:value-of select="$report-date"/>
      </th>
    </tr>
  </xsl:template>

  <!-- ===== One room: its row, its grilles, its supply and exhaust subtotals, kept together ===== -->
  <xsl:template match="ROOM">
    <tbody class="room">
      <tr class="room">
        <td>
          <xsl:value-of select="NAME"/>
        </td>
        <td colspan="{8 + number($showtemp)}">
          <xsl:value-of select="TYPE"/>
        </td>
      </tr>
      <xsl:apply-templates select="GRILLES/GRILLE"/>
      <xsl:for-each select="VERDICT">
        <tr class="subtotal">
          <td class="label" colspan="{4 + number($showtemp)}">
            <xsl:call-template name="kind-caption">
              <xsl:with-param name="kind" select="@kind"/>
              <xsl:with-param name="total" select="true()"/>
            </xsl:call-template>
            <xsl:text> </xsl:text>
            <xsl:value-of select="../NAME"/>
            <xsl:text> (</xsl:text>
            <xsl:call-template name="completeness">
              <xsl:with-param name="v" select="."/>
            </xsl:call-template>
            <!-- Part measured: the design beside the measured flow is that of the measured grilles. -->
            <xsl:if test="@measured-grilles != @grilles and @measured-grilles != '0'">
              <xsl:text>; </xsl:text>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'DESIGN_OF_MEASURED'"/>
              </xsl:call-template>
            </xsl:if>
            <xsl:text>)</xsl:text>
          </td>
          <xsl:call-template name="total-cells">
            <xsl:with-param name="v" select="."/>
            <xsl:with-param name="rejudge" select="$rejudge-rooms"/>
            <xsl:with-param name="tolerance" select="$room-tol"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
    </tbody>
  </xsl:template>

  <xsl:template match="GRILLE">
    <xsl:variable name="v" select="VERDICT[1]"/>
    <tr class="grille">
      <td class="name">
        <xsl:value-of select="NAME"/>
      </td>
      <td>
        <xsl:value-of select="TYPE"/>
      </td>
      <td>
        <xsl:value-of select="POSITION"/>
      </td>
      <td>
        <xsl:value-of select="SITUATION"/>
      </td>
      <xsl:if test="$showtemp">
        <td class="num">
          <xsl:value-of select="translate(translate($v/@shown-temp, '+', ''), '.', $dec)"/>
        </td>
      </xsl:if>
      <td class="num">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$v/@shown-design"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$v/@shown-flow"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$v/@shown-difference"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:call-template name="shown">
          <xsl:with-param name="text" select="$v/@shown-deviation"/>
        </xsl:call-template>
      </td>
      <xsl:call-template name="verdict-cell">
        <xsl:with-param name="key">
          <xsl:call-template name="verdict-key">
            <xsl:with-param name="v" select="$v"/>
            <xsl:with-param name="rejudge" select="$rejudge-rooms"/>
            <xsl:with-param name="tolerance" select="$room-tol"/>
          </xsl:call-template>
        </xsl:with-param>
      </xsl:call-template>
    </tr>
    <xsl:call-template name="remark-row">
      <xsl:with-param name="columns" select="8 + number($showtemp)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The grille's remark, on a row of its own under the grille. -->
  <xsl:template name="remark-row">
    <xsl:param name="columns"/>
    <xsl:if test="normalize-space(REMARK) != ''">
      <tr class="remark">
        <td></td>
        <td colspan="{$columns}">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'REMARK'"/>
          </xsl:call-template>
          <xsl:text>: </xsl:text>
          <xsl:value-of select="REMARK"/>
        </td>
      </tr>
    </xsl:if>
  </xsl:template>

  <!-- ===== As found and as left: each grille's first and latest reading from the measurement
       journal, shown once any grille of the project has more than one reading. ===== -->
  <!-- When the instrument wrote the reading, else when the program read it: "2026-05-04 09:12". -->
  <xsl:template name="reading-time">
    <xsl:param name="r"/>
    <xsl:variable name="text" select="normalize-space($r/@written)"/>
    <xsl:choose>
      <xsl:when test="$text != ''">
        <xsl:value-of select="translate(substring($text, 1, 16), 'T', ' ')"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="translate(substring(normalize-space($r/@read), 1, 16), 'T', ' ')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="rounds">
    <xsl:variable name="read-grilles" select="ROOMS/ROOM/GRILLES/GRILLE[READINGS]"/>
    <xsl:if test="$read-grilles and $project//GRILLE/READINGS[number(@count) &gt; 1]">
      <section class="rounds">
        <h3>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'AS_FOUND'"/>
          </xsl:call-template>
          <xsl:text> / </xsl:text>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'AS_LEFT'"/>
          </xsl:call-template>
        </h3>
        <table class="todo rounds">
          <thead>
            <xsl:call-template name="running-head">
              <xsl:with-param name="columns" select="7"/>
            </xsl:call-template>
            <tr>
              <th>
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'ROOM'"/>
                </xsl:call-template>
              </th>
              <th>
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'GRILLE'"/>
                </xsl:call-template>
              </th>
              <th class="num">
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'AS_FOUND'"/>
                </xsl:call-template>
                <br/>[m³/h]
              </th>
              <th>
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'DATE'"/>
                </xsl:call-template>
              </th>
              <th class="num">
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'AS_LEFT'"/>
                </xsl:call-template>
                <br/>[m³/h]
              </th>
              <th>
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'DATE'"/>
                </xsl:call-template>
              </th>
              <th class="num">
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="'CHANGE_PERCENT'"/>
                </xsl:call-template>
              </th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="$read-grilles">
              <xsl:variable name="found" select="READINGS/AS_FOUND"/>
              <xsl:variable name="left" select="READINGS/AS_LEFT"/>
              <tr>
                <td>
                  <xsl:value-of select="../../NAME"/>
                </td>
                <td>
                  <xsl:value-of select="NAME"/>
                </td>
                <td class="num">
                  <xsl:call-template name="shown">
                    <xsl:with-param name="text" select="$found/@flow"/>
                  </xsl:call-template>
                </td>
                <td>
                  <xsl:call-template name="reading-time">
                    <xsl:with-param name="r" select="$found"/>
                  </xsl:call-template>
                </td>
                <td class="num">
                  <xsl:call-template name="shown">
                    <xsl:with-param name="text" select="$left/@flow"/>
                  </xsl:call-template>
                </td>
                <td>
                  <xsl:call-template name="reading-time">
                    <xsl:with-param name="r" select="$left"/>
                  </xsl:call-template>
                </td>
                <td class="num">
                  <xsl:call-template name="shown">
                    <xsl:with-param name="text" select="$left/@change"/>
                  </xsl:call-template>
                </td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- ===== To do: the building's kinds out of tolerance, then the grilles out of tolerance or
       not measured, by room ===== -->
  <xsl:template name="todo">
    <xsl:variable name="todo-building"
      select="VERDICT[@result = 'high' or @result = 'low' or @result = 'reversed' or
              ($rejudge-buildings and @result = 'ok' and (number(translate(@deviation, '+', '')) &gt; $building-tol or
                                                          number(translate(@deviation, '+', '')) &lt; -$building-tol))]"/>
    <xsl:variable name="todo-grilles"
      select="ROOMS/ROOM/GRILLES/GRILLE[VERDICT[@result = 'none' or @result = 'high' or @result = 'low' or @result = 'reversed' or
              ($rejudge-rooms and @result = 'ok' and (number(translate(@deviation, '+', '')) &gt; $room-tol or
                                                     number(translate(@deviation, '+', '')) &lt; -$room-tol))] or
              normalize-space(REMARK) != '']"/>
    <section class="todo">
      <h3>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'TO_DO'"/>
        </xsl:call-template>
        <xsl:text> - </xsl:text>
        <xsl:value-of select="NAME"/>
      </h3>
      <xsl:choose>
        <xsl:when test="$todo-building or $todo-grilles">
          <table class="todo">
            <thead>
              <xsl:call-template name="running-head">
                <xsl:with-param name="columns" select="7"/>
              </xsl:call-template>
              <tr>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'ROOM'"/>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'GRILLE'"/>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'POSITION'"/>
                  </xsl:call-template>
                </th>
                <th class="num">
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'MEASURED'"/>
                  </xsl:call-template>
                  <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
                </th>
                <th class="num">
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'TARGET_FLOW'"/>
                  </xsl:call-template>
                  <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
                </th>
                <th class="num">
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'ADJUSTMENT'"/>
                  </xsl:call-template>
                  <br/>[<xsl:value-of select="$project/FLOWUNIT"/>]
                </th>
                <th>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'VERDICT'"/>
                  </xsl:call-template>
                </th>
              </tr>
            </thead>
            <tbody>
              <!-- The building first: a kind out of its tolerance, against the design of its
                   measured grilles. -->
              <xsl:for-each select="$todo-building">
                <tr class="todo building">
                  <td>
                    <xsl:call-template name="caption">
                      <xsl:with-param name="id" select="'BUILDING'"/>
                    </xsl:call-template>
                    <xsl:text> </xsl:text>
                    <xsl:value-of select="../NAME"/>
                  </td>
                  <td>
                    <xsl:call-template name="kind-caption">
                      <xsl:with-param name="kind" select="@kind"/>
                      <xsl:with-param name="total" select="true()"/>
                    </xsl:call-template>
                  </td>
                  <td/>
                  <xsl:call-template name="todo-cells">
                    <xsl:with-param name="v" select="."/>
                    <xsl:with-param name="rejudge" select="$rejudge-buildings"/>
                    <xsl:with-param name="tolerance" select="$building-tol"/>
                  </xsl:call-template>
                </tr>
              </xsl:for-each>
              <xsl:for-each select="$todo-grilles">
                <tr class="todo">
                  <td>
                    <xsl:if test="not(preceding-sibling::GRILLE[count(. | $todo-grilles) = count($todo-grilles)])">
                      <xsl:value-of select="../../NAME"/>
                    </xsl:if>
                  </td>
                  <td>
                    <xsl:value-of select="NAME"/>
                  </td>
                  <td>
                    <xsl:value-of select="POSITION"/>
                  </td>
                  <xsl:call-template name="todo-cells">
                    <xsl:with-param name="v" select="VERDICT[1]"/>
                    <xsl:with-param name="rejudge" select="$rejudge-rooms"/>
                    <xsl:with-param name="tolerance" select="$room-tol"/>
                  </xsl:call-template>
                </tr>
                <xsl:call-template name="remark-row">
                  <xsl:with-param name="columns" select="6"/>
                </xsl:call-template>
              </xsl:for-each>
            </tbody>
          </table>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">
            <xsl:call-template name="caption">
              <xsl:with-param name="id">
                <xsl:choose>
                  <xsl:when test="ROOMS/ROOM/GRILLES/GRILLE">NOTHING_TO_DO</xsl:when>
                  <xsl:otherwise>NO_GRILLES</xsl:otherwise>
                </xsl:choose>
              </xsl:with-param>
            </xsl:call-template>
          </p>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <!-- Measured, target (the design) and adjustment (target minus measured, signed as the flows:
       supply +, exhaust -) of a VERDICT, and its verdict. -->
  <xsl:template name="todo-cells">
    <xsl:param name="v"/>
    <xsl:param name="rejudge"/>
    <xsl:param name="tolerance"/>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-flow"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-design"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:call-template name="shown">
        <xsl:with-param name="text" select="$v/@shown-adjustment"/>
      </xsl:call-template>
    </td>
    <xsl:call-template name="verdict-cell">
      <xsl:with-param name="key">
        <xsl:call-template name="verdict-key">
          <xsl:with-param name="v" select="$v"/>
          <xsl:with-param name="rejudge" select="$rejudge"/>
          <xsl:with-param name="tolerance" select="$tolerance"/>
        </xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- ===== Chart: per room, measured against design for supply and exhaust, as bars over the
       shaded tolerance band; the room totals of the document (measured grilles only). ===== -->
  <xsl:template name="chart">
    <xsl:variable name="bars" select="ROOMS/ROOM/VERDICT"/>
    <xsl:variable name="max">
      <xsl:call-template name="chart-max">
        <xsl:with-param name="nodes" select="$bars"/>
      </xsl:call-template>
    </xsl:variable>
    <!-- The axis ends on the next whole number of the project's unit at or above the largest bar,
         so its label is a whole number and no figure of the job is rounded here. -->
    <xsl:variable name="axis-end" select="ceiling($max * $flowfactor)"/>
    <xsl:variable name="scale" select="300 div ($axis-end div $flowfactor)"/>
    <xsl:variable name="row" select="14"/>
    <xsl:variable name="height" select="count($bars) * $row + 24"/>
    <div class="chart">
      <svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 680 {$height}" role="img" font-family="DejaVu Sans, Arial, sans-serif" font-size="9">
        <title>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'MEASURED'"/>
          </xsl:call-template>
          <xsl:text> / </xsl:text>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'DESIGN'"/>
          </xsl:call-template>
        </title>
        <xsl:for-each select="$bars">
          <xsl:variable name="y" select="(position() - 1) * $row + 2"/>
          <xsl:variable name="design" select="number(translate(@design, '+-', ''))"/>
          <xsl:variable name="design-all" select="number(translate(@design-all, '+-', ''))"/>
          <xsl:variable name="flow" select="number(translate(@flow, '+-', ''))"/>
          <xsl:variable name="key" select="string(@result)"/>
          <xsl:if test="@kind = 'supply' or not(../VERDICT[@kind = 'supply'])">
            <text x="0" y="{$y + 10}" font-weight="bold">
              <xsl:value-of select="substring(../NAME, 1, 16)"/>
            </text>
          </xsl:if>
          <text x="112" y="{$y + 10}" fill="#555">
            <xsl:call-template name="kind-caption">
              <xsl:with-param name="kind" select="@kind"/>
            </xsl:call-template>
          </text>
          <!-- The design of all grilles as an outline, the tolerance band around the design of
               the measured ones, the measured flow as a bar. -->
          <rect x="190" y="{$y + 2}" width="{format-number($design-all * $scale, '0.#')}" height="9"
                fill="none" stroke="#9aa6b8" stroke-width="0.6"/>
          <xsl:if test="string($flow) != 'NaN' and $design &gt; 0">
            <rect x="{format-number(190 + $design * (1 - $room-tol div 100) * $scale, '0.#')}" y="{$y}"
                  width="{format-number($design * 2 * $room-tol div 100 * $scale, '0.#')}" height="13" fill="#d9e8d9"/>
          </xsl:if>
          <xsl:if test="string($flow) != 'NaN'">
            <rect x="190" y="{$y + 3}" width="{format-number($flow * $scale, '0.#')}" height="7">
              <xsl:attribute name="fill">
                <xsl:choose>
                  <xsl:when test="$key = 'ok'">#17702c</xsl:when>
                  <xsl:when test="$key = 'incomplete'">#c98a00</xsl:when>
                  <xsl:otherwise>#b3261e</xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
            </rect>
          </xsl:if>
          <xsl:if test="$design &gt; 0">
            <line x1="{format-number(190 + $design * $scale, '0.#')}" x2="{format-number(190 + $design * $scale, '0.#')}"
                  y1="{$y}" y2="{$y + 13}" stroke="#0b2a5b" stroke-width="1.2"/>
          </xsl:if>
          <text x="498" y="{$y + 10}">
            <xsl:attribute name="class">
              <xsl:value-of select="$key"/>
            </xsl:attribute>
            <xsl:call-template name="shown">
              <xsl:with-param name="text" select="@shown-deviation"/>
            </xsl:call-template>
            <xsl:if test="normalize-space(@deviation) != ''"> % </xsl:if>
            <xsl:call-template name="caption">
              <xsl:with-param name="id">
                <xsl:call-template name="verdict-id">
                  <xsl:with-param name="key" select="$key"/>
                </xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
          </text>
        </xsl:for-each>
        <xsl:variable name="axis" select="count($bars) * $row + 4"/>
        <line x1="190" x2="490" y1="{$axis}" y2="{$axis}" stroke="#777" stroke-width="0.5"/>
        <text x="190" y="{$axis + 12}" fill="#555">0</text>
        <text x="490" y="{$axis + 12}" fill="#555" text-anchor="end">
          <xsl:value-of select="format-number($axis-end, $pat-whole, $nf)"/>
          <xsl:text> </xsl:text>
          <xsl:value-of select="$project/FLOWUNIT"/>
        </text>
      </svg>
    </div>
  </xsl:template>

  <!-- The largest of the design (all grilles, with the tolerance) and the measured flows, as
       amounts; at least 1. -->
  <xsl:template name="chart-max">
    <xsl:param name="nodes"/>
    <xsl:param name="max" select="1"/>
    <xsl:choose>
      <xsl:when test="$nodes">
        <xsl:variable name="n" select="$nodes[1]"/>
        <xsl:variable name="a" select="number(translate($n/@design-all, '+-', '')) * (1 + $room-tol div 100)"/>
        <xsl:variable name="b" select="number(translate(concat('0', $n/@flow), '+-', ''))"/>
        <xsl:variable name="m1">
          <xsl:choose>
            <xsl:when test="$a &gt; $max">
              <xsl:value-of select="$a"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="$max"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:call-template name="chart-max">
          <xsl:with-param name="nodes" select="$nodes[position() &gt; 1]"/>
          <xsl:with-param name="max">
            <xsl:choose>
              <xsl:when test="$b &gt; $m1">
                <xsl:value-of select="$b"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="$m1"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$max"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Sign-off: place, date, technician and signature ===== -->
  <xsl:template name="signoff">
    <section class="signoff">
      <div>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'PLACE_AND_DATE'"/>
        </xsl:call-template>
      </div>
      <div>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'TECHNICIAN'"/>
        </xsl:call-template>
        <span class="name">
          <xsl:choose>
            <xsl:when test="normalize-space($settings/TECHNICIAN) != ''">
              <xsl:value-of select="$settings/TECHNICIAN"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="$project/EXECUTER"/>
            </xsl:otherwise>
          </xsl:choose>
        </span>
      </div>
      <div>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'SIGNATURE'"/>
        </xsl:call-template>
      </div>
    </section>
    <xsl:if test="$job">
      <xsl:variable name="second" select="$job/SECOND_SIGNATURE[1]"/>
      <section class="signoff second">
        <div>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'PLACE_AND_DATE'"/>
          </xsl:call-template>
          <span class="name">
            <xsl:value-of select="$second/PLACE"/>
            <xsl:if test="normalize-space($second/PLACE) != '' and normalize-space($second/DATE) != ''">, </xsl:if>
            <xsl:value-of select="$second/DATE"/>
          </span>
        </div>
        <div>
          <xsl:call-template name="caption">
            <xsl:with-param name="id">
              <xsl:choose>
                <xsl:when test="$second/@role = 'witness'">WITNESS</xsl:when>
                <xsl:otherwise>CLIENT</xsl:otherwise>
              </xsl:choose>
            </xsl:with-param>
          </xsl:call-template>
          <span class="name">
            <xsl:value-of select="$second/NAME"/>
          </span>
        </div>
        <div>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'SIGNATURE'"/>
          </xsl:call-template>
        </div>
      </section>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
