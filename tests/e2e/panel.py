#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A desktop panel along the bottom of the screen, as desktops have: a dock window that reserves
its height (_NET_WM_STRUT_PARTIAL), so the window manager's work area (_NET_WORKAREA) leaves it
out. Stays until it is ended. With GROWN, SIGUSR1 makes it GROWN pixels high, as a panel that
grows while programs run (a second row of icons, a larger size chosen in its settings).

    tests/e2e/panel.py HEIGHT [GROWN]
"""
import select
import signal
import sys

from Xlib import X, Xutil, display

height = int(sys.argv[1])
grown = int(sys.argv[2]) if len(sys.argv) > 2 else None
screen_display = display.Display()
screen = screen_display.screen()
width, bottom = screen.width_in_pixels, screen.height_in_pixels


def atom(name):
    return screen_display.intern_atom(name)


panel = screen.root.create_window(0, bottom - height, width, height, 0, screen.root_depth,
                                  X.InputOutput, X.CopyFromParent,
                                  background_pixel=screen.black_pixel)
panel.set_wm_name("panel")
panel.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                      [atom("_NET_WM_WINDOW_TYPE_DOCK")])
# On every desktop, as a panel is.
panel.change_property(atom("_NET_WM_DESKTOP"), atom("CARDINAL"), 32, [0xFFFFFFFF])


def reserve(size):
    """Places the panel along the bottom, size pixels high, and reserves that much."""
    # Placed where it says, not where the window manager would put a new window.
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize | Xutil.PPosition | Xutil.PSize,
                              x=0, y=bottom - size, width=width, height=size)
    panel.configure(x=0, y=bottom - size, width=width, height=size)
    # left, right, top, bottom, then the start and end of each edge's stretch.
    panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32,
                          [0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, width - 1])
    panel.change_property(atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, [0, 0, 0, size])
    screen_display.sync()


reserve(height)
panel.map()
screen_display.sync()
grow = []
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
signal.signal(signal.SIGUSR1, lambda *_: grow.append(True))
while True:
    select.select([screen_display], [], [], 0.2)
    if grow and grown:
        grow.clear()
        reserve(grown)
    while screen_display.pending_events():
        screen_display.next_event()
