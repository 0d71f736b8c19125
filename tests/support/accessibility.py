# SPDX-License-Identifier: MIT
"""The game as the end-to-end scripts read it through AT-SPI: its window among the desktop's
applications, and the places its nodes tell, in screen pixels.

Imported by atspi.py, places.py and screens.py in tests/e2e, which put this folder on their path.
"""
import os
import time

import pyatspi

TITLE = "Delivery app title"


def environment(**more):
    """The environment to start the program in, its accessibility on whatever the desktop says."""
    return dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", **more)


def bring_up_registry():
    """Brings up the accessibility bus and its registry, before the program looks for them."""
    pyatspi.Registry.getDesktop(0).childCount


def window_named(title=TITLE):
    """The first window of that name among the desktop's applications, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def find_window(seconds, title=TITLE):
    """The window of that name, looked for every 0.2 s for up to that many seconds, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        window = window_named(title)
        if window is not None:
            return window
        time.sleep(0.2)
    return None


def place(node):
    """The node's extents on the screen: left, top, width, height."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def showing(node, path=()):
    """Yields (path, node, place) for the node and each node under it that is showing, read afresh,
    parents first; a path is the (child index, role name) of each step down from the first node.
    What is under a node that is not showing is not read."""
    node.clear_cache()
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    yield path, node, place(node)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from showing(child, path + ((index, child.getRoleName()),))
