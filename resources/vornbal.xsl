<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix balancing sheet: one self-contained HTML page (UTF-8, no script, no outside file) laid
  out for A4, from the report document that Vornix writes as vornbal.xml. For each building and
  kind (supply, exhaust) of its grilles, one system of the proportional (index terminal) method:
  every grille with its design and measured flow, its ratio (measured / design), the index grille
  (the lowest ratio: it stays fully open), the target every other grille is throttled to and the
  adjustment, with empty boxes for the readings after throttling and after the fan step; then
  the system's ratio, spread and fan step. Every figure is the program's (BALANCE and BALANCING
  elements); this sheet only sets them out with the language's decimal mark.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:key name="text" match="LANGUAGES/texts/text" use="@id"/>

  <xsl:variable name="lang" select="string(/VORNDATA/LANGUAGES/@active)"/>
  <xsl:variable name="dec">
    <xsl:choose>
      <xsl:when test="$lang = 'NLD' or $lang = 'DEU' or $lang = 'FRA'">,</xsl:when>
      <xsl:otherwise>.</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="project" select="/VORNDATA/PROJECTS/PROJECT[1]"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="date" select="normalize-space($project/DATE)"/>
  <xsl:variable name="report-date" select="concat(substring($date, 1, 2), '-', substring($date, 3, 2), '-', substring($date, 5, 4))"/>

  <!-- A caption in the active language, else English, else its id. -->
  <xsl:template name="caption">
    <xsl:param name="id"/>
    <xsl:variable name="t" select="key('text', $id)[1]"/>
    <xsl:variable name="active" select="$t/*[local-name() = $lang][normalize-space(.) != '']"/>
    <xsl:choose>
      <xsl:when test="$active"><xsl:value-of select="$active[1]"/></xsl:when>
      <xsl:when test="normalize-space($t/ENG) != ''"><xsl:value-of select="$t/ENG[1]"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$id"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A figure as the document carries it ("+12.3"), with the language's decimal mark. -->
  <xsl:template name="shown">
    <xsl:param name="text"/>
    <xsl:value-of select="translate($text, '.', $dec)"/>
  </xsl:template>

  <xsl:template match="/">
    <html lang="{translate(substring($lang, 1, 2), $upper, $lower)}">
      <head>
        <meta charset="UTF-8"/>
        <title>
          <xsl:call-template name="caption"><xsl:with-param name="id" select="'BALANCING_SHEET'"/></xsl:call-template>
          <xsl:value-of select="concat(' - ', $project/NAME)"/>
        </title>
        <style>
