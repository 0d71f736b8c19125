#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window's states under a real window manager, as a table of sequences: each starts a game at
text size 1 where the window manager placed it, takes it through states (maximised, vertically
maximised as a tiling manager does, minimised, full screen with F11, sized by the player) and text
size changes, and back; after every step the window must lie inside the work area; at its natural
size, it must be the size of a game started with the same text size (within 2 pixels) and show
the same picture, pixel for pixel; sized by the player, it keeps that size; back from a state, it
is where it was before, moved only as far as it must to stay inside the work area.

Run inside an X server and a private D-Bus session, with a home of its own (window_states.sh):

    window_states.py BINARY MANAGER SHOTS_FOLDER

MANAGER is openbox, mutter or kwin. Under mutter, GNOME's settings daemon (gsd-xsettings) writes
the text size into the display's DPI, as GNOME on X11 does, so each text size change is a change
of the display's scale too; under the others the game hears of it from the desktop portal alone.
A panel reserves the bottom of the screen. The text size is set with gsettings, which the real
desktop portal (xdg-desktop-portal with its GTK backend) tells the game. Every check is made even
after one fails; all failures are listed. The grabs after each step are kept in SHOTS_FOLDER.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xwindow import (client, extents, framed, inside, mapped, run, screen_size,  # noqa: E402
                     states, wait_for, work_area)

binary, manager, shots = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
TITLE = "Delivery app title"
PANEL = 40
failures = []

MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], {}),
    "mutter": (["mutter", "--x11", "--replace", "--sm-disable"], {}),
    # No GPU here: KWin without compositing, as on a machine that has none.
    "kwin": (["kwin_x11", "--replace"], {"KWIN_COMPOSE": "N"}),
}
# The daemon that writes the text size into the display's DPI, with the desktop that has it.
GSD = "/usr/libexec/gsd-xsettings"
USES_GSD = {"mutter"}

# Each sequence, from a game at text size 1 where the window manager put it. The steps:
#   text F             the text size set to F while the game runs
#   maximise, restore  maximised and restored by the window manager
#   tile, untile       maximised vertically only, as a tiling manager does for a half of the screen
#   minimise, unminimise
#   f11                F11 pressed in the game
#   size WxH           the player gives the window that size (as a drag of its edge does)
SEQUENCES = [
    ("large text toggled", "text 1.5 | text 1 | text 1.25 | text 1"),
    ("minimised", "minimise | text 1.5 | unminimise | text 1"),
    ("full screen", "f11 | text 1.5 | f11 | text 1"),
    ("maximised", "maximise | text 1.5 | restore | text 1"),
    ("tiled", "tile | text 1.5 | untile"),
    ("sized by the player", "size 640x720 | f11 | f11 | maximise | restore | text 1.5 | minimise | unminimise"),
]
TEXT_SIZES = ("1", "1.25", "1.5")


def log(message):
    print(f"window states ({manager}): {message}", flush=True)


def fail_now(message):
    log(message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        failures.append(message)
        log(f"FAILED: {message}")
    return condition


def smallest(window):
    """The smallest size the window asks the window manager to keep (WM_NORMAL_HINTS)."""
    match = re.search(r"minimum size: (\d+) by (\d+)", run("xprop", "-id", window, "WM_NORMAL_HINTS"))
    return (int(match.group(1)), int(match.group(2))) if match else None


def settled(window, quiet=1.0):
    """The window's place once it has not moved nor changed size for quiet seconds."""
    last, since = None, time.monotonic()
    deadline = since + 20
    while time.monotonic() < deadline:
        now = client(window), extents(window)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
        time.sleep(0.1)
    return last[0]


def grab(window, name):
    path = os.path.join(shots, f"{name}.png")
    subprocess.run(["import", "-window", window, path], check=False)
    return path


def differing(first, second):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        return -1


def xft_dpi():
    match = re.search(r"^Xft\.dpi:\s*(\d+)", run("xrdb", "-query"), re.M)
    return match.group(1) if match else None


def scale():
    """The display's scale: the DPI over 96 where the daemon writes it, else 1."""
    return int(xft_dpi()) / 96 if manager in USES_GSD and xft_dpi() else 1


def portal_text():
    answer = run("gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
                 "--object-path", "/org/freedesktop/portal/desktop", "--method",
                 "org.freedesktop.portal.Settings.Read", "org.gnome.desktop.interface",
                 "text-scaling-factor")
    match = re.search(r"<<?([\d.]+)>", answer)
    return float(match.group(1)) if match else None


def set_text(factor):
    """Sets the text size, and waits until the portal says it (and the daemon has written the DPI
    it makes, where it runs)."""
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "text-scaling-factor",
                    factor], check=True)
    want_dpi = str(int(96 * float(factor) + 0.5))
    if not wait_for(lambda: portal_text() == float(factor)
                    and (manager not in USES_GSD or xft_dpi() == want_dpi), 20):
        fail_now(f"the text size {factor} never reached the portal (it says {portal_text()}) "
                 f"or the DPI (Xft.dpi {xft_dpi()})")


