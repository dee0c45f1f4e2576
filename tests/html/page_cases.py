#!/usr/bin/python3
"""norwelt-check's page over the demo installation and a route of hostile
names, checked in a real browser by page_test.check():

    page_cases.py NORWELT_CHECK SAMPLES_DIR WORK_DIR

Copies the demo installation into WORK_DIR/installation, adds a route
whose folder, activity, wagon folder and train are named to break a page
(markup, "&", quotes, a bidirectional override), makes the page with
--html and the JSON document with --json, and checks that the page holds
every route, activity and train the document names, each shown as the
screen shows it, and that folding, filtering and sorting work. The
screenshots are left in WORK_DIR/screenshots (norwelt-390.png and
norwelt-1280.png). Status 1 and one line per fault when anything fails.
"""
import json
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import page_test  # noqa: E402

ACTIVITY_NAME = "<script>window.norweltHostile=1</script> & Co"
TRAIN = '<img src=x onerror="window.norweltHostile=2">'
ROUTE = "Nord & <Sud> 'l\"autre'"
ACTIVITY_FILE = "Fret \u202eevil.act"


def shown(name):
    """A name as norwelt-check shows it on a screen (ShownLine)."""
    out = []
    for c in name:
        code = ord(c)
        if code < 0x20 and c != "\t":
            out.append(chr(0x2400 + code))
        elif code == 0x7F:
            out.append("\u2421")
        elif c == "\u2028":
            out.append("\u2424")
        elif c == "\u2029":
            out.append("\u00b6")
        elif page_test.STEERING.match(c):
            out.append("\ufffd")
        else:
            out.append(c)
    return "".join(out)


def write_hostile_route(root):
    route = root / "ROUTES" / ROUTE
    (route / "ACTIVITIES" / "OpenRails").mkdir(parents=True)
    (route / "PATHS").mkdir()
    (route / "PATHS" / "Main.pat").write_text("SIMISA@@@@@@@@@@JINX0P0t______\n\nName ( Main )\n", encoding="utf-8")
    (route / "ACTIVITIES" / ACTIVITY_FILE).write_text(
        "SIMISA@@@@@@@@@@JINX0a0t______\n\n\tName ( \"" + ACTIVITY_NAME.replace('"', '\\"') + "\" )\n"
        "\tWagonData ( W \"<b>x\" )\n", encoding="utf-8")
    (route / "ACTIVITIES" / "OpenRails" / "Hostile.timetable-or").write_text(
        ";" + TRAIN + "\n#path;Main\n#consist;Gone\n#start;10:00\n", encoding="utf-8")


def main():
    program, samples, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    installation = work / "installation"
    shutil.copytree(samples / "MSTS", installation)
    write_hostile_route(installation)
    page = work / "norwelt.html"
    base = [program, "--report", str(work / "r.wri"), str(installation)]
    faults = []
    made = subprocess.run(base + ["--quiet", "--html", str(page)], capture_output=True)
    if made.returncode != 1:
        faults.append(f"norwelt-check --html gave {made.returncode}, not 1: {made.stderr.decode(errors='replace')}")
    document = json.loads(subprocess.run(base + ["--json"], capture_output=True).stdout)
    names = []
    for route in document["routes"]:
        names.append(route["name"])
        names += [activity["file"] for activity in route["activities"]]
        names += [train["name"] for timetable in route["timetables"]["files"] for train in timetable["trains"]]
    names = [shown(name) for name in names]
    for wanted in (ROUTE, shown(ACTIVITY_FILE), TRAIN):
        if wanted not in names:
            faults.append(f"the JSON document does not name {wanted!r}")
    if page.exists():
        faults += page_test.check(page, names, [ACTIVITY_NAME, TRAIN, ROUTE, shown(ACTIVITY_FILE)], work / "screenshots")
    else:
        faults.append("no page was written")
    for fault in faults:
        print(f"page_cases: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
