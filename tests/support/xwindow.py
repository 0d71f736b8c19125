# SPDX-License-Identifier: MIT
"""A window and the screen as X and the window manager tell them (xwininfo, xprop), for the tests
that run the game under a real window manager: its places, frame, states and the work area."""
import re
import subprocess
import time


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options).stdout


def wait_for(predicate, seconds):
    """The predicate's first true value within seconds, or its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.2)


def numbers(text):
    return [int(value) for value in re.findall(r"-?\d+", text.split("=", 1)[-1])]


def root_property(name):
    return run("xprop", "-root", name)


def window_property(window, name):
    return run("xprop", "-id", window, name)


def screen_size():
    info = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{key}:\s+(\d+)", info).group(1)) for key in ("Width", "Height"))


def work_area():
    values = numbers(root_property("_NET_WORKAREA"))
    return tuple(values[:4]) if len(values) >= 4 else None


def client(window):
    """The window's own area on the screen: left, top, width, height; None once it is gone."""
    info = run("xwininfo", "-id", window)
    keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    found = [re.search(rf"{key}:\s+(-?\d+)", info) for key in keys]
    return tuple(int(match.group(1)) for match in found) if all(found) else None


def extents(window):
    """The frame the window manager draws: left, right, top, bottom."""
    values = numbers(window_property(window, "_NET_FRAME_EXTENTS"))
    return tuple(values) if len(values) == 4 else (0, 0, 0, 0)


def framed(window):
    """The window with the frame the window manager draws around it."""
    x, y, width, height = client(window)
    left, right, top, bottom = extents(window)
    return (x - left, y - top, width + left + right, height + top + bottom)


def states(window):
    """The window manager's states of the window, without their prefix: MAXIMIZED_VERT, HIDDEN..."""
    return set(re.findall(r"_NET_WM_STATE_(\w+)", window_property(window, "_NET_WM_STATE")))


def mapped(window):
    return "IsViewable" in run("xwininfo", "-id", window)


def inside(box, area, slack=0):
    x, y, width, height = box
    left, top, area_width, area_height = area
    return (x >= left - slack and y >= top - slack and x + width <= left + area_width + slack
            and y + height <= top + area_height + slack)
