#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The whole program on a desktop as players have one: a real window manager (openbox) and a panel
that reserves the bottom of the screen, at a scale other than 100 %.

Run inside an X server and a private D-Bus session (see screens.sh):

    screens.py BINARY PANEL_HEIGHT SHOTS_FOLDER [QT_SCALE_FACTOR=1.25 | Xft.dpi=192 | -]

Checks that the window opens with its frame inside the work area; that a game is won by clicks
at the cells' middles, with the console lines of a won game and the winner's line shown inside
the window on the screen; that maximised, the board fills the window; that F11 makes the window
the screen and a second F11 gives back the window as it was; that when the panel grows to
GROWN pixels while the game runs, the window moves inside the smaller work area and keeps its
size where it still fits; and that at each of these steps
AT-SPI tells the window's and the controls' places as X has them. A screenshot of the screen is
saved after each step. Every check is made even after one fails; all failures are listed.
"""
import os
import re
import signal
import subprocess
import sys
import threading
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import accessibility  # noqa: E402
from accessibility import TITLE  # noqa: E402
from xwindow import (client, framed, inside, numbers, root_property, run, screen_size,  # noqa: E402
                     states, wait_for, window_property, work_area)

binary, panel_height, shots = sys.argv[1], int(sys.argv[2]), sys.argv[3]
setting = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "-" else ""
here = os.path.dirname(os.path.abspath(__file__))
WINNER = "PLAYER1 is the winner !!"
# The window's natural size in logical pixels, and a cell's: at any other size the page is
# scaled by the largest factor at which it fits, so a cell's side in screen pixels is at least
# 100 * min(width / 552, height / 669) of the window's, whatever the scale.
NATURAL = (552, 669)
CELL = 100
# How high the panel grows while the game runs.
GROWN = 240
failures = []
step_number = 0


def fail_now(message):
    print(f"screens: {message}", file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"screens: FAILED: {message}", file=sys.stderr)
    return condition


def settled(window):
    """The window's place once two reads a moment apart agree."""
    last = None
    for _ in range(50):
        now = client(window)
        if now == last:
            return now
        last = now
        time.sleep(0.3)
    return last


def shot(name):
    global step_number
    step_number += 1
    path = os.path.join(shots, f"{step_number}-{name}.png")
    subprocess.run(["import", "-window", "root", path], check=False)
    print(f"screens: screenshot {path}")


# What AT-SPI tells.
def find_accessible_window():
    window = accessibility.find_window(30)
    if window is None:
        fail_now(f'no accessible window named "{TITLE}"')
    return window


def showing(accessible):
    """The showing nodes under the window: name and screen extents, by role."""
    return [(node.getRole(), node.name, box) for _, node, box in accessibility.showing(accessible)]


def cells(accessible):
    """The nine cells' extents, by number (1 to 9, row by row)."""
    found = {}
    for role, name, box in showing(accessible):
        match = re.match(r"row (\d), column (\d), ", name or "")
        if role == pyatspi.ROLE_PUSH_BUTTON and match:
            found[(int(match.group(1)) - 1) * 3 + int(match.group(2))] = box
    return found


def check_page(step, window, accessible, visible, fills):
    """What must hold of the window at every step; visible is the area the player sees of it."""
    place = client(window)
    nodes = showing(accessible)
    told = nodes[0][2]
    # One pixel of rounding where the factor is not whole.
    check(all(abs(a - b) <= 1 for a, b in zip(told, place)),
          f"{step}: AT-SPI places the window at {told}, X at {place}")
    board = cells(accessible)
    if not check(len(board) == 9, f"{step}: {len(board)} cells show, not 9"):
        return board
    for area, what in ((place, f"the window {place}"), (visible, f"what shows of the screen, {visible}")):
        outside = {number: box for number, box in sorted(board.items()) if not inside(box, area, 1)}
        check(not outside, f"{step}: cells are not inside {what}: {outside}")
    sides = [side for _, _, width, height in board.values() for side in (width, height)]
    check(max(sides) - min(sides) <= 1, f"{step}: the cells are not equal squares: {board}")
    for role, name, box in nodes:
        if name == WINNER:
            check(inside(box, place, 1), f"{step}: the winner's line at {box} is outside the window")
            check(inside(box, visible, 1),
                  f"{step}: the winner's line at {box} is outside what shows, {visible}")
    if fills:
        # The page fills the window: a cell at least as large as the factor that fits the
        # natural window into this one makes it, and the board centred across the width.
        expected = CELL * min(place[2] / NATURAL[0], place[3] / NATURAL[1])
        check(min(sides) >= 0.9 * expected,
              f"{step}: a cell is {min(sides)} pixels in a {place[2]}x{place[3]} window; the "
              f"page scaled to fit makes it {expected:.0f}")
        left = min(box[0] for box in board.values())
        right = max(box[0] + box[2] for box in board.values())
        centre = place[0] + place[2] / 2
        check(abs((left + right) / 2 - centre) <= 2,
              f"{step}: the board ({left} to {right}) is not centred in the window ({place})")
    return board


