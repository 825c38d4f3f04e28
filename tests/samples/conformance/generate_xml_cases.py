#!/usr/bin/env python3
"""Writes xml/cases.json: documents made here, each a well-formed shape or that shape with one
fault put after its root element's start tag, and the verdict that xmllint (libxml2; a
namespace error, which it reports without failing, counts as a fault) and Python's expat (with
namespaces) both give it, with the line of xmllint's first error. Run by hand when the cases
change; CI compares the xml provider with the stored answers and calls neither tool.

A case on which xmllint and expat disagree is left out (and printed), so that every stored
verdict is two parsers' answer, not one.
"""
import json
import os
import re
import subprocess
import tempfile
import xml.parsers.expat

HERE = os.path.dirname(os.path.abspath(__file__))

CONTENT = "<c k='v'>text &amp; more</c>\n"

# Well-formed shapes; BODY is where content and faults go.
SHAPES = {
    "plain": "<r a='1'>BODY</r>\n",
    "prolog": "<?xml version='1.0' encoding='UTF-8'?>\n<!-- a feed -->\n<?style x?>\n<r a='1'>\nBODY</r>\n",
    "internal-subset": ("<!DOCTYPE r [\n<!ENTITY co 'Acme &#38; Sons'>\n<!ATTLIST r id ID #IMPLIED>\n"
                        "<!ELEMENT r ANY>\n]>\n<r id=' r1 ' t='&co;'>\nBODY&co;</r>\n"),
    "namespaces": "<x:r xmlns:x='urn:x' xmlns='urn:d' x:a='1'>\n<x:c/>BODY</x:r>\n",
    "nested": "<r>\n <s>\n  <t>\nBODY  </t>\n </s>\n</r>\n",
    "crlf": "<r a='1'>\r\n<c/>\r\nBODY\r\n</r>\r\n",
    "long": "<r a='1'>\n" + "<p>filler text to pass a chunk of the parser's input</p>\n" * 120 + "BODY</r>\n",
    "cdata-and-comments": "<r><![CDATA[ <not markup> ]]><!-- note -->\nBODY<?pi data?></r>",
}

# Faults put into BODY (a shape whose text has no such place gets the fault all the same).
FAULTS = {
    "mismatched-end-tag": "<c></d>",
    "unclosed-child": "<c>",
    "end-tag-without-start": "</q>",
    "undefined-entity": "&nope;",
    "less-than-in-text": "a < b",
    "lone-ampersand": "a & b",
    "duplicate-attribute": "<c x='1' x='2'/>",
    "unquoted-attribute": "<c x=1/>",
    "less-than-in-attribute": "<c x='a<b'/>",
    "cdata-end-in-text": "a ]]> b",
    "double-hyphen-in-comment": "<!-- a -- b -->",
    "xml-declaration-in-content": "<?xml version='1.0'?>",
    "reference-to-nul": "&#0;",
    "reference-to-surrogate": "&#xD800;",
    "control-character": "a\x01b",
    "undeclared-prefix": "<p:c/>",
    "unterminated-cdata": "<![CDATA[ never ends",
    "name-starts-with-digit": "<1c/>",
    "space-before-name": "< c/>",
    "attribute-without-value": "<c x/>",
    "bad-character-reference": "&#xZZ;",
}

