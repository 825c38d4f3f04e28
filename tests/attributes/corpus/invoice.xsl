<?xml version="1.0" encoding="UTF-8"?>
<!-- A transformation to XHTML: instructions in their namespace, literal result elements with
     attribute value templates, and extension functions declared on the stylesheet. -->
<xsl:stylesheet version="3.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:fn="http://www.w3.org/2005/xpath-functions"
    xmlns:inv="urn:example:invoice"
    xmlns:f="urn:example:functions"
    xmlns="http://www.w3.org/1999/xhtml"
    exclude-result-prefixes="xs fn inv f"
    expand-text="yes">

  <xsl:output method="xhtml" html-version="5" indent="yes" omit-xml-declaration="no" encoding="UTF-8" />
  <xsl:param name="currency" as="xs:string" select="'EUR'" required="no" />
  <xsl:param name="show-tax" as="xs:boolean" select="true()" />
  <xsl:key name="line-by-sku" match="inv:line" use="@sku" />
  <xsl:attribute-set name="cell">
    <xsl:attribute name="class">cell</xsl:attribute>
    <xsl:attribute name="data-currency" select="$currency" />
  </xsl:attribute-set>

  <xsl:function name="f:money" as="xs:string" visibility="public">
    <xsl:param name="amount" as="xs:decimal" />
    <xsl:sequence select="format-number($amount, '#,##0.00') || ' ' || $currency" />
  </xsl:function>

  <xsl:template match="/inv:invoice" mode="#default" priority="2">
    <html xml:lang="{(@xml:lang, 'en')[1]}">
      <head><title>Invoice {@number}</title></head>
      <body class="invoice" data-issued="{@issued}">
        <table summary="Lines" border="0" cellpadding="4">
          <xsl:for-each select="inv:line">
            <xsl:sort select="@position" data-type="number" order="ascending" />
            <tr id="line-{position()}" class="{if (position() mod 2 = 0) then 'even' else 'odd'}">
              <td xsl:use-attribute-sets="cell">{@sku}</td>
              <td xsl:use-attribute-sets="cell" style="text-align:right">{f:money(@amount)}</td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:if test="$show-tax and @tax &gt; 0">
          <p class="tax" xsl:exclude-result-prefixes="#all">Tax: {f:money(@tax)}</p>
        </xsl:if>
        <xsl:message terminate="no" select="'rendered ' || count(inv:line) || ' lines'" />
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
