#!/usr/bin/env python3
"""Measures the sample providers against public suites, by hand (not run in CI).

  measure.py xml XMLCONF_FOLDER [--host BUILD/bin/conduit-host] [--list FILE]
  measure.py csv CASES_FOLDER   [--host ...]

xml: the W3C XML conformance suite (the folder that holds xmlconf.xml). Judged are the XML 1.0
cases (5th edition, namespace-aware) whose verdict needs no external entity: ENTITIES="none".
A "valid" or "invalid" case must be accepted, a "not-wf" one refused; "error" cases are left
out. Each is judged for the xml provider (through conduit-host --json: accepted when the xml
provider took it and gave a result), for `xmllint --noout --nonet` (exit status 0) and for
Python's expat with namespaces (no exception).

csv: every *.csv and *.tsv of the folder with the *.json of the same name beside it, as in
tests/samples/conformance/csv/: the records (a list of lists of fields) that the table holds.
Compared are the number of records and of columns (the most fields of a record) that the csv
provider gives through conduit-host (its header counted as a record), that Python's csv module
gives now (read as generate_csv_cases.py reads it: blank lines left out, as its DictReader
does, a byte-order mark decoded, *.tsv without quoting) and that the stored answer gives.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import xml.parsers.expat

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
DEFAULT_HOST = os.path.join(ROOT, "build", "linux", "bin", "conduit-host")


def catalogs(folder):
    """The catalog files that xmlconf.xml names, as paths under `folder`."""
    with open(os.path.join(folder, "xmlconf.xml"), encoding="utf-8") as f:
        text = f.read()
    return [m.group(1) for m in re.finditer(r'<!ENTITY\s+\S+\s+SYSTEM\s+"([^"]+)"', text)]


def xml_cases(folder):
    cases = []
    for catalog in catalogs(folder):
        path = os.path.join(folder, catalog)
        base = os.path.dirname(path)
        with open(path, "rb") as f:
            data = f.read()
        # A catalog is a fragment: wrap it so that it parses alone.
        data = re.sub(rb"<\?xml[^>]*\?>", b"", data)
        root = ElementTree.fromstring(b"<all>" + data + b"</all>")

        def walk(element, base):
            for child in element:
                if child.tag == "TESTCASES":
                    walk(child, os.path.join(base, child.get("{http://www.w3.org/XML/1998/namespace}base", "")))
                elif child.tag == "TEST":
                    cases.append({
                        "id": child.get("ID"),
                        "file": os.path.normpath(os.path.join(base, child.get("URI"))),
                        "type": child.get("TYPE"),
                        "entities": child.get("ENTITIES", "none"),
                        "version": child.get("VERSION", "1.0"),
                        "recommendation": child.get("RECOMMENDATION", "XML1.0"),
                        "namespace": child.get("NAMESPACE", "yes"),
                        "edition": child.get("EDITION", "5"),
                    })
                else:
                    walk(child, base)

        walk(root, base)
    return cases


def judged(case):
    return (case["type"] in ("valid", "invalid", "not-wf") and case["entities"] == "none"
            and "1.1" not in case["version"] and case["recommendation"] not in ("XML1.1", "NS1.1")
            and case["namespace"] == "yes" and "5" in case["edition"].split()
            and os.path.exists(case["file"]))


def host_verdicts(host, files):
    """Whether the xml provider accepts each file, and its reason when it does not."""
    plugins = os.path.join(os.path.dirname(host), "plugins")
    verdicts = {}
    with tempfile.TemporaryDirectory() as cache:
        for start in range(0, len(files), 200):
            batch = files[start:start + 200]
            run = subprocess.run([host, "--json", "--skip-suppliers", "--plugins", plugins,
                                  "--cache", cache, "--"] + batch,
                                 capture_output=True, text=True, errors="replace")
            for line in run.stdout.splitlines():
                report = json.loads(line)
                if report["type"] != "source":
                    continue
                accepted = report["provider"] == "xml" and report["result"] is not None
                reason = (report["error"] or {}).get("message") or (
                    "taken by the %s provider" % report["provider"] if report["provider"] != "xml" else "")
                verdicts[report["name"]] = (accepted, reason)
    return verdicts


def xmllint_accepts(path):
    run = subprocess.run(["xmllint", "--noout", "--nonet", path], capture_output=True)
    return run.returncode == 0


def expat_accepts(path):
    parser = xml.parsers.expat.ParserCreate(namespace_separator=" ")
    try:
        with open(path, "rb") as f:
            parser.ParseFile(f)
        return True
    except xml.parsers.expat.ExpatError:
        return False


def measure_xml(folder, host, listing):
    cases = [c for c in xml_cases(folder) if judged(c)]
    ours = host_verdicts(host, [c["file"] for c in cases])
    rows = {"xml provider": 0, "xmllint --noout": 0, "Python expat": 0}
    wrong = []
    for case in cases:
        want = case["type"] != "not-wf"
        accepted, reason = ours.get(case["file"], (None, "not reported"))
        if accepted == want:
            rows["xml provider"] += 1
        else:
            wrong.append("%s %s %s: %s" % (case["id"], case["type"], case["file"], reason))
        rows["xmllint --noout"] += xmllint_accepts(case["file"]) == want
        rows["Python expat"] += expat_accepts(case["file"]) == want
    print("%d judged cases of %s" % (len(cases), folder))
    for name, right in rows.items():
        print("  %-16s %4d  %5.1f%%" % (name, right, 100.0 * right / len(cases)))
    if listing:
        with open(listing, "w", encoding="utf-8") as f:
            f.write("\n".join(wrong) + "\n")
    else:
        for line in wrong:
            print("  wrong: " + line)


def python_records(path):
    sys.path.insert(0, HERE)
    import generate_csv_cases
    with open(path, "rb") as f:
        return generate_csv_cases.records(os.path.basename(path), f.read())


def shape(records):
    return len(records), max((len(r) for r in records), default=0)


def measure_csv(folder, host):
    plugins = os.path.join(os.path.dirname(host), "plugins")
    names = sorted(n for n in os.listdir(folder) if n.endswith((".csv", ".tsv")))
    files = [os.path.join(folder, n) for n in names]
    ours = {}
    with tempfile.TemporaryDirectory() as cache:
        run = subprocess.run([host, "--json", "--plugins", plugins, "--cache", cache,
                              "--option", "csv.header=yes", "--"] + files,
                             capture_output=True, text=True, errors="replace")
        for line in run.stdout.splitlines():
            report = json.loads(line)
            if report["type"] == "source" and report["result"]:
                values = {a["name"]: a["value"] for a in report["result"]["attributes"]}
                ours[report["name"]] = (int(values["rows"]) + 1, int(values["columns"]))
    agree = {"csv provider": 0, "Python csv": 0}
    for name, path in zip(names, files):
        with open(path[:-4] + ".json", encoding="utf-8") as f:
            expected = shape(json.load(f))
        mine = ours.get(path)
        python = shape(python_records(path))
        agree["csv provider"] += mine == expected
        agree["Python csv"] += python == expected
        if mine != expected or python != expected:
            print("  %s: expected %s, csv provider %s, Python %s" % (name, expected, mine, python))
    print("%d tables of %s" % (len(names), folder))
    for who, right in agree.items():
        print("  %-14s %3d of %d" % (who, right, len(names)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["xml", "csv"])
    parser.add_argument("folder")
    parser.add_argument("--host", default=DEFAULT_HOST)
    parser.add_argument("--list", help="xml: write the cases the provider judges wrongly here")
    arguments = parser.parse_args()
    if arguments.kind == "xml":
        measure_xml(arguments.folder, arguments.host, arguments.list)
    else:
        measure_csv(arguments.folder, arguments.host)


if __name__ == "__main__":
    sys.exit(main())
