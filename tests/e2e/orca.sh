#!/usr/bin/env bash
# Plays a keyboard game with the Orca screen reader listening, and checks what it says after each
# key (orca.py, whose STEPS table holds the expected phrases). orca.py brings up its own X server,
# D-Bus session, accessibility bus and speech-dispatcher, and ends every process it started.
#   tests/e2e/orca.sh BINARY
# ORCA_TRANSCRIPT=1 prints what Orca said at every step.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-daemon dbus-send xdotool orca speech-dispatcher pgrep /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "orca: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
exec /usr/bin/python3 "$here/orca.py" "$1"