@page { size: A4; margin: 12mm 10mm 14mm 10mm; }
body { font: 8.5pt "DejaVu Sans", Arial, sans-serif; color: #000; margin: 0; }
h1 { font-size: 14pt; margin: 0 0 1mm 0; }
h2 { font-size: 11pt; margin: 5mm 0 1mm 0; break-after: avoid; }
h3 { font-size: 9.5pt; margin: 3mm 0 1mm 0; break-after: avoid; }
.head { color: #333; margin-bottom: 2mm; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; break-inside: auto; }
th, td { border: 0.3mm solid #555; padding: 0.8mm 0.6mm; overflow-wrap: anywhere; }
th { background: #e6eaf2; font-weight: bold; font-size: 6.5pt; vertical-align: bottom; overflow-wrap: break-word; }
td.n { text-align: right; white-space: nowrap; }
td.box { height: 6mm; }
tr { break-inside: avoid; }
tr.index td { font-weight: bold; background: #f4f4f4; }
tr.sums td { border-top: 0.6mm solid #000; font-weight: bold; }
.verdict { margin: 1mm 0 0 0; }
        </style>
      </head>
      <body>
        <h1>
          <xsl:call-template name="caption"><xsl:with-param name="id" select="'BALANCING_SHEET'"/></xsl:call-template>
        </h1>
        <div class="head">
          <xsl:call-template name="caption"><xsl:with-param name="id" select="'PROJECT'"/></xsl:call-template>
          <xsl:value-of select="concat(': ', $project/NAME, ' - ', $project/CLIENT, ' - ', $report-date, ' - [', $project/FLOWUNIT, ']')"/>
        </div>
        <xsl:for-each select="$project/BUILDINGS/BUILDING | $project/BUILDING">
          <xsl:variable name="building" select="."/>
          <h2>
            <xsl:call-template name="caption"><xsl:with-param name="id" select="'BUILDING'"/></xsl:call-template>
            <xsl:value-of select="concat(' ', NAME)"/>
          </h2>
          <xsl:for-each select="BALANCING">
            <xsl:call-template name="system">
              <xsl:with-param name="building" select="$building"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <!-- One system: its grilles in the grid's order, then its sums and verdict. -->
  <xsl:template name="system">
    <xsl:param name="building"/>
    <xsl:variable name="kind" select="@kind"/>
    <h3>
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="translate($kind, $lower, $upper)"/>
      </xsl:call-template>
    </h3>
    <table>
      <colgroup>
        <col style="width: 12%"/><col style="width: 11%"/><col style="width: 12%"/><col style="width: 12%"/>
        <col style="width: 9.5%"/><col style="width: 8.5%"/><col style="width: 10%"/>
        <col style="width: 12.5%"/><col style="width: 12.5%"/>
      </colgroup>
      <thead>
        <tr>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'ROOM'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'GRILLE'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'DESIGN_FLOW'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'MEASURED_FLOW'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'RATIO_HEADER'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'TARGET_HEADER'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'ADJUST_HEADER'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'AFTER_ADJUSTMENT'"/></xsl:call-template>
          <xsl:call-template name="th"><xsl:with-param name="id" select="'AFTER_FAN_STEP'"/></xsl:call-template>
        </tr>
      </thead>
      <tbody>
        <xsl:for-each select="$building//ROOM/GRILLES/GRILLE[VERDICT/@kind = $kind] | $building//ROOM/GRILLE[VERDICT/@kind = $kind]">
          <xsl:variable name="v" select="VERDICT[1]"/>
          <xsl:variable name="b" select="BALANCE[1]"/>
          <tr>
            <xsl:if test="$b/@index = 'yes'"><xsl:attribute name="class">index</xsl:attribute></xsl:if>
            <td><xsl:value-of select="ancestor::ROOM[1]/NAME"/></td>
            <td><xsl:value-of select="NAME"/></td>
            <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="$v/@shown-design"/></xsl:call-template></td>
            <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="$v/@shown-flow"/></xsl:call-template></td>
            <td class="n">
              <xsl:call-template name="shown"><xsl:with-param name="text" select="$b/@ratio"/></xsl:call-template>
              <xsl:if test="$b/@index = 'yes'">
                <xsl:text> </xsl:text>
                <xsl:call-template name="caption"><xsl:with-param name="id" select="'INDEX'"/></xsl:call-template>
              </xsl:if>
            </td>
            <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="$b/@target"/></xsl:call-template></td>
            <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="$b/@adjust"/></xsl:call-template></td>
            <td class="box"/>
            <td class="box"/>
          </tr>
        </xsl:for-each>
        <tr class="sums">
          <td colspan="2">&#931;</td>
          <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="@design"/></xsl:call-template></td>
          <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="@flow"/></xsl:call-template></td>
          <td class="n"><xsl:call-template name="shown"><xsl:with-param name="text" select="@ratio"/></xsl:call-template></td>
          <td colspan="2"/>
          <td class="box"/>
          <td class="box"/>
        </tr>
      </tbody>
    </table>
    <p class="verdict">
      <xsl:call-template name="caption"><xsl:with-param name="id" select="'SYSTEM_RATIO'"/></xsl:call-template>
      <xsl:text> </xsl:text>
      <xsl:call-template name="shown"><xsl:with-param name="text" select="@ratio"/></xsl:call-template>
      <xsl:text> %, </xsl:text>
      <xsl:call-template name="caption"><xsl:with-param name="id" select="'SPREAD'"/></xsl:call-template>
      <xsl:text> </xsl:text>
      <xsl:call-template name="shown"><xsl:with-param name="text" select="@spread"/></xsl:call-template>
      <xsl:text> %, </xsl:text>
      <xsl:call-template name="caption"><xsl:with-param name="id" select="'FAN_STEP'"/></xsl:call-template>
      <xsl:text> </xsl:text>
      <xsl:call-template name="shown"><xsl:with-param name="text" select="@fan-step"/></xsl:call-template>
      <xsl:text> %</xsl:text>
      <xsl:if test="@result != ''">
        <xsl:text> - </xsl:text>
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="translate(@result, concat($lower, '-'), concat($upper, '_'))"/>
        </xsl:call-template>
      </xsl:if>
    </p>
  </xsl:template>

  <xsl:template name="th">
    <xsl:param name="id"/>
    <th><xsl:call-template name="caption"><xsl:with-param name="id" select="$id"/></xsl:call-template></th>
  </xsl:template>
</xsl:stylesheet>
