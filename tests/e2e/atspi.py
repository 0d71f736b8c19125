#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Plays a game as an assistive technology would: through AT-SPI alone.

Run inside an X server and a private D-Bus session (see atspi.sh). Reads the cells' and the menu
icon's accessible names, presses cells by their accessible action, and listens to what the
program announces (notifications that show up) after each move.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import accessibility  # noqa: E402

binary = sys.argv[1]


def fail(message):
    print(f"atspi: {message}", file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def controls(window):
    """Buttons and texts that are showing, by role."""
    found = {"buttons": {}, "texts": []}
    for node in walk(window):
        # Read the names as they are now: the client's cache learns of changes only from events,
        # which wait while this script is busy pressing.
        node.clear_cache()
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        role = node.getRole()
        if role == pyatspi.ROLE_PUSH_BUTTON:
            found["buttons"][node.name] = node
        elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_ALERT):
            found["texts"].append(node.name)
    return found


def cell_name(number, mark):
    row, column = (number - 1) // 3 + 1, (number - 1) % 3 + 1
    return f"row {row}, column {column}, {mark or 'empty'}"


accessibility.bring_up_registry()
program = subprocess.Popen([binary], env=accessibility.environment(), stdout=subprocess.PIPE,
                           text=True)
try:
    window = accessibility.find_window(20)
    if window is None:
        fail(f'no accessible window named "{accessibility.TITLE}"')
    marks = {number: "" for number in range(1, 10)}

    def expect_board():
        deadline = time.monotonic() + 5
        while True:
            buttons = controls(window)["buttons"]
            missing = [cell_name(n, m) for n, m in marks.items() if cell_name(n, m) not in buttons]
            if not missing:
                return buttons
            if time.monotonic() > deadline:
                fail(f"cells not found by name: {missing}; found {sorted(buttons)}")
            time.sleep(0.1)

    buttons = expect_board()
    if "Open menu" not in buttons:
        fail(f'no "Open menu" button; found {sorted(buttons)}')
    print("atspi: nine empty cells and the menu icon found by name")
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window's role is {window.getRoleName()}, not frame")

    announced = []

    # What a screen reader speaks unasked: a notification that shows up.
    def on_event(event):
        source = event.source
        if source is not None and event.detail1 == 1 and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announced.append(source.name)

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")

    moves = [(1, "X"), (4, "O"), (2, "X"), (5, "O"), (3, "X")]
    # One move at a time, each once the last one's announcement came: a notification is read
    # when its event is handled, so the next move must not change it before then.
    progress = {"move": 0, "deadline": 0.0}

    def step():
        if progress["move"] > 0 and len(announced) < progress["move"]:
            if time.monotonic() < progress["deadline"]:
                return True  # still waiting for the last move's announcement
            pyatspi.Registry.stop()
            return False
        if progress["move"] == len(moves):
            pyatspi.Registry.stop()
            return False
        number, mark = moves[progress["move"]]
        cell = expect_board()[cell_name(number, marks[number])]
        action = cell.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)
        marks[number] = mark
        progress["move"] += 1
        progress["deadline"] = time.monotonic() + 15
        return True

    GLib.timeout_add(100, step)
    pyatspi.Registry.start()
    expect_board()

    texts = controls(window)["texts"]
    if "PLAYER1 is the winner !!" not in texts:
        fail(f"no winner message among the texts {texts}")
    print("atspi: the board shows X's top row and the winner message")
    said = [
        "X in row 1, column 1. O to play.",
        "O in row 2, column 1. X to play.",
        "X in row 1, column 2. O to play.",
        "O in row 2, column 2. X to play.",
        "X in row 1, column 3. PLAYER1 is the winner !! Control+N starts a new game.",
    ]
    if announced != said:
        fail(f"the moves were not announced as expected: heard {announced}")
    print("atspi: every move and the winner were announced")
finally:
    program.terminate()
    out, _ = program.communicate(timeout=10)

lines = out.splitlines()
expected = ["turno es igual a player2", " valor=  0 ", "turno es igual a player1", " valor=  10 "] * 2
expected += ["turno es igual a player2", " valor=  0 "]
if lines != expected:
    fail(f"console lines {lines!r}, expected {expected!r}")
print("atspi: passed")
