<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix spreadsheet: an XML Spreadsheet 2003 workbook, opened by LibreOffice Calc and Excel from
  the name vornxls.xls, made from the report document that Vornix writes as vornxls.xml. A
  summary sheet first, then one sheet per building. Every number is a Number cell in the
  project's flow unit; a cell is empty where nothing is measured.

  Verdicts: the document carries, for every grille, room and building, the deviation of the
  measured flow from its design and the program's verdict, judged with the tolerances of the
  report settings (REPORT_SETTINGS: 15 % per room and 10 % per building unless chosen
  otherwise, the uncertainties EN 12599 allows for air flows per room and per system). This
  sheet shows them as they are, the same as the printed report.

  Tolerances: leave the two parameters below empty to use the program's. Set them (per cent) in
  this file, or pass room-tolerance and building-tolerance to an XSLT processor (see the
  README), to judge the document's deviations against other tolerances instead.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns="urn:schemas-microsoft-com:office:spreadsheet"
  xmlns:o="urn:schemas-microsoft-com:office:office"
  xmlns:x="urn:schemas-microsoft-com:office:excel"
  xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
  exclude-result-prefixes="o">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="room-tolerance" select="''"/>
  <xsl:param name="building-tolerance" select="''"/>

  <xsl:key name="text" match="LANGUAGES/texts/text" use="@id"/>

  <xsl:variable name="lang" select="string(/VORNDATA/LANGUAGES/@active)"/>
  <xsl:variable name="showtemp" select="string(/VORNDATA/@showtemp) = '1'"/>
  <xsl:variable name="project" select="/VORNDATA/PROJECTS/PROJECT[1]"/>
  <!-- The journal's readings are m3/h as the card keeps them: the factor turns them into the
       project's unit for the As found and As left cells. -->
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
  <!-- The journal's as found and as left go in once any grille has more than one reading. -->
  <xsl:variable name="rounds" select="boolean($project//GRILLE/READINGS[number(@count) &gt; 1])"/>
  <xsl:variable name="settings" select="/VORNDATA/REPORT_SETTINGS[1]"/>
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
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <!-- Characters a sheet name may not hold, and what replaces them. -->
  <xsl:variable name="badname" select="concat('[]:*?/\', &quot;'&quot;)"/>
  <xsl:variable name="goodname" select="'________'"/>
  <xsl:variable name="summary-name">
    <xsl:variable name="c">
      <xsl:call-template name="caption">
        <xsl:with-param name="id" select="'SUMMARY'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="substring(translate($c, $badname, $goodname), 1, 31)"/>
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

  <!-- The width in points of a column that shows the longest of the texts (at least the minimum). -->
  <xsl:template name="column-width">
    <xsl:param name="texts"/>
    <xsl:param name="minimum" select="60"/>
    <xsl:variable name="longest">
      <xsl:for-each select="$texts">
        <xsl:sort select="string-length(normalize-space(.))" data-type="number" order="descending"/>
        <xsl:if test="position() = 1">
          <xsl:value-of select="string-length(normalize-space(.))"/>
        </xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="width" select="number(concat('0', $longest)) * 7.5 + 12"/>
    <xsl:choose>
      <xsl:when test="$width &gt; 250">250</xsl:when>
      <xsl:when test="$width &gt; $minimum">
        <xsl:value-of select="round($width)"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$minimum"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Cells ===== -->
  <xsl:template name="text-cell">
    <xsl:param name="value"/>
    <xsl:param name="style" select="''"/>
    <Cell>
      <xsl:if test="$style != ''">
        <xsl:attribute name="ss:StyleID">
          <xsl:value-of select="$style"/>
        </xsl:attribute>
      </xsl:if>
      <xsl:if test="string($value) != ''">
        <Data ss:Type="String">
          <xsl:value-of select="$value"/>
        </Data>
      </xsl:if>
    </Cell>
  </xsl:template>

  <xsl:template name="caption-cell">
    <xsl:param name="id"/>
    <xsl:param name="style" select="''"/>
    <xsl:param name="suffix" select="''"/>
    <xsl:call-template name="text-cell">
      <xsl:with-param name="value">
        <xsl:call-template name="caption">
          <xsl:with-param name="id" select="$id"/>
        </xsl:call-template>
        <xsl:value-of select="$suffix"/>
      </xsl:with-param>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A Number cell with "." as decimal mark; an empty cell for NaN. -->
  <xsl:template name="number-cell">
    <xsl:param name="value"/>
    <xsl:param name="style" select="'flow'"/>
    <xsl:param name="pattern" select="'0.0###'"/>
    <Cell ss:StyleID="{$style}">
      <xsl:if test="string(number($value)) != 'NaN'">
        <Data ss:Type="Number">
          <xsl:value-of select="format-number($value, $pattern)"/>
        </Data>
      </xsl:if>
    </Cell>
  </xsl:template>

  <!-- A figure as the document carries it, decided by the program ("+8.3": the project's unit,
       one decimal) as a Number cell; an empty cell when there is none. -->
  <xsl:template name="shown-cell">
    <xsl:param name="text"/>
    <xsl:param name="style" select="'flow'"/>
    <Cell ss:StyleID="{$style}">
      <xsl:if test="string($text) != ''">
        <Data ss:Type="Number">
          <xsl:value-of select="translate($text, '+', '')"/>
        </Data>
      </xsl:if>
    </Cell>
  </xsl:template>

  <!-- The cells design, measured, difference, deviation and verdict of a VERDICT. Design and
       measured are given for a grille; a room's or building's are those of its measured grilles. -->
  <xsl:template name="comparison-cells">
    <xsl:param name="v"/>
    <!-- With nothing measured there is nothing to compare: no design either. -->
    <xsl:param name="design" select="$v/@shown-design[../@shown-flow != '']"/>
    <xsl:param name="rejudge"/>
    <xsl:param name="tolerance"/>
    <xsl:param name="style" select="'flow'"/>
    <xsl:call-template name="shown-cell">
      <xsl:with-param name="text" select="$design"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="shown-cell">
      <xsl:with-param name="text" select="$v/@shown-flow"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="shown-cell">
      <xsl:with-param name="text" select="$v/@shown-difference"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="shown-cell">
      <xsl:with-param name="text" select="$v/@shown-deviation"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:variable name="key">
      <xsl:call-template name="verdict-key">
        <xsl:with-param name="v" select="$v"/>
        <xsl:with-param name="rejudge" select="$rejudge"/>
        <xsl:with-param name="tolerance" select="$tolerance"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$key = ''">
        <Cell ss:StyleID="{$style}"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id">
            <xsl:choose>
              <xsl:when test="$key = 'ok'">WITHIN_TOLERANCE</xsl:when>
              <xsl:when test="$key = 'high'">TOO_HIGH</xsl:when>
              <xsl:when test="$key = 'low'">TOO_LOW</xsl:when>
              <xsl:when test="$key = 'reversed'">REVERSED</xsl:when>
              <xsl:when test="$key = 'incomplete'">INCOMPLETE</xsl:when>
              <xsl:when test="$key = 'borderline'">BORDERLINE</xsl:when>
              <xsl:otherwise>NOT_MEASURED</xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
          <xsl:with-param name="style" select="$key"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The counts of a room's or building's VERDICT: measured grilles, grilles. -->
  <xsl:template name="count-cells">
    <xsl:param name="v"/>
    <xsl:param name="style" select="'Default'"/>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="number($v/@measured-grilles)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="pattern" select="'0'"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="number($v/@grilles)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="pattern" select="'0'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="count-headers">
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'MEASURED_GRILLES'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'GRILLES'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="kind-caption-cell">
    <xsl:param name="kind"/>
    <xsl:param name="total" select="false()"/>
    <xsl:param name="style" select="''"/>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id">
        <xsl:choose>
          <xsl:when test="$kind = 'supply' and $total">TOTAL_SUPPLY</xsl:when>
          <xsl:when test="$kind = 'supply'">SUPPLY</xsl:when>
          <xsl:when test="$total">TOTAL_EXHAUST</xsl:when>
          <xsl:otherwise>EXHAUST</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
  </xsl:template>

  <!-- With measured-basis the design is that of the measured grilles, and says so. -->
  <xsl:template name="comparison-headers">
    <xsl:param name="measured-basis" select="false()"/>
    <xsl:variable name="unit" select="concat(' [', $project/FLOWUNIT, ']')"/>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id">
        <xsl:choose>
          <xsl:when test="$measured-basis">DESIGN_OF_MEASURED</xsl:when>
          <xsl:otherwise>DESIGN</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="$unit"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'MEASURED'"/>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="$unit"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'DIFFERENCE'"/>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="$unit"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'DEVIATION'"/>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="' [%]'"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'VERDICT'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- ===== Workbook ===== -->
  <xsl:template match="/">
    <xsl:processing-instruction name="mso-application">progid="Excel.Sheet"</xsl:processing-instruction>
    <Workbook>
      <DocumentProperties xmlns="urn:schemas-microsoft-com:office:office">
        <Title>
          <xsl:call-template name="caption">
            <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
          </xsl:call-template>
          <xsl:text> - </xsl:text>
          <xsl:value-of select="$project/NAME"/>
        </Title>
      </DocumentProperties>
      <Styles>
        <Style ss:ID="Default" ss:Name="Normal">
          <Font ss:FontName="Arial" ss:Size="10"/>
        </Style>
        <Style ss:ID="title">
          <Font ss:FontName="Arial" ss:Size="14" ss:Bold="1" ss:Color="#0B2A5B"/>
        </Style>
        <Style ss:ID="label">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#0B2A5B"/>
        </Style>
        <Style ss:ID="head">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#FFFFFF"/>
          <Interior ss:Color="#0B2A5B" ss:Pattern="Solid"/>
          <Alignment ss:Vertical="Bottom" ss:WrapText="1"/>
        </Style>
        <Style ss:ID="room">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1"/>
          <Interior ss:Color="#E8EDF5" ss:Pattern="Solid"/>
        </Style>
        <Style ss:ID="flow">
          <NumberFormat ss:Format="0.0"/>
        </Style>
        <Style ss:ID="subtotal">
          <Font ss:FontName="Arial" ss:Size="10" ss:Italic="1"/>
          <Interior ss:Color="#F6F7FA" ss:Pattern="Solid"/>
          <NumberFormat ss:Format="0.0"/>
        </Style>
        <Style ss:ID="ok">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#17702C"/>
        </Style>
        <Style ss:ID="high">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#B3261E"/>
        </Style>
        <Style ss:ID="low">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#B3261E"/>
        </Style>
        <Style ss:ID="reversed">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#B3261E"/>
        </Style>
        <Style ss:ID="borderline">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#7A6A00"/>
        </Style>
        <Style ss:ID="incomplete">
          <Font ss:FontName="Arial" ss:Size="10" ss:Bold="1" ss:Color="#8A5A00"/>
        </Style>
        <Style ss:ID="none">
          <Font ss:FontName="Arial" ss:Size="10" ss:Color="#777777"/>
        </Style>
      </Styles>
      <xsl:apply-templates select="$project" mode="summary"/>
      <xsl:apply-templates select="$project/BUILDINGS/BUILDING"/>
    </Workbook>
  </xsl:template>

  <!-- ===== Summary sheet ===== -->
  <!-- Rows 1 to 11: title, facts, tolerances, a blank row; row 12 the table's header, repeated on
       every printed page. -->
  <xsl:template match="PROJECT" mode="summary">
    <Worksheet ss:Name="{$summary-name}">
      <xsl:call-template name="print-titles">
        <xsl:with-param name="sheet" select="$summary-name"/>
        <xsl:with-param name="row" select="12"/>
      </xsl:call-template>
      <Table>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="BUILDINGS/BUILDING/NAME"/>
              <xsl:with-param name="minimum" select="110"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <Column ss:Width="110"/>
        <Column ss:Width="80" ss:Span="3"/>
        <Column ss:Width="100"/>
        <Column ss:Width="80" ss:Span="1"/>
        <Row ss:Height="20">
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
            <xsl:with-param name="style" select="'title'"/>
          </xsl:call-template>
          <xsl:if test="normalize-space($settings/COMPANY) != ''">
            <Cell/>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="$settings/COMPANY"/>
              <xsl:with-param name="style" select="'label'"/>
            </xsl:call-template>
          </xsl:if>
        </Row>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'PROJECT'"/>
          <xsl:with-param name="value" select="NAME"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'PROJECT_NUMBER'"/>
          <xsl:with-param name="value" select="PROJECT_NUMBER"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'CLIENT'"/>
          <xsl:with-param name="value" select="CLIENT"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'EXECUTED_BY'"/>
          <!-- One name signs: with the job's element its signer, and the report's status beside. -->
          <xsl:with-param name="value" select="/VORNDATA/REPORT_JOB/MEASURED_BY | EXECUTER[not(/VORNDATA/REPORT_JOB)]"/>
          <xsl:with-param name="id2">
            <xsl:choose>
              <xsl:when test="/VORNDATA/REPORT_JOB">REPORT_STATUS</xsl:when>
              <xsl:otherwise>TECHNICIAN</xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
          <xsl:with-param name="value2">
            <xsl:choose>
              <xsl:when test="/VORNDATA/REPORT_JOB">
                <xsl:call-template name="caption">
                  <xsl:with-param name="id" select="translate(/VORNDATA/REPORT_JOB/@status, $lower, $upper)"/>
                </xsl:call-template>
                <xsl:if test="normalize-space(/VORNDATA/REPORT_JOB/@number) != ''">
                  <xsl:value-of select="concat(' ', /VORNDATA/REPORT_JOB/@number)"/>
                </xsl:if>
                <xsl:value-of select="concat(', rev. ', /VORNDATA/REPORT_JOB/@revision)"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="$settings/TECHNICIAN"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'VORN_NUMBER'"/>
          <xsl:with-param name="value" select="VORN_NUMBER"/>
          <xsl:with-param name="id2" select="'INSTRUMENT'"/>
          <xsl:with-param name="value2" select="$settings/INSTRUMENT"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'DATE'"/>
          <xsl:with-param name="value">
            <xsl:variable name="d" select="normalize-space(DATE)"/>
            <xsl:choose>
              <xsl:when test="string-length($d) = 8">
                <xsl:value-of select="concat(substring($d, 1, 2), '-', substring($d, 3, 2), '-', substring($d, 5, 4))"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="$d"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
          <xsl:with-param name="id2" select="'CALIBRATION_DATE'"/>
          <xsl:with-param name="value2" select="$settings/CALIBRATION_DATE"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'UNITS'"/>
          <xsl:with-param name="value" select="concat(FLOWUNIT, ', ', TEMPUNIT)"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'REMARKS'"/>
          <xsl:with-param name="value" select="REMARKS"/>
        </xsl:call-template>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'TOLERANCE'"/>
            <xsl:with-param name="style" select="'label'"/>
            <xsl:with-param name="suffix" select="' [%]'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'ROOM'"/>
          </xsl:call-template>
          <xsl:call-template name="number-cell">
            <xsl:with-param name="value" select="number($room-tol)"/>
            <xsl:with-param name="pattern" select="'0.0#'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'BUILDING'"/>
          </xsl:call-template>
          <xsl:call-template name="number-cell">
            <xsl:with-param name="value" select="number($building-tol)"/>
            <xsl:with-param name="pattern" select="'0.0#'"/>
          </xsl:call-template>
          <xsl:if test="not($rejudge-rooms or $rejudge-buildings)">
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id">
                <xsl:choose>
                  <xsl:when test="$settings/@profile = 'TIGHT'">PROFILE_TIGHT</xsl:when>
                  <xsl:when test="$settings/@profile = 'CUSTOM'">PROFILE_CUSTOM</xsl:when>
                  <xsl:otherwise>PROFILE_EN12599</xsl:otherwise>
                </xsl:choose>
              </xsl:with-param>
            </xsl:call-template>
          </xsl:if>
        </Row>
        <Row/>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'BUILDING'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <Cell ss:StyleID="head"/>
          <xsl:call-template name="comparison-headers">
            <xsl:with-param name="measured-basis" select="true()"/>
          </xsl:call-template>
          <xsl:call-template name="count-headers"/>
        </Row>
        <xsl:for-each select="BUILDINGS/BUILDING/VERDICT">
          <Row>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="../NAME"/>
              <xsl:with-param name="style" select="'label'"/>
            </xsl:call-template>
            <xsl:call-template name="kind-caption-cell">
              <xsl:with-param name="kind" select="@kind"/>
            </xsl:call-template>
            <xsl:call-template name="comparison-cells">
              <xsl:with-param name="v" select="."/>
              <xsl:with-param name="rejudge" select="$rejudge-buildings"/>
              <xsl:with-param name="tolerance" select="$building-tol"/>
            </xsl:call-template>
            <xsl:call-template name="count-cells">
              <xsl:with-param name="v" select="."/>
            </xsl:call-template>
          </Row>
        </xsl:for-each>
      </Table>
      <xsl:call-template name="sheet-options"/>
    </Worksheet>
  </xsl:template>

  <xsl:template name="fact-row">
    <xsl:param name="id"/>
    <xsl:param name="value"/>
    <xsl:param name="id2" select="''"/>
    <xsl:param name="value2" select="''"/>
    <Row>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id" select="$id"/>
        <xsl:with-param name="style" select="'label'"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="$value"/>
      </xsl:call-template>
      <xsl:if test="normalize-space($value2) != ''">
        <Cell/>
        <Cell/>
        <xsl:call-template name="caption-cell">
          <xsl:with-param name="id" select="$id2"/>
          <xsl:with-param name="style" select="'label'"/>
        </xsl:call-template>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="$value2"/>
        </xsl:call-template>
      </xsl:if>
    </Row>
  </xsl:template>

  <!-- The header row repeated on every printed page of the sheet. -->
  <xsl:template name="print-titles">
    <xsl:param name="sheet"/>
    <xsl:param name="row"/>
    <Names>
      <NamedRange ss:Name="Print_Titles" ss:RefersTo="='{$sheet}'!R{$row}"/>
    </Names>
  </xsl:template>

  <!-- A4 landscape, one page wide, as many pages down as it takes. -->
  <xsl:template name="sheet-options">
    <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
      <PageSetup>
        <Layout x:Orientation="Landscape"/>
        <Header x:Margin="0.3"/>
        <Footer x:Margin="0.3" x:Data="&amp;L&amp;A&amp;R&amp;P / &amp;N"/>
        <PageMargins x:Bottom="0.6" x:Left="0.5" x:Right="0.5" x:Top="0.6"/>
      </PageSetup>
      <FitToPage/>
      <Print>
        <FitWidth>1</FitWidth>
        <FitHeight>0</FitHeight>
        <PaperSizeIndex>9</PaperSizeIndex>
        <ValidPrinterInfo/>
      </Print>
    </WorksheetOptions>
  </xsl:template>

  <!-- ===== One sheet per building ===== -->
  <!-- Sheet names: at most 31 characters, none of []:*?/\ or ', unique ignoring case. A name
       that an earlier building or the summary already uses gets the building's number before it. -->
  <xsl:template name="sheet-name">
    <xsl:variable name="clean" select="substring(translate(normalize-space(NAME), $badname, $goodname), 1, 31)"/>
    <xsl:variable name="key" select="translate($clean, $lower, $upper)"/>
    <xsl:variable name="number" select="count(preceding-sibling::BUILDING) + 1"/>
    <xsl:choose>
      <xsl:when test="$clean != '' and $key != translate($summary-name, $lower, $upper) and
                      not(preceding-sibling::BUILDING[translate(substring(translate(normalize-space(NAME), $badname, $goodname), 1, 31), $lower, $upper) = $key])">
        <xsl:value-of select="$clean"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="normalize-space(substring(concat($number, ' ', $clean), 1, 31))"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Rows 1 to 4: title, fans, a blank row; 5 to 8: the building's totals and balance; 9 to 11:
       each kind against the design of its measured grilles; 12 the count; 13 blank; row 14 the
       header of the grille table, repeated on every printed page. -->
  <xsl:template match="BUILDING">
    <xsl:variable name="name">
      <xsl:call-template name="sheet-name"/>
    </xsl:variable>
    <xsl:variable name="grilles" select="ROOMS/ROOM/GRILLES/GRILLE"/>
    <Worksheet ss:Name="{$name}">
      <xsl:call-template name="print-titles">
        <xsl:with-param name="sheet" select="$name"/>
        <xsl:with-param name="row" select="14"/>
      </xsl:call-template>
      <Table>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="ROOMS/ROOM/NAME | FAN_POSITION_IN | FAN_POSITION_OUT"/>
              <xsl:with-param name="minimum" select="110"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="$grilles/NAME | ROOMS/ROOM/TYPE"/>
              <xsl:with-param name="minimum" select="100"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="$grilles/TYPE"/>
              <xsl:with-param name="minimum" select="80"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="$grilles/POSITION"/>
              <xsl:with-param name="minimum" select="80"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <Column>
          <xsl:attribute name="ss:Width">
            <xsl:call-template name="column-width">
              <xsl:with-param name="texts" select="$grilles/SITUATION"/>
              <xsl:with-param name="minimum" select="80"/>
            </xsl:call-template>
          </xsl:attribute>
        </Column>
        <xsl:if test="$showtemp">
          <Column ss:Width="70"/>
        </xsl:if>
        <Column ss:Width="75" ss:Span="3"/>
        <Column ss:Width="100"/>
        <Column ss:Width="70" ss:Span="1"/>
        <Row ss:Height="20">
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value">
              <xsl:call-template name="caption">
                <xsl:with-param name="id" select="'BUILDING'"/>
              </xsl:call-template>
              <xsl:value-of select="concat(' ', NAME)"/>
            </xsl:with-param>
            <xsl:with-param name="style" select="'title'"/>
          </xsl:call-template>
        </Row>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'FAN_POSITION_IN'"/>
            <xsl:with-param name="style" select="'label'"/>
          </xsl:call-template>
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value" select="FAN_POSITION_IN"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'FAN_TYPE'"/>
            <xsl:with-param name="style" select="'label'"/>
          </xsl:call-template>
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value" select="FAN_TYPE"/>
          </xsl:call-template>
        </Row>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'FAN_POSITION_OUT'"/>
            <xsl:with-param name="style" select="'label'"/>
          </xsl:call-template>
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value" select="FAN_POSITION_OUT"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'REMARKS'"/>
            <xsl:with-param name="style" select="'label'"/>
          </xsl:call-template>
          <xsl:call-template name="text-cell">
            <xsl:with-param name="value" select="REMARKS"/>
          </xsl:call-template>
        </Row>
        <Row/>
        <!-- The building's totals as the building panel shows them and the building file keeps
             them, then each kind measured against the design of its measured grilles. -->
        <Row>
          <Cell ss:StyleID="head"/>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'DESIGN'"/>
            <xsl:with-param name="style" select="'head'"/>
            <xsl:with-param name="suffix" select="concat(' [', $project/FLOWUNIT, ']')"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'MEASURED'"/>
            <xsl:with-param name="style" select="'head'"/>
            <xsl:with-param name="suffix" select="concat(' [', $project/FLOWUNIT, ']')"/>
          </xsl:call-template>
        </Row>
        <xsl:variable name="totals" select="TOTALS[1]"/>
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
        </xsl:call-template>
        <Row>
          <Cell ss:StyleID="head"/>
          <xsl:call-template name="comparison-headers">
            <xsl:with-param name="measured-basis" select="true()"/>
          </xsl:call-template>
          <xsl:call-template name="count-headers"/>
        </Row>
        <xsl:for-each select="VERDICT[@kind = 'supply']">
          <xsl:call-template name="building-total-row"/>
        </xsl:for-each>
        <xsl:if test="not(VERDICT[@kind = 'supply'])">
          <Row/>
        </xsl:if>
        <xsl:for-each select="VERDICT[@kind = 'exhaust']">
          <xsl:call-template name="building-total-row"/>
        </xsl:for-each>
        <xsl:if test="not(VERDICT[@kind = 'exhaust'])">
          <Row/>
        </xsl:if>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'GRILLES_MEASURED'"/>
          </xsl:call-template>
          <xsl:call-template name="number-cell">
            <xsl:with-param name="value" select="count($grilles[normalize-space(MEASURED_FLOW) != ''])"/>
            <xsl:with-param name="style" select="'Default'"/>
            <xsl:with-param name="pattern" select="'0'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'OF'"/>
          </xsl:call-template>
          <xsl:call-template name="number-cell">
            <xsl:with-param name="value" select="count($grilles)"/>
            <xsl:with-param name="style" select="'Default'"/>
            <xsl:with-param name="pattern" select="'0'"/>
          </xsl:call-template>
        </Row>
        <Row/>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'ROOM'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'GRILLE'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'TYPE'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'POSITION'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'SITUATION'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:if test="$showtemp">
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id" select="'MEASURED_TEMP'"/>
              <xsl:with-param name="style" select="'head'"/>
              <xsl:with-param name="suffix" select="concat(' [', $project/TEMPUNIT, ']')"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:call-template name="comparison-headers"/>
          <xsl:call-template name="count-headers"/>
          <xsl:if test="$rounds">
            <xsl:call-template name="reading-headers"/>
          </xsl:if>
        </Row>
        <xsl:apply-templates select="ROOMS/ROOM"/>
      </Table>
      <xsl:call-template name="sheet-options"/>
    </Worksheet>
  </xsl:template>

  <xsl:template name="balance-row">
    <xsl:param name="id"/>
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <Row>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id" select="$id"/>
        <xsl:with-param name="style" select="'label'"/>
      </xsl:call-template>
      <xsl:call-template name="shown-cell">
        <xsl:with-param name="text" select="$design"/>
      </xsl:call-template>
      <xsl:call-template name="shown-cell">
        <xsl:with-param name="text" select="$measured"/>
      </xsl:call-template>
    </Row>
  </xsl:template>

  <xsl:template name="building-total-row">
    <Row>
      <xsl:call-template name="kind-caption-cell">
        <xsl:with-param name="kind" select="@kind"/>
        <xsl:with-param name="total" select="true()"/>
      </xsl:call-template>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="v" select="."/>
        <xsl:with-param name="rejudge" select="$rejudge-buildings"/>
        <xsl:with-param name="tolerance" select="$building-tol"/>
      </xsl:call-template>
      <xsl:call-template name="count-cells">
        <xsl:with-param name="v" select="."/>
      </xsl:call-template>
    </Row>
  </xsl:template>

  <xsl:template match="ROOM">
    <Row>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="NAME"/>
        <xsl:with-param name="style" select="'room'"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="TYPE"/>
        <xsl:with-param name="style" select="'room'"/>
      </xsl:call-template>
    </Row>
    <xsl:apply-templates select="GRILLES/GRILLE"/>
    <xsl:for-each select="VERDICT">
      <Row>
        <xsl:call-template name="text-cell">
          <xsl:with-param name="value" select="../NAME"/>
          <xsl:with-param name="style" select="'subtotal'"/>
        </xsl:call-template>
        <xsl:call-template name="kind-caption-cell">
          <xsl:with-param name="kind" select="@kind"/>
          <xsl:with-param name="total" select="true()"/>
          <xsl:with-param name="style" select="'subtotal'"/>
        </xsl:call-template>
        <Cell ss:StyleID="subtotal"/>
        <Cell ss:StyleID="subtotal"/>
        <Cell ss:StyleID="subtotal"/>
        <xsl:if test="$showtemp">
          <Cell ss:StyleID="subtotal"/>
        </xsl:if>
        <xsl:call-template name="comparison-cells">
          <xsl:with-param name="v" select="."/>
          <xsl:with-param name="rejudge" select="$rejudge-rooms"/>
          <xsl:with-param name="tolerance" select="$room-tol"/>
          <xsl:with-param name="style" select="'subtotal'"/>
        </xsl:call-template>
        <xsl:call-template name="count-cells">
          <xsl:with-param name="v" select="."/>
          <xsl:with-param name="style" select="'subtotal'"/>
        </xsl:call-template>
      </Row>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="GRILLE">
    <Row>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="../../NAME"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="NAME"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="TYPE"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="POSITION"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="SITUATION"/>
      </xsl:call-template>
      <xsl:if test="$showtemp">
        <xsl:call-template name="shown-cell">
          <xsl:with-param name="text" select="VERDICT[1]/@shown-temp"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="v" select="VERDICT[1]"/>
        <xsl:with-param name="design" select="VERDICT[1]/@shown-design"/>
        <xsl:with-param name="rejudge" select="$rejudge-rooms"/>
        <xsl:with-param name="tolerance" select="$room-tol"/>
      </xsl:call-template>
      <xsl:if test="$rounds and READINGS">
        <xsl:call-template name="reading-cells">
          <xsl:with-param name="r" select="READINGS"/>
        </xsl:call-template>
      </xsl:if>
    </Row>
  </xsl:template>

  <!-- As found and as left: the first and the latest reading of the measurement journal, with
       their times and the change, after the two count columns a grille row leaves empty. -->
  <xsl:template name="reading-headers">
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'AS_FOUND'"/>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="concat(' [', $project/FLOWUNIT, ']')"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'DATE'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'AS_LEFT'"/>
      <xsl:with-param name="style" select="'head'"/>
      <xsl:with-param name="suffix" select="concat(' [', $project/FLOWUNIT, ']')"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'DATE'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'CHANGE_PERCENT'"/>
      <xsl:with-param name="style" select="'head'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="reading-time">
    <xsl:param name="r"/>
    <xsl:variable name="written" select="normalize-space($r/@written)"/>
    <xsl:variable name="text">
      <xsl:choose>
        <xsl:when test="$written != ''">
          <xsl:value-of select="$written"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="normalize-space($r/@read)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:call-template name="text-cell">
      <xsl:with-param name="value" select="translate(substring($text, 1, 16), 'T', ' ')"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A journal reading (m3/h) as a number cell in the project's unit. -->
  <xsl:template name="flow-cell">
    <xsl:param name="value"/>
    <xsl:param name="style" select="'flow'"/>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="$value * $flowfactor"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="reading-cells">
    <xsl:param name="r"/>
    <!-- The first of them sits after the comparison and the two count columns. -->
    <Cell ss:Index="{13 + number($showtemp)}" ss:StyleID="flow">
      <xsl:variable name="found" select="number(translate(normalize-space($r/AS_FOUND/@flow), '+', ''))"/>
      <xsl:if test="string($found) != 'NaN'">
        <Data ss:Type="Number">
          <xsl:value-of select="format-number($found * $flowfactor, '0.0###')"/>
        </Data>
      </xsl:if>
    </Cell>
    <xsl:call-template name="reading-time">
      <xsl:with-param name="r" select="$r/AS_FOUND"/>
    </xsl:call-template>
    <xsl:call-template name="flow-cell">
      <xsl:with-param name="value" select="number(translate(normalize-space($r/AS_LEFT/@flow), '+', ''))"/>
    </xsl:call-template>
    <xsl:call-template name="reading-time">
      <xsl:with-param name="r" select="$r/AS_LEFT"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="number(translate(normalize-space($r/AS_LEFT/@change), '+', ''))"/>
    </xsl:call-template>
  </xsl:template>
</xsl:stylesheet>