# The desktop: a window manager, then a panel, and the work area they make.
width, height = screen_size()
manager_log = open(os.path.join(shots, "openbox.log"), "w")
manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=manager_log, stderr=subprocess.STDOUT)
panel = None
program = None
try:
    if not wait_for(lambda: "window id" in root_property("_NET_SUPPORTING_WM_CHECK"), 60):
        fail_now(f"openbox did not come up (status {manager.poll()}; its messages in {manager_log.name})")
    panel = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "panel.py"), str(panel_height),
                              str(GROWN)])
    area = wait_for(lambda: work_area() == (0, 0, width, height - panel_height) and work_area(), 20)
    if not area:
        fail_now(f"the panel did not shrink the work area: {work_area()} on {width}x{height}")
    print(f"screens: openbox runs; the {panel_height}-pixel panel leaves a work area of {area}")

    environment = accessibility.environment()
    if setting.startswith("Xft.dpi="):
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {setting.split('=')[1]}\n",
                       text=True, check=True)
    elif setting:
        name, value = setting.split("=")
        environment[name] = value
    accessibility.bring_up_registry()
    program = subprocess.Popen([binary], env=environment, stdout=subprocess.PIPE, text=True)
    lines = []
    threading.Thread(target=lambda: lines.extend(program.stdout), daemon=True).start()

    window = wait_for(lambda: (run("xdotool", "search", "--name", f"^{TITLE}$").split() or [None])[0], 30)
    if not window:
        fail_now(f'no window titled "{TITLE}" appeared')
    if not wait_for(lambda: len(numbers(window_property(window, "_NET_FRAME_EXTENTS"))) == 4, 20):
        fail_now("openbox did not frame the window")
    accessible = find_accessible_window()
    wait_for(lambda: len(cells(accessible)) == 9, 20)
    settled(window)

    # Opened.
    frame = framed(window)
    print(f"screens: the window opens at {client(window)}, {frame} with its frame")
    check(inside(frame, area), f"the window with its frame, {frame}, is not inside the work area {area}")
    check_page("opened", window, accessible, area, fills=False)
    shot("opened")

    # A game won by clicks, each at the middle of the cell as AT-SPI places it.
    for turn, number in enumerate((1, 4, 1, 2, 5, 3)):
        box = cells(accessible).get(number)
        if not check(box is not None, f"no cell {number} to press"):
            break
        x, y = box[0] + box[2] // 2, box[1] + box[3] // 2
        if not check(inside((x, y, 0, 0), area), f"cell {number}'s middle ({x}, {y}) is off the work area"):
            break
        run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
        if not check(wait_for(lambda: len(lines) >= 2 * (turn + 1), 15),
                     f"the click on cell {number} wrote nothing"):
            break
    with open(os.path.join(here, "won_game.lines")) as expected:
        check([line.rstrip("\n") for line in lines] == expected.read().splitlines(),
              f"the console lines differ from a won game's: {lines}")
    check(wait_for(lambda: any(name == WINNER for _, name, _ in showing(accessible)), 10),
          f'"{WINNER}" does not show')
    check_page("won", window, accessible, area, fills=False)
    shot("won")

    # Maximised, the board fills the window.
    before = client(window)
    run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
    check(wait_for(lambda: {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}
                   <= states(window), 10), "the window did not maximise")
    settled(window)
    frame = framed(window)
    check(all(abs(a - b) <= 2 for a, b in zip(frame, area)),
          f"maximised, the window with its frame is {frame}, not the work area {area}")
    check_page("maximised", window, accessible, area, fills=True)
    shot("maximised")
    run("wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz")
    check(wait_for(lambda: not states(window) & {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}, 10),
          "the window stayed maximised")
    check(wait_for(lambda: settled(window) == before, 10),
          f"the window came back from maximised at {client(window)}, not {before}")

    # F11: full screen, and back.
    before = settled(window)
    # Pressed as a player does (XTEST), on the window that has the keyboard: a key sent to a
    # window of its own is marked as sent by another program.
    run("xdotool", "windowactivate", "--sync", window)
    run("xdotool", "key", "F11")
    full = wait_for(lambda: settled(window) == (0, 0, width, height), 10)
    check(full, f"after F11 the window is {client(window)}, not the screen (0, 0, {width}, {height})")
    check("FULLSCREEN" in states(window), "after F11 the window is not full screen")
    check_page("full screen", window, accessible, (0, 0, width, height), fills=True)
    shot("full-screen")
    run("xdotool", "key", "F11")
    check(wait_for(lambda: settled(window) == before, 10),
          f"after F11 again the window is {client(window)}, not {before} as it was")
    check("FULLSCREEN" not in states(window), "after F11 again it is still full screen")
    check_page("back from full screen", window, accessible, area, fills=False)
    shot("back-from-full-screen")

    # The panel grows under the window: the window moves inside the work area that is left, and
    # shrinks only if it no longer fits there.
    before, before_framed = settled(window), framed(window)
    panel.send_signal(signal.SIGUSR1)
    grown = wait_for(lambda: work_area() == (0, 0, width, height - GROWN) and work_area(), 20)
    if check(grown, f"the panel did not grow to {GROWN} pixels: the work area is {work_area()}"):
        wait_for(lambda: inside(framed(window), grown), 10)
        after, frame = settled(window), framed(window)
        print(f"screens: the panel grew; the window went from {before} to {after}")
        check(inside(frame, grown),
              f"after the panel grew, the window with its frame, {frame}, is not inside the work area {grown}")
        if before_framed[3] <= grown[3]:
            check(after[2:] == before[2:],
                  f"after the panel grew, the window still fit but went from {before[2:]} to {after[2:]}")
        check_page("panel grown", window, accessible, grown, fills=False)
        shot("panel-grown")
finally:
    for process in (program, panel, manager):
        if process:
            process.terminate()
            process.wait(timeout=10)
    if setting.startswith("Xft.dpi="):
        subprocess.run(["xrdb", "-remove"], check=False)

if failures:
    fail_now(f"{len(failures)} checks failed:\n  " + "\n  ".join(failures))
print("screens: passed")