# Well-formed documents that are not valid, or need care.
EXTRA_WELL_FORMED = {
    "redefined-element": "<!DOCTYPE r [<!ELEMENT r EMPTY><!ELEMENT r ANY>]><r a='1'/>",
    "default-of-the-wrong-type": "<!DOCTYPE r [<!ATTLIST r n NMTOKEN 'not a token'>]><r/>",
    "redeclared-predefined-entity": "<!DOCTYPE r [<!ENTITY lt '&#38;#60;'>]><r a='&lt;'/>",
    "iri-namespace-name": "<r xmlns:p='http://example.org/ros\u00e9' p:a='1'/>",
    "undeclared-element": "<!DOCTYPE r [<!ELEMENT r (a)>]><r><b/></r>",
    "missing-required-attribute": "<!DOCTYPE r [<!ATTLIST r id ID #REQUIRED>]><r/>",
    "external-dtd-entity-in-content": "<!DOCTYPE r SYSTEM 'r.dtd'><r>&declared-elsewhere;</r>",
    "tokens-after-entities": ("<!DOCTYPE r [<!ENTITY e ' internal42 '>"
                              "<!ATTLIST r id ID #IMPLIED>]><r id='&e;'/>"),
    "entity-with-markup": "<!DOCTYPE r [<!ENTITY e '<b>bold</b>'>]><r>&e;</r>",
    "empty-root": "<r/>",
}

EXTRA_NOT_WELL_FORMED = {
    "entity-with-unbalanced-markup": "<!DOCTYPE r [<!ENTITY e '<b>'>]><r>&e;</r>",
    "two-roots": "<r/><r/>",
    "no-root": "<?xml version='1.0'?>\n<!-- nothing -->\n",
    "text-before-root": "text<r/>",
    "namespace-attributes-alike": "<r xmlns:a='urn:x' xmlns:b='urn:x'><c a:k='1' b:k='2'/></r>",
}


def xmllint(data):
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(data)
        path = f.name
    try:
        run = subprocess.run(["xmllint", "--noout", "--nonet", path], capture_output=True)
        line = None
        found = re.search(rb":(\d+): ", run.stderr)
        if found:
            line = int(found.group(1))
        # xmllint reports a namespace error but still exits 0: it is a fault all the same.
        return run.returncode == 0 and b"namespace error" not in run.stderr, line
    finally:
        os.unlink(path)


def expat(data):
    parser = xml.parsers.expat.ParserCreate(namespace_separator=" ")
    try:
        parser.Parse(data, True)
        return True
    except xml.parsers.expat.ExpatError:
        return False


def cases():
    for shape, text in SHAPES.items():
        yield shape, text.replace("BODY", CONTENT).encode("utf-8")
        for fault, piece in FAULTS.items():
            yield shape + "/" + fault, text.replace("BODY", CONTENT + piece + "\n").encode("utf-8")
        yield shape + "/invalid-utf-8", text.replace("BODY", CONTENT).encode("utf-8").replace(b"more", b"m\xffre")
        yield shape + "/utf-16", b"\xff\xfe" + text.replace("BODY", CONTENT).replace(
            "encoding='UTF-8'", "encoding='UTF-16'").encode("utf-16-le")
        yield shape + "/utf-16-mismatched-end-tag", b"\xff\xfe" + text.replace(
            "BODY", CONTENT + "<c></d>").replace("encoding='UTF-8'", "encoding='UTF-16'").encode("utf-16-le")
    for name, text in EXTRA_WELL_FORMED.items():
        yield name, text.encode("utf-8")
    for name, text in EXTRA_NOT_WELL_FORMED.items():
        yield name, text.encode("utf-8")


def main():
    stored = []
    for name, data in cases():
        lint, line = xmllint(data)
        python = expat(data)
        if lint != python:
            print("left out, xmllint and expat disagree: %s (xmllint %s, expat %s)" % (name, lint, python))
            continue
        case = {"name": name, "bytes": data.decode("latin-1"), "well_formed": lint}
        if not lint:
            case["line"] = line
        stored.append(case)
    about = ("Documents made by generate_xml_cases.py, with the verdict of xmllint and Python's expat "
             "(which agree on each); bytes holds the document, one character a byte; line is where "
             "xmllint's first error is.")
    with open(os.path.join(HERE, "xml", "cases.json"), "w", encoding="utf-8") as f:
        json.dump({"about": about, "cases": stored}, f, indent=1, ensure_ascii=True)
        f.write("\n")
    print("%d cases, %d well-formed" % (len(stored), sum(c["well_formed"] for c in stored)))


if __name__ == "__main__":
    main()
