#!/usr/bin/env bash
# The window's states under each window manager (window_states.py), each in a private X server and
# D-Bus session, with a home, settings and runtime folder of its own: openbox, mutter with GNOME's
# settings daemon, and KWin on X11, on a 1920x1200 screen with room for the window at 1.5 times
# the text size. The grabs after each step go to SHOTS (a folder; kept for a look), one folder per
# window manager.
#   tests/e2e/window_states.sh BINARY SHOTS [MANAGER...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
binary=$(realpath "$1") shots=$(realpath -m "$2")
shift 2
managers=("$@")
((${#managers[@]})) || managers=(openbox mutter kwin)
private_home
status=0
for manager in "${managers[@]}"; do
    rm -rf "${shots:?}/$manager"
    mkdir -p "$shots/$manager"
    xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" dbus-run-session -- \
        /usr/bin/python3 "$here/window_states.py" "$binary" "$manager" "$shots/$manager" || status=1
done
exit $status
