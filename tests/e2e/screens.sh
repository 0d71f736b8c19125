#!/usr/bin/env bash
# The whole program under openbox with a panel reserving the bottom of the screen (screens.py),
# each desktop in a private X server and D-Bus session: a 1366x768 laptop at 125 % with a 40-pixel
# panel, a 1920x1080 screen at 200 % (as desktops tell X11 programs: Xft.dpi) with a 48-pixel one,
# where the game at its natural size does not fit, and the same screen at 100 %, where the
# window can grow past it. The screenshots after each step go to SHOTS (a folder; kept for a
# look), one folder per desktop.
#   tests/e2e/screens.sh BINARY SHOTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1 shots=$2
export NO_AT_BRIDGE=0
status=0
while read -r name screen panel setting; do
    mkdir -p "$shots/$name"
    rm -f "$shots/$name"/*.png
    echo "screens: $screen, ${setting/-/100 %}, a $panel-pixel panel"
    xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" dbus-run-session -- \
        /usr/bin/python3 "$here/screens.py" "$binary" "$panel" "$shots/$name" "$setting" || status=1
done <<'END'
1366x768-125 1366x768 40 QT_SCALE_FACTOR=1.25
1920x1080-200 1920x1080 48 Xft.dpi=192
1920x1080-100 1920x1080 48 -
END
exit $status
