<?xml version="1.0" encoding="UTF-8"?>
<!-- The console page of a hardware-view document: every key, display, encoder, fader, LED,
     level meter, text and TFT display where it sits on the console, addressed by device,
     controller and slot for the page script. Only Scale is used of the parameters. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" indent="yes" encoding="UTF-8"/>
  <xsl:strip-space elements="*"/>

  <xsl:param name="Scale" select="'0.47'"/>
  <xsl:param name="ScaleKey" select="'0.47'"/>
  <xsl:param name="DeviceID" select="'0'"/>
  <xsl:param name="MixerID" select="'0'"/>
  <xsl:param name="ConsoleID" select="'0'"/>

  <xsl:key name="online" match="device_online" use="@id"/>

  <xsl:template match="/">
    <xsl:apply-templates select="qxm/project/hw_view[1]" mode="page"/>
  </xsl:template>

  <!-- A length of the document in pixels of the page. -->
  <xsl:template name="px">
    <xsl:param name="value"/>
    <xsl:value-of select="format-number($value * $Scale, '0.##')"/>
    <xsl:text>px</xsl:text>
  </xsl:template>

  <xsl:template name="place">
    <xsl:param name="top" select="@top"/>
    <xsl:param name="left" select="@left"/>
    <xsl:param name="width" select="@width"/>
    <xsl:param name="height" select="@height"/>
    <xsl:param name="extra" select="''"/>
    <xsl:attribute name="style">
      <xsl:text>position:absolute;top:</xsl:text>
      <xsl:call-template name="px"><xsl:with-param name="value" select="$top"/></xsl:call-template>
      <xsl:text>;left:</xsl:text>
      <xsl:call-template name="px"><xsl:with-param name="value" select="$left"/></xsl:call-template>
      <xsl:text>;width:</xsl:text>
      <xsl:call-template name="px"><xsl:with-param name="value" select="$width"/></xsl:call-template>
      <xsl:text>;height:</xsl:text>
      <xsl:call-template name="px"><xsl:with-param name="value" select="$height"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:value-of select="$extra"/>
    </xsl:attribute>
  </xsl:template>

  <xsl:template match="hw_view" mode="page">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title><xsl:value-of select="concat(device/@label, '_', iounit/@label)"/></title>
        <link rel="stylesheet" type="text/css" href="js/jquery-ui-1.12.1.custom/jquery-ui.min.css"/>
        <script type="text/javascript" src="js/jquery-ui-1.12.1.custom/external/jquery/jquery.js"></script>
        <script type="text/javascript" src="js/jquery-ui-1.12.1.custom/jquery-ui.min.js"></script>
        <script type="text/javascript" src="js/jquery-ui-1.12.1.custom/jquery.ui.touch-punch.min.js"></script>
        <script type="text/javascript" src="js/jquery-ui-1.12.1.custom/jquery.doubletap.js"></script>
        <script type="text/javascript" src="js/math.min.js"></script>
        <script type="text/javascript" src="js/complex.min.js"></script>
        <script type="text/javascript" src="qxm_webmixer.min.js"></script>
        <link rel="stylesheet" type="text/css" href="/css/default.css"/>
      </head>
      <body style="user-select:none;-webkit-user-select:none;-moz-user-select:none"
            onselectstart="return false;" onload="QXM_Console_Init();">
        <div id="console{iounit/@id}" class="console">
          <xsl:call-template name="place">
            <xsl:with-param name="width" select="@BBoxWidth"/>
            <xsl:with-param name="height" select="@BBoxHeight"/>
          </xsl:call-template>
          <div id="qxm_setup_panel" class="qxm-setup-panel" style="display:none">
            <div class="qxm-setup-info">
              <xsl:value-of select="concat(device/@label, ' (', device/@id, ')')"/>
            </div>
            <xsl:for-each select="/qxm/project/device_online_info/device_online">
              <div class="qxm-setup-device">
                <xsl:value-of select="concat(@label, ' ', @ip, ' ', @pid)"/>
              </div>
            </xsl:for-each>
          </div>
          <div class="qxm-top-bar">
            <button id="qxm_menu_button" class="qxm-menu-button"
                    onclick="$('#qxm_setup_panel').toggle();">&#9776;</button>
          </div>
          <div class="qxm-console-bar" style="position:relative">
            <xsl:apply-templates select="*" mode="content"/>
          </div>
        </div>
      </body>
    </html>
  </xsl:template>

  <!-- A module directly on the console shows its outline; sub-parts and deeper views only
       their content. -->
  <xsl:template match="hw_view" mode="content">
    <xsl:if test="count(ancestor::hw_view) = 1 and @class != 'uctSubPart'">
      <div id="module{iounit/@id}" class="module">
        <xsl:call-template name="place">
          <xsl:with-param name="width" select="@BBoxWidth"/>
          <xsl:with-param name="height" select="@BBoxHeight"/>
        </xsl:call-template>
      </div>
    </xsl:if>
    <xsl:apply-templates select="*" mode="content"/>
  </xsl:template>

  <!-- The address pieces of an item: its view's device, controller and slot, and the device's
       address as it answered. -->
  <xsl:template name="address">
    <xsl:param name="prefix"/>
    <xsl:param name="middle" select="'_Mod'"/>
    <xsl:variable name="view" select="ancestor::hw_view[1]"/>
    <xsl:value-of select="concat($prefix, '_D', $view/device/@id, $middle, $view/iounit/@id_ctrl,
                                 '_S', $view/iounit/@stripe)"/>
  </xsl:template>

  <xsl:template name="title-head">
    <xsl:variable name="view" select="ancestor::hw_view[1]"/>
    <xsl:value-of select="concat(key('online', $view/device/@id)[1]/@ip, ';',
                                 $view/iounit/@id_ctrl, ';5528;', $view/iounit/@stripe, ';')"/>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'Key']" mode="content">
    <div class="qxm-hw-element">
      <xsl:attribute name="id">
        <xsl:call-template name="address"><xsl:with-param name="prefix" select="'button'"/></xsl:call-template>
        <xsl:value-of select="concat('_', @hw_id)"/>
      </xsl:attribute>
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('Key;', @hw_id, ';', @label, ';#FFFF00;#FF0000')"/>
      </xsl:attribute>
      <xsl:call-template name="place">
        <xsl:with-param name="extra" select="'background-color:silver;'"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'Display']" mode="content">
    <xsl:variable name="pieces">
      <xsl:call-template name="address"><xsl:with-param name="prefix" select="''"/></xsl:call-template>
      <xsl:value-of select="concat('_', @hw_id)"/>
    </xsl:variable>
    <xsl:variable name="rest" select="substring($pieces, 3)"/>
    <div id="display_D{$rest}" class="display qxm-hw-element">
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('Display;0;', @label)"/>
      </xsl:attribute>
      <xsl:call-template name="place"/>
      <xsl:variable name="line" select="format-number(@height * $Scale div 4, '0.##')"/>
      <div id="L1_D{$rest}" style="height:{$line}px"/>
      <div id="L2_D{$rest}" style="height:{$line}px"/>
      <div id="L3_D{$rest}" style="height:{$line}px"/>
      <div id="L4_D{$rest}" style="height:{$line}px"/>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'Encoder' and @pot != 'ptModule']" mode="content">
    <div class="QXMEncoderColoredOuter qxm-hw-element">
      <xsl:attribute name="id">
        <xsl:call-template name="address"><xsl:with-param name="prefix" select="'encoder'"/></xsl:call-template>
        <xsl:value-of select="concat('_', @hw_id)"/>
      </xsl:attribute>
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('Encoder;', @hw_id, ';', @label)"/>
      </xsl:attribute>
      <xsl:call-template name="place">
        <xsl:with-param name="extra" select="concat('background-color:#', substring(@bcolor, 3), ';')"/>
      </xsl:call-template>
      <div id="Inner{@type}{@id}" class="QXMEncoderColoredInner"/>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'Speaker']" mode="content">
    <div id="{@type}{@id}" class="{@type}">
      <xsl:call-template name="place"/>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'Fader']" mode="content">
    <div class="qxm-hw-element">
      <xsl:attribute name="id">
        <xsl:call-template name="address">
          <xsl:with-param name="prefix" select="@type"/>
          <xsl:with-param name="middle" select="'_Ctrl'"/>
        </xsl:call-template>
        <xsl:value-of select="concat('_', @id)"/>
      </xsl:attribute>
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('Fader;0;', @label, ';#FFFF00;#FF0000')"/>
      </xsl:attribute>
      <xsl:call-template name="place">
        <xsl:with-param name="extra" select="'background-color:silver;'"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'FaderLED']" mode="content">
    <div class="qxm-hw-element">
      <xsl:attribute name="id">
        <xsl:call-template name="address">
          <xsl:with-param name="prefix" select="@type"/>
          <xsl:with-param name="middle" select="'_Ctrl'"/>
        </xsl:call-template>
        <xsl:value-of select="concat('_', @id)"/>
      </xsl:attribute>
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('FaderLED;', @id, ';', @width, ';', @height, ';0x', @bcolor,
                                     ';0x', @pcolor)"/>
      </xsl:attribute>
      <xsl:call-template name="place">
        <xsl:with-param name="extra" select="'background-color:silver;'"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'FaderLevel']" mode="content">
    <div class="qxm-hw-element">
      <xsl:attribute name="id">
        <xsl:call-template name="address">
          <xsl:with-param name="prefix" select="@type"/>
          <xsl:with-param name="middle" select="'_Ctrl'"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:attribute name="title">
        <xsl:call-template name="title-head"/>
        <xsl:value-of select="concat('FaderLevel;0;', @width * $Scale, ';', @height * $Scale)"/>
      </xsl:attribute>
      <xsl:call-template name="place"/>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'TextExport']" mode="content">
    <div class="QXMText">
      <xsl:attribute name="id">
        <xsl:call-template name="address">
          <xsl:with-param name="prefix" select="@type"/>
          <xsl:with-param name="middle" select="'_Ctrl'"/>
        </xsl:call-template>
        <xsl:value-of select="concat('_', @id)"/>
      </xsl:attribute>
      <xsl:call-template name="place">
        <xsl:with-param name="extra" select="concat('text-align:', @align, ';')"/>
      </xsl:call-template>
      <xsl:for-each select="draw_item[@type = 'TextLine']">
        <div class="QXMTextLine">
          <xsl:choose>
            <xsl:when test="string(@label) != ''"><xsl:value-of select="@label"/></xsl:when>
            <xsl:otherwise><br/></xsl:otherwise>
          </xsl:choose>
        </div>
      </xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="draw_item[@type = 'TFT']" mode="content">
    <xsl:variable name="view" select="ancestor::hw_view[1]"/>
    <div>
      <xsl:call-template name="place"/>
      <div id="{concat(@type, '_D', $view/device/@id, '_', @id_unit)}"
           class="TFTDisplay qxm-hw-element" style="width:100%;height:100%">
        <xsl:attribute name="title">
          <xsl:value-of select="concat(key('online', $view/device/@id)[1]/@ip, ';', @id_unit,
                                       ';3306;0;Tft;0;', @label, ';', @grid_width, ';',
                                       @grid_height)"/>
        </xsl:attribute>
      </div>
    </div>
  </xsl:template>

  <!-- The view's own records, TFT elements and every other item write nothing. -->
  <xsl:template match="*" mode="content"/>
</xsl:stylesheet>