class Game:
    def __init__(self):
        self.process = subprocess.Popen([binary], stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(shots, "game.log"), "a"))
        self.window = wait_for(lambda: (run("xdotool", "search", "--name", f"^{TITLE}$").split()
                                        or [None])[0], 30)
        if not self.window:
            fail_now(f'no window titled "{TITLE}" appeared')
        if not wait_for(lambda: mapped(self.window) and extents(self.window) != (0, 0, 0, 0), 20):
            fail_now(f"{manager} did not frame the window")
        settled(self.window)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=20)


def references():
    """A game started at each text size: its size and picture, which a window at its natural
    size must match after any sequence that ends at that text size."""
    found = {}
    for factor in TEXT_SIZES:
        set_text(factor)
        game = Game()
        found[factor] = (client(game.window)[2:], grab(game.window, f"start-text-{factor}"),
                         smallest(game.window))
        log(f"a game started at text size {factor} is {found[factor][0][0]}x{found[factor][0][1]}")
        game.stop()
    return found


def step(game, action, argument):
    """Takes one step; returns whether it leaves the window in its normal state."""
    window = game.window
    if action == "text":
        set_text(argument)
    elif action == "maximise":
        run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
        check(wait_for(lambda: {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= states(window), 10),
              "the window did not maximise")
    elif action == "restore":
        run("wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz")
    elif action == "tile":
        run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert")
        check(wait_for(lambda: "MAXIMIZED_VERT" in states(window), 10), "the window did not tile")
    elif action == "untile":
        run("wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert")
    elif action == "minimise":
        run("xdotool", "windowminimize", "--sync", window)
        check(wait_for(lambda: "HIDDEN" in states(window), 10), "the window did not minimise")
    elif action == "unminimise":
        run("wmctrl", "-i", "-a", window)
        check(wait_for(lambda: "HIDDEN" not in states(window) and mapped(window), 10),
              "the window did not come back from minimised")
    elif action == "f11":
        run("xdotool", "windowactivate", "--sync", window)
        was_full = "FULLSCREEN" in states(window)
        # Pressed as a player does (XTEST), on the window that has the keyboard.
        run("xdotool", "key", "F11")
        check(wait_for(lambda: ("FULLSCREEN" in states(window)) != was_full, 10),
              "F11 did not change full screen")
        settled(window)
        # A press of the mouse on the page beside the board hides the focus ring that the key
        # showed, so that the picture is that of a game started so.
        x, y, width, height = client(window)
        run("xdotool", "mousemove", "--sync", str(x + width - 8), str(y + height - 8), "click", "1")
        run("xdotool", "mousemove", str(screen_size()[0] - 1), str(screen_size()[1] - 1))
    elif action == "size":
        width, height = argument.split("x")
        run("xdotool", "windowsize", "--sync", window, width, height)
    else:
        fail_now(f"no step {action}")
    settled(window)
    return mapped(window) and not states(window) & {"MAXIMIZED_VERT", "MAXIMIZED_HORZ", "FULLSCREEN",
                                                     "HIDDEN"}


def play(name, sequence, fresh):
    set_text("1")
    game = Game()
    window = game.window
    text, sized = "1", None
    # Where the player or the window manager last left the window in its normal state.
    place = framed(window)
    slug = re.sub(r"\W+", "-", name)
    log(f"{name}: opens at {client(window)}")
    for number, what in enumerate(sequence.split(" | "), start=1):
        action, _, argument = what.partition(" ")
        label = f"{name}, step {number} ({what})"
        if action == "text":
            text = argument
        normal = step(game, action, argument)
        if action == "size":
            # In the page's pixels, which the window keeps when the display's scale changes.
            sized = tuple(int(value) / scale() for value in argument.split("x"))
        now, frame = client(window), framed(window)
        shot = grab(window, f"{slug}-{number}") if mapped(window) else None
        log(f"{label}: {'normal' if normal else 'not normal'}, at {now}, {frame} with its frame")
        if not normal:
            continue
        area = work_area()
        check(inside(frame, area), f"{label}: the window with its frame, {frame}, is not inside "
                                   f"the work area {area}")
        if sized:
            want = tuple(round(value * scale()) for value in sized)
            check(all(abs(a - b) <= 1 for a, b in zip(now[2:], want)),
                  f"{label}: the player's size, {want} at this scale, became {now[2:]}")
        else:
            want, picture, least = fresh[text]
            if check(all(abs(a - b) <= 2 for a, b in zip(now[2:], want)),
                     f"{label}: the window is {now[2:]}, where a game started at text size "
                     f"{text} is {want}") and now[2:] == want:
                pixels = differing(shot, picture)
                check(pixels == 0, f"{label}: {pixels} pixels differ from a game started at text "
                                   f"size {text}")
            check(smallest(window) == least, f"{label}: the window asks to be no smaller than "
                                             f"{smallest(window)}, where a game started so asks {least}")
        # Its corner stays where it was, moved only as far as it must to stay inside.
        left, top, area_width, area_height = area
        expected = (max(left, min(place[0], left + area_width - frame[2])),
                    max(top, min(place[1], top + area_height - frame[3])))
        check(abs(frame[0] - expected[0]) <= 2 and abs(frame[1] - expected[1]) <= 2,
              f"{label}: the window's corner is at {frame[:2]}, not {expected} where it was left")
        place = frame
    game.stop()


manager_command, manager_environment = MANAGERS[manager]
os.makedirs(shots, exist_ok=True)
width, height = screen_size()
processes = []
try:
    manager_log = open(os.path.join(shots, f"{manager}.log"), "w")
    processes.append(subprocess.Popen(manager_command, env={**os.environ, **manager_environment},
                                      stdout=manager_log, stderr=subprocess.STDOUT))
    if not wait_for(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 60):
        fail_now(f"{manager} did not come up (its messages in {manager_log.name})")
    processes.append(subprocess.Popen(["/usr/bin/python3", os.path.join(here, "panel.py"), str(PANEL)]))
    area = wait_for(lambda: work_area() == (0, 0, width, height - PANEL) and work_area(), 30)
    if not area:
        fail_now(f"the panel did not shrink the work area: {work_area()} on {width}x{height}")
    if manager in USES_GSD:
        if not os.access(GSD, os.X_OK):
            fail_now(f"no {GSD}: scripts/setup test installs gnome-settings-daemon")
        processes.append(subprocess.Popen([GSD], stdout=subprocess.DEVNULL,
                                          stderr=open(os.path.join(shots, "gsd.log"), "w")))
    # The pointer rests on the panel, where it lights no cell up.
    run("xdotool", "mousemove", str(width - 1), str(height - 1))
    log(f"runs, with a {PANEL}-pixel panel: the work area is {area}")
    fresh = references()
    # WINDOW_STATES_ONLY=NAME runs only the sequences whose name holds NAME, while working on one.
    only = os.environ.get("WINDOW_STATES_ONLY", "")
    for name, sequence in SEQUENCES:
        if only in name:
            play(name, sequence, fresh)
finally:
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()

if failures:
    fail_now(f"{len(failures)} checks failed:\n  " + "\n  ".join(failures))
log("passed")
