#!/usr/bin/env bash
# Runs atspi.py, then places.py, each in a private X server and D-Bus session, so the
# accessibility bus is our own. places.py's screen holds the window at 200 % whole.
#   tests/e2e/atspi.sh BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export NO_AT_BRIDGE=0
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" dbus-run-session -- /usr/bin/python3 "$here/atspi.py" "$1"
exec xvfb-run -a -s "-screen 0 2048x1536x24 -noreset" dbus-run-session -- /usr/bin/python3 "$here/places.py" "$1"
