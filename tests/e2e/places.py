#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the places the program tells assistive technologies, in screen pixels, at three scales.

Run inside an X server of at least 2048x1536 and a private D-Bus session (see atspi.sh). The
program runs at its natural size, at QT_SCALE_FACTOR=2 and at `Xft.dpi: 192` (as desktops tell
X11 programs they scale by 200 %). Each time the window's extents must be X's geometry of it; at
200 % every control's extents within the window must be twice those at the natural size; and at
the middle of a cell, where AT-SPI says it is, AT-SPI must find that cell and a click must take it.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import accessibility  # noqa: E402
from accessibility import TITLE  # noqa: E402

binary = sys.argv[1]
CENTRE = "row 2, column 2"
MENU_ENTRY = "3 en raya"


def fail(message):
    print(f"places: {message}", file=sys.stderr)
    sys.exit(1)


def places(window):
    """Each showing node's screen extents, by its path of roles and child indexes."""
    return {path: (node.name, box) for path, node, box in accessibility.showing(window)}


def x_geometry():
    """The game's window as X has it: absolute left, top, width, height of its client area."""
    ids = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"], capture_output=True,
                         text=True).stdout.split()
    if not ids:
        fail("X has no window of that title")
    info = subprocess.run(["xwininfo", "-id", ids[0]], capture_output=True, text=True,
                          check=True).stdout
    value = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


def cell(found, mark):
    for name, box in found.values():
        if name == f"{CENTRE}, {mark}":
            return box
    return None


def run(label, environment):
    program = subprocess.Popen([binary], env=accessibility.environment(**environment),
                               stdout=subprocess.DEVNULL)
    try:
        window = accessibility.find_window(30)
        if window is None:
            fail(f'no accessible window named "{TITLE}"')
        deadline = time.monotonic() + 20
        while True:
            found = places(window)
            names = [name for name, _ in found.values()]
            if sum(name.endswith(", empty") for name in names) == 9:
                break
            if time.monotonic() > deadline:
                fail(f"{label}: the nine empty cells did not show; found {names}")
            time.sleep(0.2)
        # The window may still be settling where X puts it: read both until they agree.
        deadline = time.monotonic() + 10
        while found[()][1] != x_geometry():
            if time.monotonic() > deadline:
                fail(f"{label}: AT-SPI places the window at {found[()][1]}, X at {x_geometry()}")
            time.sleep(0.2)
            found = places(window)

        x, y, width, height = cell(found, "empty")
        # What a screen reader's mouse review asks: what is at this point of the screen.
        at = window.queryComponent().getAccessibleAtPoint(x + width // 2, y + height // 2,
                                                          pyatspi.DESKTOP_COORDS)
        if at is None or at.name != f"{CENTRE}, empty":
            fail(f"{label}: AT-SPI finds {at.name if at else 'nothing'!r} at the middle of "
                 f"{CENTRE}, {(x, y, width, height)}")
        subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2),
                        str(y + height // 2), "click", "1"], check=True)
        deadline = time.monotonic() + 10
        while cell(places(window), "X") is None:
            if time.monotonic() > deadline:
                fail(f"{label}: a click at the middle of {CENTRE} as AT-SPI places it, "
                     f"{(x, y, width, height)}, did not take that cell")
            time.sleep(0.2)
        # The side menu, over the dimmed board: its panel, its entry and the scrim, once it
        # has slid in and stays put.
        menu = next(node for node in pyatspi.findAllDescendants(
            window, lambda node: node.name == "Open menu"))
        menu.queryAction().doAction(0)
        deadline = time.monotonic() + 15
        opened, last = None, None
        while opened is None or opened != last:
            if time.monotonic() > deadline:
                fail(f"{label}: the side menu did not open and settle")
            time.sleep(0.5)
            last, opened = opened, places(window)
            if not any(name == MENU_ENTRY for name, _ in opened.values()):
                opened = None
        print(f"places: {label}: the window is where X has it, {found[()][1]}; AT-SPI finds a "
              f"cell at its middle and a click there takes it; the side menu opens")
        return found, opened
    finally:
        program.terminate()
        program.wait(timeout=10)


def within_window(found):
    left, top = found[()][1][:2]
    return {path: (name, (x - left, y - top, w, h)) for path, (name, (x, y, w, h)) in found.items()}


accessibility.bring_up_registry()
natural = [within_window(found) for found in run("natural size", {})]
doubled = [("QT_SCALE_FACTOR=2", run("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}))]
subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 192\n", text=True, check=True)
try:
    doubled.append(("Xft.dpi 192", run("Xft.dpi 192", {})))
finally:
    subprocess.run(["xrdb", "-remove"], check=True)

for label, runs in doubled:
    for moment, at_natural, found in zip(("at first", "with the side menu open"), natural, runs):
        found = within_window(found)
        if set(found) != set(at_natural):
            fail(f"{label}, {moment}: other controls show than at the natural size: "
                 f"{sorted(set(found) ^ set(at_natural))}")
        for path, (name, box) in at_natural.items():
            expected = tuple(2 * value for value in box)
            if found[path][1] != expected:
                fail(f"{label}, {moment}: {name or path[-1][1]!r} is at {found[path][1]} within "
                     f"the window, not twice its natural {box}")
        print(f"places: {label}, {moment}: all {len(found)} controls are where the natural size "
              "puts them, twice as far and twice as large")
print("places: passed")
