#!/usr/bin/env bash
# Runs atspi.py in a private X server and D-Bus session, so the accessibility bus is our own.
#   tests/e2e/atspi.sh BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export NO_AT_BRIDGE=0
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- /usr/bin/python3 "$here/atspi.py" "$1"
