<?xml version="1.0" encoding="UTF-8"?>
<!--
  Vornix spreadsheet: an XML Spreadsheet 2003 workbook, opened by LibreOffice Calc and Excel from
  the name vornxls.xls, made from the report document that Vornix writes as vornxls.xml. A
  summary sheet first, then one sheet per building. Every number is a Number cell in the
  project's flow unit; a cell is empty where nothing is measured.

  Tolerances: a measured flow within the tolerance of its design flow is "within tolerance".
  Change the defaults below (per cent), or pass the parameters room-tolerance and
  building-tolerance to an XSLT processor (see the README). The defaults, 15 % per room and
  10 % per building, are the uncertainties EN 12599 allows for air flows per room and per system.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns="urn:schemas-microsoft-com:office:spreadsheet"
  xmlns:o="urn:schemas-microsoft-com:office:office"
  xmlns:x="urn:schemas-microsoft-com:office:excel"
  xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
  exclude-result-prefixes="o">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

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

  <xsl:template name="flow-cell">
    <xsl:param name="value"/>
    <xsl:param name="style" select="'flow'"/>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="$value * $flowfactor"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The cells design, measured, difference, deviation and verdict of one comparison. -->
  <xsl:template name="comparison-cells">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:param name="tolerance"/>
    <xsl:param name="with-verdict" select="true()"/>
    <xsl:param name="style" select="'flow'"/>
    <xsl:variable name="deviation">
      <xsl:call-template name="deviation">
        <xsl:with-param name="design" select="$design"/>
        <xsl:with-param name="measured" select="$measured"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:call-template name="flow-cell">
      <xsl:with-param name="value" select="$design"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="flow-cell">
      <xsl:with-param name="value" select="$measured"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="flow-cell">
      <xsl:with-param name="value"
        select="$measured * (($measured &gt;= 0) - ($measured &lt; 0)) - $design * (($design &gt;= 0) - ($design &lt; 0))"/>
      <xsl:with-param name="style" select="$style"/>
    </xsl:call-template>
    <xsl:call-template name="number-cell">
      <xsl:with-param name="value" select="number($deviation)"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="pattern" select="'0.0#'"/>
    </xsl:call-template>
    <xsl:if test="$with-verdict">
      <xsl:variable name="key">
        <xsl:call-template name="verdict-key">
          <xsl:with-param name="design" select="$design"/>
          <xsl:with-param name="measured" select="$measured"/>
          <xsl:with-param name="tolerance" select="$tolerance"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id">
          <xsl:choose>
            <xsl:when test="$key = 'ok'">WITHIN_TOLERANCE</xsl:when>
            <xsl:when test="$key = 'high'">TOO_HIGH</xsl:when>
            <xsl:when test="$key = 'low'">TOO_LOW</xsl:when>
            <xsl:otherwise>NOT_MEASURED</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
        <xsl:with-param name="style" select="$key"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="comparison-headers">
    <xsl:variable name="unit" select="concat(' [', $project/FLOWUNIT, ']')"/>
    <xsl:call-template name="caption-cell">
      <xsl:with-param name="id" select="'DESIGN'"/>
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

  <xsl:template name="building-comparison">
    <xsl:param name="design"/>
    <xsl:param name="measured"/>
    <xsl:call-template name="comparison-cells">
      <xsl:with-param name="design" select="number(translate(normalize-space($design), '+', ''))"/>
      <xsl:with-param name="measured" select="number(translate(normalize-space($measured), '+', ''))"/>
      <xsl:with-param name="tolerance" select="$building-tolerance"/>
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
        <Style ss:ID="none">
          <Font ss:FontName="Arial" ss:Size="10" ss:Color="#777777"/>
        </Style>
      </Styles>
      <xsl:apply-templates select="$project" mode="summary"/>
      <xsl:apply-templates select="$project/BUILDINGS/BUILDING"/>
    </Workbook>
  </xsl:template>

  <!-- ===== Summary sheet ===== -->
  <xsl:template match="PROJECT" mode="summary">
    <Worksheet ss:Name="{$summary-name}">
      <Table>
        <Column ss:Width="140"/>
        <Column ss:Width="110"/>
        <Column ss:Width="80" ss:Span="3"/>
        <Column ss:Width="100"/>
        <Column ss:Width="80" ss:Span="1"/>
        <Row ss:Height="20">
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'MEASUREMENT_REPORT'"/>
            <xsl:with-param name="style" select="'title'"/>
          </xsl:call-template>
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
          <xsl:with-param name="value" select="EXECUTER"/>
        </xsl:call-template>
        <xsl:call-template name="fact-row">
          <xsl:with-param name="id" select="'VORN_NUMBER'"/>
          <xsl:with-param name="value" select="VORN_NUMBER"/>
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
            <xsl:with-param name="value" select="number($room-tolerance)"/>
            <xsl:with-param name="pattern" select="'0.0#'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'BUILDING'"/>
          </xsl:call-template>
          <xsl:call-template name="number-cell">
            <xsl:with-param name="value" select="number($building-tolerance)"/>
            <xsl:with-param name="pattern" select="'0.0#'"/>
          </xsl:call-template>
        </Row>
        <Row/>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'BUILDING'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <Cell ss:StyleID="head"/>
          <xsl:call-template name="comparison-headers"/>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'GRILLES_MEASURED'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'GRILLE'"/>
            <xsl:with-param name="style" select="'head'"/>
          </xsl:call-template>
        </Row>
        <xsl:for-each select="BUILDINGS/BUILDING">
          <xsl:variable name="grilles" select="ROOMS/ROOM/GRILLES/GRILLE"/>
          <Row>
            <xsl:call-template name="text-cell">
              <xsl:with-param name="value" select="NAME"/>
              <xsl:with-param name="style" select="'label'"/>
            </xsl:call-template>
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id" select="'SUPPLY'"/>
            </xsl:call-template>
            <xsl:call-template name="building-comparison">
              <xsl:with-param name="design" select="DESIGN_IN"/>
              <xsl:with-param name="measured" select="MEASURED_IN"/>
            </xsl:call-template>
            <xsl:call-template name="number-cell">
              <xsl:with-param name="value" select="count($grilles[normalize-space(MEASURED_FLOW) != ''])"/>
              <xsl:with-param name="style" select="'Default'"/>
              <xsl:with-param name="pattern" select="'0'"/>
            </xsl:call-template>
            <xsl:call-template name="number-cell">
              <xsl:with-param name="value" select="count($grilles)"/>
              <xsl:with-param name="style" select="'Default'"/>
              <xsl:with-param name="pattern" select="'0'"/>
            </xsl:call-template>
          </Row>
          <Row>
            <Cell/>
            <xsl:call-template name="caption-cell">
              <xsl:with-param name="id" select="'EXHAUST'"/>
            </xsl:call-template>
            <xsl:call-template name="building-comparison">
              <xsl:with-param name="design" select="DESIGN_OUT"/>
              <xsl:with-param name="measured" select="MEASURED_OUT"/>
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
    <Row>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id" select="$id"/>
        <xsl:with-param name="style" select="'label'"/>
      </xsl:call-template>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="$value"/>
      </xsl:call-template>
    </Row>
  </xsl:template>

  <xsl:template name="sheet-options">
    <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
      <PageSetup>
        <Layout x:Orientation="Landscape"/>
      </PageSetup>
      <FitToPage/>
      <Print>
        <FitWidth>1</FitWidth>
        <FitHeight>0</FitHeight>
        <PaperSizeIndex>9</PaperSizeIndex>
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

  <xsl:template match="BUILDING">
    <xsl:variable name="grilles" select="ROOMS/ROOM/GRILLES/GRILLE"/>
    <xsl:variable name="name">
      <xsl:call-template name="sheet-name"/>
    </xsl:variable>
    <Worksheet ss:Name="{$name}">
      <Table>
        <Column ss:Width="110"/>
        <Column ss:Width="90"/>
        <Column ss:Width="80" ss:Span="2"/>
        <xsl:if test="$showtemp">
          <Column ss:Width="70"/>
        </xsl:if>
        <Column ss:Width="75" ss:Span="3"/>
        <Column ss:Width="100"/>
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
        <Row>
          <Cell ss:StyleID="head"/>
          <xsl:call-template name="comparison-headers"/>
        </Row>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'TOTAL_SUPPLY'"/>
          </xsl:call-template>
          <xsl:call-template name="building-comparison">
            <xsl:with-param name="design" select="DESIGN_IN"/>
            <xsl:with-param name="measured" select="MEASURED_IN"/>
          </xsl:call-template>
        </Row>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'TOTAL_EXHAUST'"/>
          </xsl:call-template>
          <xsl:call-template name="building-comparison">
            <xsl:with-param name="design" select="DESIGN_OUT"/>
            <xsl:with-param name="measured" select="MEASURED_OUT"/>
          </xsl:call-template>
        </Row>
        <Row>
          <xsl:call-template name="caption-cell">
            <xsl:with-param name="id" select="'RESULT'"/>
            <xsl:with-param name="style" select="'label'"/>
          </xsl:call-template>
          <xsl:call-template name="flow-cell">
            <xsl:with-param name="value" select="number(translate(normalize-space(DESIGN_RESULT), '+', ''))"/>
          </xsl:call-template>
          <xsl:call-template name="flow-cell">
            <xsl:with-param name="value" select="number(translate(normalize-space(MEASURED_RESULT), '+', ''))"/>
          </xsl:call-template>
        </Row>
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
        </Row>
        <xsl:apply-templates select="ROOMS/ROOM"/>
      </Table>
      <xsl:call-template name="sheet-options"/>
    </Worksheet>
  </xsl:template>

  <xsl:template match="ROOM">
    <xsl:variable name="supply"
      select="GRILLES/GRILLE[translate(normalize-space(DESIGN_FLOW), '+', '') &gt;= 0.1 or
              (not(translate(normalize-space(DESIGN_FLOW), '+', '') &lt;= -0.1) and
               contains(translate(NAME, $lower, $upper), 'SUPPLY'))]"/>
    <xsl:variable name="exhaust" select="GRILLES/GRILLE[count(. | $supply) != count($supply)]"/>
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
    <Row>
      <xsl:call-template name="text-cell">
        <xsl:with-param name="value" select="NAME"/>
        <xsl:with-param name="style" select="'subtotal'"/>
      </xsl:call-template>
      <xsl:call-template name="caption-cell">
        <xsl:with-param name="id" select="$id"/>
        <xsl:with-param name="style" select="'subtotal'"/>
      </xsl:call-template>
      <Cell ss:StyleID="subtotal"/>
      <Cell ss:StyleID="subtotal"/>
      <Cell ss:StyleID="subtotal"/>
      <xsl:if test="$showtemp">
        <Cell ss:StyleID="subtotal"/>
      </xsl:if>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="design" select="number($design)"/>
        <xsl:with-param name="measured" select="number($measured)"/>
        <xsl:with-param name="tolerance" select="$room-tolerance"/>
        <xsl:with-param name="style" select="'subtotal'"/>
      </xsl:call-template>
    </Row>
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
        <xsl:variable name="t" select="number(translate(normalize-space(MEASURED_TEMP), '+', ''))"/>
        <xsl:call-template name="number-cell">
          <xsl:with-param name="value" select="$t * (1 + 0.8 * $fahrenheit) + 32 * $fahrenheit"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="comparison-cells">
        <xsl:with-param name="design" select="number(translate(normalize-space(DESIGN_FLOW), '+', ''))"/>
        <xsl:with-param name="measured" select="number(translate(normalize-space(MEASURED_FLOW), '+', ''))"/>
        <xsl:with-param name="tolerance" select="$room-tolerance"/>
        <xsl:with-param name="with-verdict" select="false()"/>
      </xsl:call-template>
    </Row>
  </xsl:template>
</xsl:stylesheet>
