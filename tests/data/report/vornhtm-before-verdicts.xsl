<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix printed report: one self-contained HTML page (UTF-8, no script, no outside file) laid
  out for A4, from the report document that Vornix writes as vornhtm.xml.

  Tolerances: a measured flow within the tolerance of its design flow is "within tolerance".
  Change the defaults below (per cent), or pass the parameters room-tolerance and
  building-tolerance to an XSLT processor (see the README).
  The defaults, 15 % per room and 10 % per building, are the uncertainties EN 12599 allows for
  air flows per room and per system.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="room-tolerance" select="15"/>
  <xsl:param name="building-tolerance" select="10"/>

  <xsl:key name="text" match="LANGUAGES/texts/text" use="@id"/>

  <xsl:variable name="lang" select="string(/VORNDATA/LANGUAGES/@active)"/>
  <xsl:variable name="showtemp" select="string(/VORNDATA/@showtemp) = '1'"/>
  <xsl:variable name="project" select="/VORNDATA/PROJECTS/PROJECT[1]"/>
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
  <xsl:variable name="fahrenheit" select="normalize-space($project/TEMPUNITID) = '2'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>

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

  <!-- ===== Numbers. The document writes "+12.3", which number() reads as NaN. ===== -->
  <xsl:template name="sum">
    <xsl:param name="nodes"/>
    <xsl:param name="total" select="0"/>
    <xsl:choose>
      <xsl:when test="$nodes">
        <xsl:call-template name="sum">
          <xsl:with-param name="nodes" select="$nodes[position() &gt; 1]"/>
          <xsl:with-param name="total" select="$total + number(translate(normalize-space($nodes[1]), '+', ''))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$total"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A flow in m3/h shown in the project's unit with its sign; blank when there is none. -->
  <xsl:template name="flow">
    <xsl:param name="value"/>
    <xsl:if test="string(number($value)) != 'NaN'">
      <xsl:value-of select="format-number($value * $flowfactor, '+0.0;-0.0')"/>
    </xsl:if>
  </xsl:template>

  <!-- (|measured| - |design|) / |design| x 100; NaN when nothing is measured or the design is 0. -->
  <xsl:template name="deviation">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:variable name="d" select="$design * (($design &gt;= 0) - ($design &lt; 0))"/>
    <xsl:variable name="m" select="$measured * (($measured &gt;= 0) - ($measured &lt; 0))"/>
    <xsl:choose>
      <xsl:when test="string(number($measured)) = 'NaN' or not($d &gt; 0)">NaN</xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="($m - $d) div $d * 100"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ok, high, low or none. A design of 0 is met only by a measured 0. -->
  <xsl:template name="verdict-key">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:param name="tolerance"/>
    <xsl:variable name="deviation">
      <xsl:call-template name="deviation">
        <xsl:with-param name="design" select="$design"/>
        <xsl:with-param name="measured" select="$measured"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="string(number($measured)) = 'NaN'">none</xsl:when>
      <xsl:when test="string(number($deviation)) = 'NaN'">
        <xsl:choose>
          <xsl:when test="number($measured) = 0">ok</xsl:when>
          <xsl:otherwise>high</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="number($deviation) &gt; $tolerance">high</xsl:when>
      <xsl:when test="number($deviation) &lt; -$tolerance">low</xsl:when>
      <xsl:otherwise>ok</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="verdict-text">
    <xsl:param name="key"/>
    <xsl:call-template name="caption">
      <xsl:with-param name="id">
        <xsl:choose>
          <xsl:when test="$key = 'ok'">WITHIN_TOLERANCE</xsl:when>
          <xsl:when test="$key = 'high'">TOO_HIGH</xsl:when>
          <xsl:when test="$key = 'low'">TOO_LOW</xsl:when>
          <xsl:otherwise>NOT_MEASURED</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- The cells design, measured, difference, deviation and verdict of one comparison. -->
  <xsl:template name="comparison-cells">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:param name="tolerance"/>
    <xsl:param name="with-verdict" select="true()"/>
    <xsl:variable name="deviation">
      <xsl:call-template name="deviation">
        <xsl:with-param name="design" select="$design"/>
        <xsl:with-param name="measured" select="$measured"/>
      </xsl:call-template>
    </xsl:variable>
    <td class="num">
      <xsl:call-template name="flow">
        <xsl:with-param name="value" select="$design"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:call-template name="flow">
        <xsl:with-param name="value" select="$measured"/>
      </xsl:call-template>
    </td>
    <td class="num">
      <xsl:if test="string(number($measured)) != 'NaN'">
        <xsl:call-template name="flow">
          <xsl:with-param name="value"
            select="$measured * (($measured &gt;= 0) - ($measured &lt; 0)) - $design * (($design &gt;= 0) - ($design &lt; 0))"/>
        </xsl:call-template>
      </xsl:if>
    </td>
    <td class="num">
      <xsl:if test="string(number($deviation)) != 'NaN'">
        <xsl:value-of select="format-number($deviation, '+0.0;-0.0')"/>
      </xsl:if>
    </td>
    <xsl:choose>
      <xsl:when test="$with-verdict">
        <xsl:variable name="key">
          <xsl:call-template name="verdict-key">
            <xsl:with-param name="design" select="$design"/>
            <xsl:with-param name="measured" select="$measured"/>
            <xsl:with-param name="tolerance" select="$tolerance"/>
          </xsl:call-template>
        </xsl:variable>
        <td class="verdict {$key}">
          <xsl:call-template name="verdict-text">
            <xsl:with-param name="key" select="$key"/>
          </xsl:call-template>
        </td>
      </xsl:when>
      <xsl:otherwise>
        <td/>
      </xsl:otherwise>
    </xsl:choose>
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
@page { size: A4; margin: 14mm 12mm 16mm 12mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 9pt; color: #1b1b1b;
       margin: 0 auto; max-width: 190mm; padding: 8mm 0; }
