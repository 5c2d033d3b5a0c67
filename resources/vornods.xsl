<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix spreadsheet for LibreOffice: a flat OpenDocument spreadsheet (one XML file, opened from
  the name vornods.fods), made from the report document that Vornix writes as vornods.xml.

  Three sheets: the report (the job's facts, the tolerance and the instrument's accuracy in cells
  of their own, then every building's grilles and totals), the to-do list, and the sign-off.
  The pages are A4 landscape, one page wide, with the column headings repeated on every page;
  a draft and a calibration warning stand in every page's header.

  Each grille's design and measured flow are numbers in the project's flow unit; its difference,
  deviation and verdict are formulas over them and over the tolerance (B7) and accuracy cells
  (a in B8, b in D8), so they follow a flow or a tolerance typed into the sheet. The formulas
  judge as the program does: the deviation rounded to one decimal, borderline when within the
  tolerance but nearer its border than the uncertainty a x |measured| / 100 + b. Totals, counts
  and the to-do list are the program's figures, as printed.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
  xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
  xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:key name="text" match="LANGUAGES/texts/text" use="@id"/>

  <xsl:variable name="lang" select="string(/VORNDATA/LANGUAGES/@active)"/>
  <xsl:variable name="project" select="/VORNDATA/PROJECTS/PROJECT[1]"/>
  <xsl:variable name="settings" select="/VORNDATA/REPORT_SETTINGS[1]"/>
  <xsl:variable name="job" select="/VORNDATA/REPORT_JOB[1]"/>
  <xsl:variable name="minimum" select="string($settings/@profile) = 'MINIMUM'"/>
  <xsl:variable name="room-tol">
    <xsl:choose>
      <xsl:when test="$settings/@room-tolerance">
        <xsl:value-of select="number($settings/@room-tolerance)"/>
      </xsl:when>
      <xsl:otherwise>15</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <!-- b is m3/h: the sheet's flows are in the project's unit. -->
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
  <!-- The rows above the first building: the facts, the tolerance cells and the headings. -->
  <xsl:variable name="base" select="10"/>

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

  <!-- A caption as a string literal of a formula: its quotes left out. -->
  <xsl:template name="formula-text">
    <xsl:param name="id"/>
    <xsl:variable name="c">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="$id"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="concat('&quot;', translate($c, '&quot;', ''), '&quot;')"/>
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

  <!-- ===== Cells ===== -->
  <xsl:template name="text-cell">
    <xsl:param name="value"/>
    <xsl:param name="style" select="'Text'"/>
    <table:table-cell table:style-name="{$style}" office:value-type="string">
      <text:p>
        <xsl:value-of select="$value"/>
      </text:p>
    </table:table-cell>
  </xsl:template>

  <xsl:template name="caption-cell">
    <xsl:param name="id"/>
    <xsl:param name="style" select="'Label'"/>
    <xsl:call-template name="text-cell">
      <xsl:with-param name="value">
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="$id"/>
        </xsl:call-template>
      </xsl:with-param>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A number of the document ("+12.3", "-0.5"), or an empty cell when there is none. -->
  <xsl:template name="number-cell">
    <xsl:param name="text"/>
    <xsl:param name="style" select="'Flow'"/>
    <xsl:variable name="n" select="number(translate(normalize-space($text), '+', ''))"/>
    <xsl:choose>
      <xsl:when test="string($n) = 'NaN'">
        <table:table-cell table:style-name="{$style}"/>
      </xsl:when>
      <xsl:otherwise>
        <table:table-cell table:style-name="{$style}" office:value-type="float" office:value="{$n}">
          <text:p>
            <xsl:value-of select="$n"/>
          </text:p>
        </table:table-cell>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="empty-cells">
    <xsl:param name="count"/>
    <xsl:if test="$count &gt; 0">
      <table:table-cell table:number-columns-repeated="{$count}"/>
    </xsl:if>
  </xsl:template>

  <!-- ===== The document ===== -->
  <xsl:template match="/">
    <office:document office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
      <office:styles>
        <style:default-style style:family="table-cell">
          <style:text-properties fo:font-size="8pt"/>
        </style:default-style>
        <number:number-style style:name="N0">
          <number:number number:decimal-places="0" number:min-integer-digits="1"/>
        </number:number-style>
        <number:number-style style:name="N1">
          <number:number number:decimal-places="1" number:min-decimal-places="1" number:min-integer-digits="1"/>
        </number:number-style>
      </office:styles>
      <office:automatic-styles>
        <style:page-layout style:name="Landscape">
          <style:page-layout-properties fo:page-width="29.7cm" fo:page-height="21cm"
            style:print-orientation="landscape" fo:margin-top="1cm" fo:margin-bottom="1cm"
            fo:margin-left="1cm" fo:margin-right="1cm" style:scale-to-X="1" style:scale-to-Y="0"
            loext:scale-to-X="1" loext:scale-to-Y="0" style:print-page-order="ttb"
            style:table-centering="horizontal"/>
          <style:header-style>
            <style:header-footer-properties fo:min-height="0.6cm" fo:margin-bottom="0.2cm"/>
          </style:header-style>
          <style:footer-style>
            <style:header-footer-properties fo:min-height="0.5cm" fo:margin-top="0.2cm"/>
          </style:footer-style>
        </style:page-layout>
        <style:style style:name="Sheet" style:family="table" style:master-page-name="Report">
          <style:table-properties table:display="true"/>
        </style:style>
        <style:style style:name="ColName" style:family="table-column">
          <style:table-column-properties style:column-width="4.2cm"/>
        </style:style>
        <style:style style:name="ColShort" style:family="table-column">
          <style:table-column-properties style:column-width="2.6cm"/>
        </style:style>
        <style:style style:name="ColNumber" style:family="table-column">
          <style:table-column-properties style:column-width="2.2cm"/>
        </style:style>
        <style:style style:name="ColVerdict" style:family="table-column">
          <style:table-column-properties style:column-width="3.8cm"/>
        </style:style>
        <style:style style:name="ColRemark" style:family="table-column">
          <style:table-column-properties style:column-width="5cm"/>
        </style:style>
        <style:style style:name="Text" style:family="table-cell">
          <style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>
        </style:style>
        <style:style style:name="Verdict" style:family="table-cell">
          <style:table-cell-properties style:vertical-align="top"/>
        </style:style>
        <style:style style:name="Label" style:family="table-cell">
          <style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>
          <style:text-properties fo:font-weight="bold" fo:color="#0b2a5b"/>
        </style:style>
        <style:style style:name="Title" style:family="table-cell">
          <style:text-properties fo:font-size="13pt" fo:font-weight="bold" fo:color="#0b2a5b"/>
        </style:style>
        <style:style style:name="Warning" style:family="table-cell">
          <style:text-properties fo:font-weight="bold" fo:color="#b3261e"/>
        </style:style>
        <style:style style:name="Heading" style:family="table-cell">
          <style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="bottom"
            fo:background-color="#0b2a5b" fo:border="0.5pt solid #0b2a5b"/>
          <style:text-properties fo:font-weight="bold" fo:color="#ffffff"/>
        </style:style>
        <style:style style:name="Building" style:family="table-cell">
          <style:table-cell-properties fo:background-color="#e8edf5" fo:border-top="0.8pt solid #0b2a5b"/>
          <style:text-properties fo:font-weight="bold" fo:color="#0b2a5b"/>
        </style:style>
        <style:style style:name="Flow" style:family="table-cell" style:data-style-name="N1">
          <style:table-cell-properties style:vertical-align="top"/>
        </style:style>
        <style:style style:name="Count" style:family="table-cell" style:data-style-name="N0">
          <style:table-cell-properties style:vertical-align="top"/>
        </style:style>
        <style:style style:name="Total" style:family="table-cell" style:data-style-name="N1">
          <style:text-properties fo:font-weight="bold"/>
        </style:style>
        <style:style style:name="TotalText" style:family="table-cell">
          <style:table-cell-properties fo:wrap-option="wrap"/>
          <style:text-properties fo:font-weight="bold"/>
        </style:style>
        <style:style style:name="Signature" style:family="table-cell">
          <style:table-cell-properties fo:border-bottom="0.5pt solid #1b1b1b" style:vertical-align="bottom"/>
        </style:style>
        <style:style style:name="TallRow" style:family="table-row">
          <style:table-row-properties style:row-height="1.4cm"/>
        </style:style>
      </office:automatic-styles>
      <office:master-styles>
        <style:master-page style:name="Report" style:page-layout-name="Landscape">
          <style:header>
            <style:region-left>
              <text:p>
                <xsl:value-of select="$project/NAME"/>
              </text:p>
            </style:region-left>
            <style:region-center>
              <text:p>
                <xsl:if test="$job/@status = 'draft'">
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="'DRAFT'"/>
                  </xsl:call-template>
                  <xsl:if test="string($job/@calibration-warning) != ''"> - </xsl:if>
                </xsl:if>
                <xsl:if test="string($job/@calibration-warning) != ''">
                  <xsl:call-template name="caption">
                    <xsl:with-param name="id" select="string($job/@calibration-warning)"/>
                  </xsl:call-template>
                </xsl:if>
              </text:p>
            </style:region-center>
            <style:region-right>
              <text:p><text:sheet-name/></text:p>
            </style:region-right>
          </style:header>
          <style:footer>
            <text:p>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'PAGE'"/>
              </xsl:call-template>
              <xsl:text> </xsl:text>
              <text:page-number/>
              <xsl:text> </xsl:text>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'OF'"/>
              </xsl:call-template>
              <xsl:text> </xsl:text>
              <text:page-count/>
            </text:p>
          </style:footer>
        </style:master-page>
      </office:master-styles>
      <office:body>
        <office:spreadsheet>
          <xsl:call-template name="report-sheet"/>
          <xsl:call-template name="todo-sheet"/>
          <xsl:call-template name="signoff-sheet"/>
        </office:spreadsheet>
      </office:body>
    </office:document>
  </xsl:template>

  <xsl:template name="columns">
    <table:table-column table:style-name="ColName"/>
    <table:table-column table:style-name="ColShort" table:number-columns-repeated="2"/>
    <table:table-column table:style-name="ColNumber" table:number-columns-repeated="4"/>
    <table:table-column table:style-name="ColVerdict"/>
    <table:table-column table:style-name="ColRemark"/>
  </xsl:template>

  <xsl:template name="heading-cell">
    <xsl:param name="id"/>
    <xsl:param name="unit" select="''"/>
    <xsl:call-template name="text-cell">
      <xsl:with-param name="value">
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="$id"/>
        </xsl:call-template>
        <xsl:if test="$unit != ''">
          <xsl:value-of select="concat(' [', $unit, ']')"/>
        </xsl:if>
      </xsl:with-param>
      <xsl:with-param name="style" select="'Heading'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- Two facts on a row, each value and the second label spanning columns, so that no label or
       value is wrapped into a narrow column: A label, B:C value, D:E label, F:I value. -->
  <xsl:template name="fact-row">
    <xsl:param name="id1"/>
    <xsl:param name="value1"/>
    <xsl:param name="id2"/>
    <xsl:param name="value2"/>
    <table:table-row>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id" select="$id1"/>
      </xsl:call-template>
      <table:table-cell table:style-name="Text" office:value-type="string" table:number-columns-spanned="2">
        <text:p>
          <xsl:value-of select="$value1"/>
        </text:p>
      </table:table-cell>
      <table:covered-table-cell/>
      <table:table-cell table:style-name="Label" office:value-type="string" table:number-columns-spanned="2">
        <text:p>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="$id2"/>
          </xsl:call-template>
        </text:p>
      </table:table-cell>
      <table:covered-table-cell/>
      <table:table-cell table:style-name="Text" office:value-type="string" table:number-columns-spanned="4">
        <text:p>
          <xsl:value-of select="$value2"/>
        </text:p>
      </table:table-cell>
      <table:covered-table-cell table:number-columns-repeated="3"/>
    </table:table-row>
  </xsl:template>

  <!-- ===== The report: facts, tolerance cells, every building's grilles and totals ===== -->
  <xsl:template name="report-sheet">
    <xsl:variable name="unit" select="normalize-space($project/FLOWUNIT)"/>
    <table:table table:name="{translate(substring(normalize-space($project/NAME), 1, 31), '[]:*?/\', '_______')}"
      table:style-name="Sheet">
      <xsl:call-template name="columns"/>
      <!-- 1: title -->
      <table:table-row>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
            </xsl:call-template>
            <xsl:value-of select="concat(' - ', $project/NAME)"/>
          </xsl:with-param>
          <xsl:with-param name="style" select="'Title'"/>
        </xsl:call-template>
      </table:table-row>
      <!-- 2: status, number, revision, issue date -->
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="translate($job/@status, $lower, $upper)"/>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'REPORT_NUMBER'"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$job/@number"/>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'REVISION'"/>
        </xsl:call-template>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="text" select="$job/@revision"/>
          <xsl:with-param name="style" select="'Count'"/>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'ISSUE_DATE'"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$job/@issue-date"/>
        </xsl:call-template>
      </table:table-row>
      <!-- 3: the calibration warning -->
      <table:table-row>
        <xsl:choose>
          <xsl:when test="string($job/@calibration-warning) != ''">
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id" select="string($job/@calibration-warning)"/>
              <xsl:with-param name="style" select="'Warning'"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <table:table-cell/>
          </xsl:otherwise>
        </xsl:choose>
      </table:table-row>
      <!-- 4 to 6: the job -->
      <xsl:call-template name="fact-row">
        <xsl:with-param name="id1" select="'CLIENT'"/>
        <xsl:with-param name="value1" select="$project/CLIENT"/>
        <xsl:with-param name="id2" select="'PROJECT_NUMBER'"/>
        <xsl:with-param name="value2" select="$project/PROJECT_NUMBER"/>
      </xsl:call-template>
      <xsl:call-template name="fact-row">
        <xsl:with-param name="id1" select="'EXECUTED_BY'"/>
        <xsl:with-param name="value1" select="$job/MEASURED_BY | $project/EXECUTER[not($job)]"/>
        <xsl:with-param name="id2" select="'INSTRUMENT'"/>
        <xsl:with-param name="value2" select="normalize-space(concat($job/INSTRUMENT/@model, ' ', $job/INSTRUMENT/@serial))"/>
      </xsl:call-template>
      <xsl:call-template name="fact-row">
        <xsl:with-param name="id1" select="'DATE'"/>
        <xsl:with-param name="value1" select="$job/@measurement-date"/>
        <xsl:with-param name="id2" select="'CALIBRATION_DATE'"/>
        <xsl:with-param name="value2" select="$job/INSTRUMENT/@calibration-date"/>
      </xsl:call-template>
      <!-- 7: the tolerance the grilles' formulas judge with (B7) -->
      <table:table-row>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value">
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'ROOM_TOLERANCE'"/>
            </xsl:call-template>
            <xsl:if test="$minimum">
              <xsl:text> (</xsl:text>
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'PROFILE_MINIMUM'"/>
              </xsl:call-template>
              <xsl:text>)</xsl:text>
            </xsl:if>
          </xsl:with-param>
          <xsl:with-param name="style" select="'Label'"/>
        </xsl:call-template>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="text" select="$room-tol"/>
          <xsl:with-param name="style" select="'Count'"/>
        </xsl:call-template>
        <table:table-cell table:style-name="Label" office:value-type="string" table:number-columns-spanned="2">
          <text:p>
            <xsl:call-template name="caption">
              <xsl:with-param name="id" select="'BUILDING_TOLERANCE'"/>
            </xsl:call-template>
          </text:p>
        </table:table-cell>
        <table:covered-table-cell/>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="text" select="$settings/@building-tolerance"/>
          <xsl:with-param name="style" select="'Count'"/>
        </xsl:call-template>
      </table:table-row>
      <!-- 8: the instrument's accuracy, a (B8) and b in the flow unit (D8); empty without one -->
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'ACCURACY_PERCENT'"/>
        </xsl:call-template>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="text" select="$job/@accuracy-percent"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="concat('b [', $unit, ']')"/>
          <xsl:with-param name="style" select="'Label'"/>
        </xsl:call-template>
        <xsl:choose>
          <xsl:when test="normalize-space($job/@accuracy-flow) != ''">
            <xsl:call-template name="number-cell">
              <xsl:with-param name="text" select="round(number($job/@accuracy-flow) * $flowfactor * 1000) div 1000"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <table:table-cell/>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:if test="normalize-space($job/@accuracy-percent) != ''">
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'LEGEND_UNCERTAINTY'"/>
            <xsl:with-param name="style" select="'Text'"/>
          </xsl:call-template>
        </xsl:if>
      </table:table-row>
      <!-- 9: space -->
      <table:table-row>
        <table:table-cell/>
      </table:table-row>
      <!-- 10: the headings, repeated on every page -->
      <table:table-header-rows>
        <table:table-row>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'ROOM'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'GRILLE'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'POSITION'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'DESIGN_FLOW'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'MEASURED_FLOW'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'DIFFERENCE'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'DEVIATION'"/>
            <xsl:with-param name="unit" select="'%'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'VERDICT'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'REMARK'"/>
          </xsl:call-template>
        </table:table-row>
      </table:table-header-rows>
      <xsl:for-each select="$project/BUILDINGS/BUILDING">
        <xsl:call-template name="building-rows"/>
      </xsl:for-each>
    </table:table>
  </xsl:template>

  <!-- A building: its name row, one row per grille, a total row per kind (empty for a kind it
       has no grille of), a blank row: four rows besides its grilles, which the grilles' row
       numbers count on. -->
  <xsl:template name="building-rows">
    <table:table-row>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'BUILDING'"/>
          </xsl:call-template>
          <xsl:value-of select="concat(' ', NAME)"/>
        </xsl:with-param>
        <xsl:with-param name="style" select="'Building'"/>
      </xsl:call-template>
      <table:table-cell table:style-name="Building" table:number-columns-repeated="8"/>
    </table:table-row>
    <xsl:for-each select="ROOMS/ROOM/GRILLES/GRILLE">
      <xsl:call-template name="grille-row"/>
    </xsl:for-each>
    <xsl:for-each select="(VERDICT[@kind = 'supply'])[1] | (VERDICT[@kind = 'exhaust'])[1]">
      <xsl:call-template name="total-row"/>
    </xsl:for-each>
    <xsl:if test="not(VERDICT[@kind = 'supply'])">
      <table:table-row>
        <table:table-cell/>
      </table:table-row>
    </xsl:if>
    <xsl:if test="not(VERDICT[@kind = 'exhaust'])">
      <table:table-row>
        <table:table-cell/>
      </table:table-row>
    </xsl:if>
    <table:table-row>
      <table:table-cell/>
    </table:table-row>
  </xsl:template>

  <xsl:template name="grille-row">
    <xsl:variable name="v" select="VERDICT[1]"/>
    <xsl:variable name="n">
      <xsl:number level="any" count="GRILLE"/>
    </xsl:variable>
    <xsl:variable name="r" select="$base + 1 + 4 * count(ancestor::BUILDING[1]/preceding-sibling::BUILDING) + number($n)"/>
    <xsl:variable name="D" select="concat('[.D', $r, ']')"/>
    <xsl:variable name="E" select="concat('[.E', $r, ']')"/>
    <xsl:variable name="F" select="concat('[.F', $r, ']')"/>
    <xsl:variable name="G" select="concat('[.G', $r, ']')"/>
    <xsl:variable name="tol" select="'[.$B$7]'"/>
    <xsl:variable name="within">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'WITHIN_TOLERANCE'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="high">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'TOO_HIGH'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="low">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'TOO_LOW'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="reversed">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'REVERSED'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="none">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'NOT_MEASURED'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="borderline">
      <xsl:call-template name="formula-text">
        <xsl:with-param name="id" select="'BORDERLINE'"/>
      </xsl:call-template>
    </xsl:variable>
    <!-- The distance of the deviation to the border it can fail at, per cent of the design. -->
    <xsl:variable name="distance">
      <xsl:choose>
        <xsl:when test="$minimum">
          <xsl:value-of select="concat('(', $tol, '+', $G, ')')"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat('(', $tol, '-ABS(', $G, '))')"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="judged"
      select="concat('IF(', $G, '&lt;-', $tol, ';', $low, ';IF(', $distance, '*ABS(', $D, ')/100&lt;[.$B$8]*ABS(', $E,
                     ')/100+[.$D$8];', $borderline, ';', $within, '))')"/>
    <xsl:variable name="two-sided">
      <xsl:choose>
        <xsl:when test="$minimum">
          <xsl:value-of select="$judged"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat('IF(', $G, '&gt;', $tol, ';', $high, ';', $judged, ')')"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="zero-design">
      <xsl:choose>
        <xsl:when test="$minimum">
          <xsl:value-of select="$within"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat('IF(', $E, '=0;', $within, ';', $high, ')')"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <table:table-row>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value">
          <xsl:if test="not(preceding-sibling::GRILLE)">
            <xsl:value-of select="../../NAME"/>
          </xsl:if>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="NAME"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="POSITION"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="$v/@shown-design"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="$v/@shown-flow"/>
      </xsl:call-template>
      <table:table-cell table:style-name="Flow"
        table:formula="{concat('of:=IF(ISBLANK(', $E, ');&quot;&quot;;IF(', $D, '*', $E, '&lt;0;-ABS(', $E, ')-ABS(', $D,
                               ');ABS(', $E, ')-ABS(', $D, ')))')}"/>
      <table:table-cell table:style-name="Flow"
        table:formula="{concat('of:=IF(OR(ISBLANK(', $E, ');', $D, '=0);&quot;&quot;;ROUND(', $F, '/ABS(', $D, ')*100;1))')}"/>
      <table:table-cell table:style-name="Verdict"
        table:formula="{concat('of:=IF(ISBLANK(', $E, ');', $none, ';IF(', $D, '*', $E, '&lt;0;', $reversed, ';IF(', $D,
                               '=0;', $zero-design, ';', $two-sided, ')))')}"/>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="REMARK"/>
      </xsl:call-template>
    </table:table-row>
  </xsl:template>

  <!-- A kind's total of the building, as the program judged it with the building tolerance:
       the measured grilles and all grilles as whole numbers. -->
  <xsl:template name="total-row">
    <table:table-row>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id">
          <xsl:choose>
            <xsl:when test="@kind = 'supply'">TOTAL_SUPPLY</xsl:when>
            <xsl:otherwise>TOTAL_EXHAUST</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
        <xsl:with-param name="style" select="'TotalText'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@measured-grilles"/>
        <xsl:with-param name="style" select="'Count'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@grilles"/>
        <xsl:with-param name="style" select="'Count'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@shown-design"/>
        <xsl:with-param name="style" select="'Total'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@shown-flow"/>
        <xsl:with-param name="style" select="'Total'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@shown-difference"/>
        <xsl:with-param name="style" select="'Total'"/>
      </xsl:call-template>
      <xsl:call-template name="number-cell">
        <xsl:with-param name="text" select="@shown-deviation"/>
        <xsl:with-param name="style" select="'Total'"/>
      </xsl:call-template>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id">
          <xsl:call-template name="verdict-id">
            <xsl:with-param name="key" select="@result"/>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="style" select="'TotalText'"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value">
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'MEASURED_GRILLES'"/>
          </xsl:call-template>
          <xsl:value-of select="concat(': ', @measured-grilles, ' / ', @grilles)"/>
        </xsl:with-param>
      </xsl:call-template>
    </table:table-row>
  </xsl:template>

  <!-- ===== To do: each kind of a building out of tolerance, each grille out of tolerance, not
       measured or with a remark ===== -->
  <xsl:template name="todo-sheet">
    <xsl:variable name="unit" select="normalize-space($project/FLOWUNIT)"/>
    <xsl:variable name="name">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'TO_DO'"/>
      </xsl:call-template>
    </xsl:variable>
    <table:table table:name="{translate(substring($name, 1, 31), '[]:*?/\', '_______')}" table:style-name="Sheet">
      <xsl:call-template name="columns"/>
      <table:table-header-rows>
        <table:table-row>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'ROOM'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'GRILLE'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'POSITION'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'MEASURED_FLOW'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'TARGET_FLOW'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'ADJUSTMENT'"/>
            <xsl:with-param name="unit" select="$unit"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'DEVIATION'"/>
            <xsl:with-param name="unit" select="'%'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'VERDICT'"/>
          </xsl:call-template>
          <xsl:call-template name="heading-cell">
            <xsl:with-param name="id" select="'REMARK'"/>
          </xsl:call-template>
        </table:table-row>
      </table:table-header-rows>
      <xsl:for-each select="$project/BUILDINGS/BUILDING">
        <table:table-row>
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value">
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'BUILDING'"/>
              </xsl:call-template>
              <xsl:value-of select="concat(' ', NAME)"/>
            </xsl:with-param>
            <xsl:with-param name="style" select="'Building'"/>
          </xsl:call-template>
          <table:table-cell table:style-name="Building" table:number-columns-repeated="8"/>
        </table:table-row>
        <xsl:for-each select="VERDICT[@result = 'high' or @result = 'low' or @result = 'reversed']">
          <table:table-row>
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id">
                <xsl:choose>
                  <xsl:when test="@kind = 'supply'">TOTAL_SUPPLY</xsl:when>
                  <xsl:otherwise>TOTAL_EXHAUST</xsl:otherwise>
                </xsl:choose>
              </xsl:with-param>
              <xsl:with-param name="style" select="'TotalText'"/>
            </xsl:call-template>
            <xsl:call-template name="empty-cells">
              <xsl:with-param name="count" select="2"/>
            </xsl:call-template>
            <xsl:call-template name="todo-cells"/>
            <table:table-cell/>
          </table:table-row>
        </xsl:for-each>
        <xsl:for-each select="ROOMS/ROOM/GRILLES/GRILLE[VERDICT[@result = 'none' or @result = 'high' or @result = 'low' or
                              @result = 'reversed'] or normalize-space(REMARK) != '']">
          <table:table-row>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="../../NAME"/>
            </xsl:call-template>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="NAME"/>
            </xsl:call-template>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="POSITION"/>
            </xsl:call-template>
            <xsl:for-each select="VERDICT[1]">
              <xsl:call-template name="todo-cells"/>
            </xsl:for-each>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="REMARK"/>
            </xsl:call-template>
          </table:table-row>
        </xsl:for-each>
      </xsl:for-each>
    </table:table>
  </xsl:template>

  <!-- Measured, target (the design), adjustment and deviation of a VERDICT, and its verdict. -->
  <xsl:template name="todo-cells">
    <xsl:call-template name="number-cell">
      <xsl:with-param name="text" select="@shown-flow"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="text" select="@shown-design"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="text" select="@shown-adjustment"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="text" select="@shown-deviation"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id">
        <xsl:call-template name="verdict-id">
          <xsl:with-param name="key" select="@result"/>
        </xsl:call-template>
      </xsl:with-param>
      <xsl:with-param name="style" select="'Text'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- ===== Sign-off: the technician, and the client or a witness ===== -->
  <xsl:template name="signoff-sheet">
    <xsl:variable name="name">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'SIGN_OFF'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="second" select="$job/SECOND_SIGNATURE[1]"/>
    <table:table table:name="{translate(substring($name, 1, 31), '[]:*?/\', '_______')}" table:style-name="Sheet">
      <xsl:call-template name="columns"/>
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
          <xsl:with-param name="style" select="'Title'"/>
        </xsl:call-template>
      </table:table-row>
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="translate($job/@status, $lower, $upper)"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$job/@number"/>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'REVISION'"/>
        </xsl:call-template>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="text" select="$job/@revision"/>
          <xsl:with-param name="style" select="'Count'"/>
        </xsl:call-template>
      </table:table-row>
      <table:table-row>
        <table:table-cell/>
      </table:table-row>
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'TECHNICIAN'"/>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'PLACE_AND_DATE'"/>
        </xsl:call-template>
        <table:table-cell/>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'SIGNATURE'"/>
        </xsl:call-template>
      </table:table-row>
      <table:table-row table:style-name="TallRow">
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$job/MEASURED_BY | $settings/TECHNICIAN[not($job)]"/>
          <xsl:with-param name="style" select="'Signature'"/>
        </xsl:call-template>
        <table:table-cell table:style-name="Signature" table:number-columns-repeated="2"/>
        <table:table-cell table:style-name="Signature" table:number-columns-repeated="3"/>
      </table:table-row>
      <table:table-row>
        <table:table-cell/>
      </table:table-row>
      <table:table-row>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id">
            <xsl:choose>
              <xsl:when test="$second/@role = 'witness'">WITNESS</xsl:when>
              <xsl:otherwise>CLIENT</xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'PLACE_AND_DATE'"/>
        </xsl:call-template>
        <table:table-cell/>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="'SIGNATURE'"/>
        </xsl:call-template>
      </table:table-row>
      <table:table-row table:style-name="TallRow">
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$second/NAME"/>
          <xsl:with-param name="style" select="'Signature'"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="normalize-space(concat($second/PLACE, ' ', $second/DATE))"/>
          <xsl:with-param name="style" select="'Signature'"/>
        </xsl:call-template>
        <table:table-cell table:style-name="Signature"/>
        <table:table-cell table:style-name="Signature" table:number-columns-repeated="3"/>
      </table:table-row>
    </table:table>
  </xsl:template>
</xsl:stylesheet>
