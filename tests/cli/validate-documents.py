#!/usr/bin/env python3
"""Checks every document that norwelt-check's tests had it write.

validate-documents.py SCHEMA-2 SARIF-SCHEMA FOLDER

Each file of FOLDER, as the tests kept it (tests/cli/CommandHarness.h):
*.json, the JSON documents, those of version 2 against norwelt-check's own
schema (version 1 has none: its documents are compared byte for byte in the
tests); *.sarif, against the published SARIF 2.1.0 schema; *.xml, the JUnit
reports, against the structure that GitLab and Jenkins read, there being no
JUnit schema among the packages this project can use. It fails when one
does not match, and when a kind of document has none to check, since a
check of nothing would always pass.
"""
import json
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

import jsonschema


def errors_of(validator, document):
    return [f"{'/'.join(str(p) for p in e.absolute_path) or '(root)'}: {e.message}"
            for e in sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))]


def number(element, name, problems, required=True):
    value = element.get(name)
    if value is None:
        if required:
            problems.append(f"<{element.tag}> has no {name}")
        return None
    try:
        return float(value) if name == "time" else int(value)
    except ValueError:
        problems.append(f"<{element.tag}> {name}=\"{value}\" is no number")
        return None


# What a test case may hold, as GitLab's and Jenkins' readers take it.
CASE_CHILDREN = {"failure", "error", "skipped", "system-out", "system-err", "properties"}


def junit_problems(path):
    problems = []
    root = ElementTree.parse(path).getroot()
    suites = [root] if root.tag == "testsuite" else list(root) if root.tag == "testsuites" else None
    if suites is None:
        return [f"the root is <{root.tag}>, not <testsuites> or <testsuite>"]
    if root.tag == "testsuites":
        total = number(root, "tests", problems)
        failures = number(root, "failures", problems)
        cases = [case for suite in suites for case in suite.findall("testcase")]
        if total is not None and total != len(cases):
            problems.append(f"<testsuites> tests={total} but it holds {len(cases)} test cases")
        failed = sum(1 for case in cases if case.find("failure") is not None)
        if failures is not None and failures != failed:
            problems.append(f"<testsuites> failures={failures} but {failed} test cases failed")
    for suite in suites:
        if suite.tag != "testsuite":
            problems.append(f"<testsuites> holds <{suite.tag}>")
            continue
        if not suite.get("name"):
            problems.append("a <testsuite> has no name")
        cases = suite.findall("testcase")
        total = number(suite, "tests", problems)
        failures = number(suite, "failures", problems)
        number(suite, "errors", problems, required=False)
        number(suite, "time", problems, required=False)
        if total is not None and total != len(cases):
            problems.append(f"<testsuite name=\"{suite.get('name')}\"> tests={total} but it holds {len(cases)}")
        failed = 0
        for case in cases:
            if not case.get("name") or not case.get("classname"):
                problems.append(f"a <testcase> lacks its name or classname: {case.attrib}")
            number(case, "time", problems, required=False)
            for child in case:
                if child.tag not in CASE_CHILDREN:
                    problems.append(f"<testcase name=\"{case.get('name')}\"> holds <{child.tag}>")
            failure = case.find("failure")
            if failure is not None:
                failed += 1
                if not failure.get("message") or not (failure.text or "").strip():
                    problems.append(f"the failure of \"{case.get('name')}\" has no message or no text")
        if failures is not None and failures != failed:
            problems.append(f"<testsuite name=\"{suite.get('name')}\"> failures={failures} but {failed} failed")
        for child in suite:
            if child.tag not in {"testcase", "properties", "system-out", "system-err"}:
                problems.append(f"<testsuite> holds <{child.tag}>")
    return problems


def main():
    own = jsonschema.Draft7Validator(json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")))
    sarif_schema = pathlib.Path(sys.argv[2])
    if not sarif_schema.is_file():
        print(f"validate-documents: no SARIF schema at {sarif_schema}: bash scripts/install-deps.sh installs it",
              file=sys.stderr)
        return 1
    sarif = jsonschema.Draft4Validator(json.loads(sarif_schema.read_text(encoding="utf-8")))
    counts = {"json": 0, "json1": 0, "sarif": 0, "xml": 0}
    failed = 0
    folder = pathlib.Path(sys.argv[3])
    for path in sorted(folder.iterdir()) if folder.is_dir() else []:
        kind = path.suffix[1:]
        problems = []
        try:
            if kind == "xml":
                problems = junit_problems(path)
            elif kind in ("json", "sarif"):
                document = json.loads(path.read_text(encoding="utf-8"))
                if kind == "json" and document.get("version") == 1:
                    kind = "json1"
                elif kind == "json":
                    problems = errors_of(own, document)
                else:
                    problems = errors_of(sarif, document)
                    if document.get("version") != "2.1.0":
                        problems.append(f"version {document.get('version')!r}, not 2.1.0")
            else:
                continue
        except (ValueError, ElementTree.ParseError) as error:
            problems = [f"cannot be read: {error}"]
        counts[kind] += 1
        if problems:
            failed += 1
            print(f"{path.name}:", file=sys.stderr)
            for problem in problems[:20]:
                print(f"  {problem}", file=sys.stderr)
    print(f"{counts['json']} JSON documents of version 2, {counts['sarif']} SARIF logs, {counts['xml']} JUnit reports "
          f"checked ({counts['json1']} of version 1 left to their tests); {failed} do not match")
    for kind, name in (("json", "JSON document of version 2"), ("sarif", "SARIF log"), ("xml", "JUnit report")):
        if counts[kind] == 0:
            print(f"validate-documents: no {name} to check in {folder}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