h1 { font-size: 17pt; margin: 0 0 1mm 0; color: #0b2a5b; }
h2 { font-size: 13pt; margin: 0 0 2mm 0; color: #0b2a5b; border-bottom: 2px solid #0b2a5b; padding-bottom: 1mm; }
h3 { font-size: 10pt; margin: 4mm 0 1.5mm 0; color: #0b2a5b; }
.subtitle { font-size: 10.5pt; color: #555; margin-bottom: 4mm; }
dl.facts { display: grid; grid-template-columns: max-content 1fr max-content 1fr; gap: 1mm 4mm; margin: 0 0 3mm 0; }
dl.facts dt { font-weight: bold; color: #0b2a5b; }
dl.facts dd { margin: 0; }
dl.facts dt.wide { grid-column: 1; }
dl.facts dd.wide { grid-column: 2 / span 3; white-space: pre-wrap; }
.tolerance { font-size: 8pt; color: #555; margin: 1mm 0 4mm 0; }
table { border-collapse: collapse; width: 100%; margin: 0 0 3mm 0; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th { background: #0b2a5b; color: #fff; font-weight: bold; text-align: left; padding: 1.2mm 1.5mm;
     border: 0.2mm solid #0b2a5b; vertical-align: bottom; }
th.num { text-align: right; }
td { padding: 0.9mm 1.5mm; border-bottom: 0.2mm solid #d4d9e2; vertical-align: top; }
td.num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.room td { background: #e8edf5; font-weight: bold; border-top: 0.4mm solid #0b2a5b; }
tr.subtotal td { background: #f6f7fa; font-style: italic; }
tr.subtotal td.label { padding-left: 5mm; }
tr.grille td.name { padding-left: 4mm; }
tr.total td { font-weight: bold; border-top: 0.4mm solid #0b2a5b; }
td.verdict { font-weight: bold; font-style: normal; white-space: nowrap; }
table.rooms { font-size: 8pt; }
table.rooms td, table.rooms th { padding-left: 1mm; padding-right: 1mm; }
.ok { color: #17702c; }
.high, .low { color: #b3261e; }
.none { color: #777; font-weight: normal; }
.fans { width: auto; }
.fans td { border: none; padding: 0.5mm 6mm 0.5mm 0; }
.fans td.label { font-weight: bold; color: #0b2a5b; }
.count { margin: 0 0 2mm 0; }
section.building { break-before: page; page-break-before: always; }
.empty { color: #777; font-style: italic; }
@media screen { body { padding: 10mm; } section.building { border-top: 1px dashed #aab; padding-top: 8mm; margin-top: 10mm; } }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="$project"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="PROJECT">
    <header>
      <h1>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
        </xsl:call-template>
      </h1>
      <div class="subtitle">
        <xsl:value-of select="NAME"/>
      </div>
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
          <xsl:with-param name="value" select="EXECUTER"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'VORN_NUMBER'"/>
          <xsl:with-param name="value" select="VORN_NUMBER"/>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'DATE'"/>
          <xsl:with-param name="value">
            <xsl:call-template name="date">
              <xsl:with-param name="text" select="normalize-space(DATE)"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="fact">
          <xsl:with-param name="id" select="'UNITS'"/>
          <xsl:with-param name="value" select="concat(FLOWUNIT, ', ', TEMPUNIT)"/>
        </xsl:call-template>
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
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'TOLERANCE'"/>
        </xsl:call-template>
        <xsl:text>: </xsl:text>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'ROOM'"/>
        </xsl:call-template>
        <xsl:value-of select="concat(' &#177;', $room-tolerance, '&#160;%, ')"/>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'BUILDING'"/>
        </xsl:call-template>
        <xsl:value-of select="concat(' &#177;', $building-tolerance, '&#160;%')"/>
      </p>
    </header>
    <xsl:call-template name="summary"/>
    <xsl:apply-templates select="BUILDINGS/BUILDING"/>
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
              <xsl:call-template name="comparison-headers"/>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="BUILDINGS/BUILDING">
              <tr>
                <td rowspan="2">
                  <xsl:value-of select="NAME"/>
                </td>
                <td>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'SUPPLY'"/>
                  </xsl:call-template>
                </td>
                <xsl:call-template name="building-comparison">
                  <xsl:with-param name="design" select="DESIGN_IN"/>
                  <xsl:with-param name="measured" select="MEASURED_IN"/>
                </xsl:call-template>
              </tr>
              <tr>
                <td>
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'EXHAUST'"/>
                  </xsl:call-template>
                </td>
                <xsl:call-template name="building-comparison">
                  <xsl:with-param name="design" select="DESIGN_OUT"/>
                  <xsl:with-param name="measured" select="MEASURED_OUT"/>
                </xsl:call-template>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p class="empty">-</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="comparison-headers">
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
    <th>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'VERDICT'"/>
      </xsl:call-template>
    </th>
  </xsl:template>

  <!-- A building total against its design, from the totals in the document. -->
  <xsl:template name="building-comparison">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:param name="with-verdict" select="true()"/>
    <xsl:call-template name="comparison-cells">
      <xsl:with-param name="design" select="number(translate(normalize-space($design), '+', ''))"/>
      <xsl:with-param name="measured" select="number(translate(normalize-space($measured), '+', ''))"/>
      <xsl:with-param name="tolerance" select="$building-tolerance"/>
      <xsl:with-param name="with-verdict" select="$with-verdict"/>
    </xsl:call-template>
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
      <table class="totals">
        <thead>
          <tr>
            <th/>
            <xsl:call-template name="comparison-headers"/>
          </tr>
        </thead>
        <tbody>
          <tr>
            <td>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'TOTAL_SUPPLY'"/>
              </xsl:call-template>
            </td>
            <xsl:call-template name="building-comparison">
              <xsl:with-param name="design" select="DESIGN_IN"/>
              <xsl:with-param name="measured" select="MEASURED_IN"/>
            </xsl:call-template>
          </tr>
          <tr>
            <td>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'TOTAL_EXHAUST'"/>
              </xsl:call-template>
            </td>
            <xsl:call-template name="building-comparison">
              <xsl:with-param name="design" select="DESIGN_OUT"/>
              <xsl:with-param name="measured" select="MEASURED_OUT"/>
            </xsl:call-template>
          </tr>
          <tr class="total">
            <td>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'RESULT'"/>
              </xsl:call-template>
            </td>
            <td class="num">
              <xsl:call-template name="flow">
                <xsl:with-param name="value" select="number(translate(normalize-space(DESIGN_RESULT), '+', ''))"/>
              </xsl:call-template>
            </td>
            <td class="num">
              <xsl:call-template name="flow">
                <xsl:with-param name="value" select="number(translate(normalize-space(MEASURED_RESULT), '+', ''))"/>
              </xsl:call-template>
            </td>
            <td/>
            <td/>
            <td/>
          </tr>
        </tbody>
      </table>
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

      <h3>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="'ROOM'"/>
        </xsl:call-template>
      </h3>
      <xsl:choose>
        <xsl:when test="ROOMS/ROOM">
          <table class="rooms">
            <thead>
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
            <tbody>
              <xsl:apply-templates select="ROOMS/ROOM"/>
            </tbody>
          </table>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">-</p>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <!-- ===== One room: its row, its grilles, its supply and exhaust subtotals ===== -->
  <xsl:template match="ROOM">
    <xsl:variable name="supply"
      select="GRILLES/GRILLE[translate(normalize-space(DESIGN_FLOW), '+', '') &gt;= 0.1 or
              (not(translate(normalize-space(DESIGN_FLOW), '+', '') &lt;= -0.1) and
               contains(translate(NAME, $lower, $upper), 'SUPPLY'))]"/>
    <xsl:variable name="exhaust" select="GRILLES/GRILLE[count(. | $supply) != count($supply)]"/>
    <tr class="room">
      <td>
        <xsl:value-of select="NAME"/>
      </td>
      <td colspan="{8 + number($showtemp)}">
        <xsl:value-of select="TYPE"/>
      </td>
    </tr>
    <xsl:apply-templates select="GRILLES/GRILLE"/>
    <xsl:if test="$supply">
      <xsl:call-template name="room-subtotal">
        <xsl:with-param name="id" select="'TOTAL_SUPPLY'"/>
        <xsl:with-param name="grilles" select="$supply"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="$exhaust">
      <xsl:call-template name="room-subtotal">
        <xsl:with-param name="id" select="'TOTAL_EXHAUST'"/>
        <xsl:with-param name="grilles" select="$exhaust"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="room-subtotal">
    <xsl:param name="id"/>
    <xsl:param name="grilles"/>
    <xsl:variable name="design">
      <xsl:call-template name="sum">
        <xsl:with-param name="nodes" select="$grilles/DESIGN_FLOW"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="measured-nodes" select="$grilles/MEASURED_FLOW[normalize-space(.) != '']"/>
    <xsl:variable name="measured">
      <xsl:choose>
        <xsl:when test="$measured-nodes">
          <xsl:call-template name="sum">
            <xsl:with-param name="nodes" select="$measured-nodes"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>NaN</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <tr class="subtotal">
      <td class="label" colspan="{4 + number($showtemp)}">
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="$id"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <xsl:value-of select="NAME"/>
      </td>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="design" select="number($design)"/>
        <xsl:with-param name="measured" select="number($measured)"/>
        <xsl:with-param name="tolerance" select="$room-tolerance"/>
      </xsl:call-template>
    </tr>
  </xsl:template>

  <xsl:template match="GRILLE">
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
          <xsl:variable name="t" select="number(translate(normalize-space(MEASURED_TEMP), '+', ''))"/>
          <xsl:if test="string($t) != 'NaN'">
            <xsl:choose>
              <xsl:when test="$fahrenheit">
                <xsl:value-of select="format-number($t * 1.8 + 32, '0.0')"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="format-number($t, '0.0')"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:if>
        </td>
      </xsl:if>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="design" select="number(translate(normalize-space(DESIGN_FLOW), '+', ''))"/>
        <xsl:with-param name="measured" select="number(translate(normalize-space(MEASURED_FLOW), '+', ''))"/>
        <xsl:with-param name="tolerance" select="$room-tolerance"/>
        <xsl:with-param name="with-verdict" select="false()"/>
      </xsl:call-template>
    </tr>
  </xsl:template>
</xsl:stylesheet>
