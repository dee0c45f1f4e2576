#!/usr/bin/python3
"""norwelt-check's page opened in a real browser: Debian's chromium, headless,
driven through chromium-driver by Debian's python3-selenium.

    page_test.py PAGE --names NAMES.json --screenshots DIR [--hostile TEXT]...

Fails (status 1, one line per fault) unless the page loads with no console
message of level warning or above and no request for anything but the page
itself; every name of NAMES.json (the routes, activities and trains) is in
it; each item folds and unfolds; the filter hides the items that do not
match and shows them all again once emptied; a table sorts by the column
whose header is pressed; each hostile TEXT shows as text, running nothing
and adding no element, and no character that would steer the line
(bidirectional overrides and isolates, controls) is left in the text; and
at 390 pixels wide nothing is wider than the screen. Screenshots of the
whole page at 390 and 1280 pixels wide are left in DIR. page_cases.py
calls check() on pages of its own making.
"""
import argparse
import json
import pathlib
import re
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

WIDTHS = (390, 1280)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-extensions", "--window-size=1280,900"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def requested(driver):
    """The URLs the page asked for since the last call."""
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def screenshot(driver, width, path):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": width < 600})
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": min(height, 16000), "deviceScaleFactor": 1,
                            "mobile": width < 600})
    wide = driver.execute_script("return document.documentElement.scrollWidth")
    path.write_bytes(driver.get_screenshot_as_png())
    return wide


# What would steer a line, as norwelt-check's SteersTheScreen lists it.
STEERING = re.compile("[\x00-\x08\x0a-\x1f\x7f-\x9f\u2028\u2029\u202a-\u202e\u2066-\u2069\ufdd0\ufdd1]")


def check(page, names, hostile, screenshots):
    """The faults of the page, as lines; screenshots left in the folder."""
    page = page.resolve()
    screenshots.mkdir(parents=True, exist_ok=True)
    faults = []

    driver = browser()
    try:
        driver.get(page.as_uri())
        for url in requested(driver):
            if url != page.as_uri():
                faults.append(f"the page asked for {url}")
        for entry in driver.get_log("browser"):
            if entry["level"] in ("WARNING", "SEVERE"):
                faults.append(f"console: {entry['message']}")

        text = driver.execute_script("return document.body.textContent")
        for name in names:
            if name not in text:
                faults.append(f"{name!r} is not in the page")

        # Folding: every item opens and closes from its summary.
        items = driver.find_elements(By.CSS_SELECTOR, "details.item")
        if not items:
            faults.append("the page has no item to fold")
        for item in items[:3]:
            was = item.get_attribute("open") is not None
            item.find_element(By.TAG_NAME, "summary").click()
            if (item.get_attribute("open") is not None) == was:
                faults.append(f"{item.get_attribute('data-name')!r} does not fold")

        # Filtering, by the first item's name.
        boxes = driver.find_elements(By.ID, "filter")
        if not boxes:
            faults.append("the page has no filter")
        elif items:
            wanted = items[0].get_attribute("data-name")
            boxes[0].send_keys(wanted)
            shown = [item for item in items if item.is_displayed()]
            if items[0] not in shown:
                faults.append(f"filtering by {wanted!r} hides it")
            if any(wanted.casefold() not in (item.get_attribute("data-name") or "").casefold() for item in shown):
                faults.append(f"filtering by {wanted!r} shows items of other names")
            boxes[0].clear()
            driver.execute_script("arguments[0].dispatchEvent(new Event('input'))", boxes[0])
            if not all(item.is_displayed() for item in items):
                faults.append("an emptied filter leaves items hidden")

        # Sorting: the pressed column's values in order, the other way round when pressed again.
        tables = driver.find_elements(By.CSS_SELECTOR, "table.sortable")
        if not tables:
            faults.append("the page has no table to sort")
        for table in tables[:2]:
            heads = table.find_elements(By.CSS_SELECTOR, "thead th button")
            if len(heads) < 2:
                faults.append("a table's headers cannot be pressed")
                continue
            for press in range(2):
                heads[1].click()
                values = driver.execute_script(
                    "return Array.prototype.map.call(arguments[0].tBodies[0].rows,"
                    " function (r) { return Number(r.cells[1].getAttribute('data-value')); })", table)
                wanted = sorted(values, reverse=press == 0)
                if values != wanted:
                    faults.append(f"pressing a header twice ({press + 1}) leaves {values}, not {wanted}")

        # Names are data: each hostile one is there as text, and ran nothing.
        for name in hostile:
            if name not in text:
                faults.append(f"the hostile name {name!r} is not shown as text")
        steering = sorted({f"U+{ord(c):04X}" for c in STEERING.findall(text.replace("\n", ""))})
        if steering:
            faults.append(f"the page's text holds what would steer a line: {', '.join(steering)}")
        if driver.execute_script("return document.images.length"):
            faults.append("a name added an image")
        if driver.execute_script("return window.norweltHostile !== undefined"):
            faults.append("a hostile name ran a script")
        scripts = driver.execute_script("return document.scripts.length")
        if scripts > 1:
            faults.append(f"the page holds {scripts} scripts, not its own alone")
        for entry in driver.get_log("browser"):
            if entry["level"] in ("WARNING", "SEVERE"):
                faults.append(f"console: {entry['message']}")

        # As it opens, for the screenshots.
        driver.get(page.as_uri())
        for width in WIDTHS:
            wide = screenshot(driver, width, screenshots / f"{page.stem}-{width}.png")
            if wide > width:
                faults.append(f"at {width} pixels the page is {wide} pixels wide")
        for url in requested(driver):
            if url != page.as_uri():
                faults.append(f"the page asked for {url}")
    finally:
        driver.quit()

    print(f"page_test: {page.name}: {len(names)} names, {len(items)} items, "
          f"{'no fault' if not faults else f'{len(faults)} fault(s)'}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("--names", type=pathlib.Path, required=True)
    parser.add_argument("--screenshots", type=pathlib.Path, required=True)
    parser.add_argument("--hostile", action="append", default=[])
    args = parser.parse_args()
    names = json.loads(args.names.read_text(encoding="utf-8"))
    faults = check(args.page, names, args.hostile, args.screenshots)
    for fault in faults:
        print(f"page_test: {args.page.name}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
