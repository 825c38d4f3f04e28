#!/usr/bin/env python3
"""Writes the expected records of every table in csv/ (NAME.csv or NAME.tsv -> NAME.json) as
Python's csv module reads it: the default dialect for *.csv (the delimiter as the csv
provider's sniffer finds it: ";" or a tab where the table says so, by its name's second part
"semicolon" or "tab"), and for *.tsv the IANA text/tab-separated-values rule, csv.QUOTE_NONE
with a tab. Blank lines are left out, as Python's DictReader leaves them. A table with a
UTF-16 or UTF-32 byte-order mark is decoded first. Run by hand when the tables change; CI
compares the csv provider's reader with the stored records and calls no Python.

The suite-* tables are csv-spectrum's (see csv/NOTICE, which also tells how Python's answers
compare with csv-spectrum's own).
"""
import codecs
import csv
import io
import json
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "csv")

MARKS = [(codecs.BOM_UTF32_LE, "utf-32-le"), (codecs.BOM_UTF32_BE, "utf-32-be"),
         (codecs.BOM_UTF8, "utf-8"), (codecs.BOM_UTF16_LE, "utf-16-le"), (codecs.BOM_UTF16_BE, "utf-16-be")]


def text_of(data):
    for mark, encoding in MARKS:
        if data.startswith(mark):
            return data[len(mark):].decode(encoding)
    return data.decode("utf-8", errors="surrogateescape")


def records(name, data):
    text = text_of(data)
    if name.endswith(".tsv"):
        reader = csv.reader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE)
    else:
        delimiter = ";" if "-semicolon" in name else "\t" if "-tab" in name else ","
        reader = csv.reader(io.StringIO(text, newline=""), delimiter=delimiter)
    return [row for row in reader if row]


def main():
    for name in sorted(os.listdir(HERE)):
        if not name.endswith((".csv", ".tsv")):
            continue
        with open(os.path.join(HERE, name), "rb") as f:
            rows = records(name, f.read())
        with open(os.path.join(HERE, name[:-4] + ".json"), "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False)
            f.write("\n")
        print("%s: %d records, %d columns" % (name, len(rows), max((len(r) for r in rows), default=0)))


if __name__ == "__main__":
    main()
