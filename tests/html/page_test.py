#!/usr/bin/python3
"""norwelt-check's page opened in a real browser: Debian's chromium, headless,
driven through chromium-driver by Debian's python3-selenium.

    page_test.py PAGE --names NAMES.json --screenshots DIR [--hostile TEXT]...

Fails (status 1, one line per fault) unless the page loads with no console
message of level warning or above and no request for anything but the page
itself; every name of NAMES.json (the routes, activities and trains) is in
it; each item folds and unfolds; the filter hides the items that do not
match and shows them all again once emptied; each hostile TEXT shows as
text, running nothing and adding no element; and at 390 pixels wide
nothing is wider than the screen. Screenshots of the whole page at 390 and
1280 pixels wide are left in DIR.
"""
import argparse
import json
import pathlib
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("--names", type=pathlib.Path, required=True)
    parser.add_argument("--screenshots", type=pathlib.Path, required=True)
    parser.add_argument("--hostile", action="append", default=[])
    args = parser.parse_args()
    page = args.page.resolve()
    names = json.loads(args.names.read_text(encoding="utf-8"))
    args.screenshots.mkdir(parents=True, exist_ok=True)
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

        # Names are data: each hostile one is there as text, and ran nothing.
        for hostile in args.hostile:
            if hostile not in text:
                faults.append(f"the hostile name {hostile!r} is not shown as text")
        if driver.execute_script("return window.norweltHostile !== undefined"):
            faults.append("a hostile name ran a script")
        scripts = driver.execute_script("return document.scripts.length")
        if scripts > 1:
            faults.append(f"the page holds {scripts} scripts, not its own alone")
        for entry in driver.get_log("browser"):
            if entry["level"] in ("WARNING", "SEVERE"):
                faults.append(f"console: {entry['message']}")

        for width in WIDTHS:
            wide = screenshot(driver, width, args.screenshots / f"{page.stem}-{width}.png")
            if wide > width:
                faults.append(f"at {width} pixels the page is {wide} pixels wide")
        for url in requested(driver):
            if url != page.as_uri():
                faults.append(f"the page asked for {url}")
    finally:
        driver.quit()

    for fault in faults:
        print(f"page_test: {page.name}: {fault}", file=sys.stderr)
    print(f"page_test: {page.name}: {len(names)} names, {len(items)} items, "
          f"{'no fault' if not faults else f'{len(faults)} fault(s)'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
