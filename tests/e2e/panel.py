#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A desktop panel along the bottom of the screen, as desktops have: a dock window that reserves
its height (_NET_WM_STRUT_PARTIAL), so the window manager's work area (_NET_WORKAREA) leaves it
out. Stays until it is ended.

    tests/e2e/panel.py HEIGHT
"""
import signal
import sys

from Xlib import X, Xutil, display

height = int(sys.argv[1])
screen_display = display.Display()
screen = screen_display.screen()
width, bottom = screen.width_in_pixels, screen.height_in_pixels


def atom(name):
    return screen_display.intern_atom(name)


panel = screen.root.create_window(0, bottom - height, width, height, 0, screen.root_depth,
                                  X.InputOutput, X.CopyFromParent,
                                  background_pixel=screen.black_pixel)
panel.set_wm_name("panel")
# Placed where it says, not where the window manager would put a new window.
panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize | Xutil.PPosition | Xutil.PSize,
                          x=0, y=bottom - height, width=width, height=height)
panel.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                      [atom("_NET_WM_WINDOW_TYPE_DOCK")])
# left, right, top, bottom, then the start and end of each edge's stretch.
panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32,
                      [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
panel.change_property(atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, [0, 0, 0, height])
# On every desktop, as a panel is.
panel.change_property(atom("_NET_WM_DESKTOP"), atom("CARDINAL"), 32, [0xFFFFFFFF])
panel.map()
screen_display.sync()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    screen_display.next_event()
