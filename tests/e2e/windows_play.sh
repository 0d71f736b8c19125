#!/usr/bin/env bash
# Plays one game on the Windows build under Wine, in an X server (run it under xvfb-run), through
# tests/e2e/play.sh: once started with its standard output redirected to a file, once started from a
# Windows console (cmd /c). Both times the lines must match Linux's, with Windows line breaks. Then
# once more with standard output a pipe whose reader goes away after the first line (there the next
# write fails, with no signal): the game must play on and show what the first game showed.
# WINDOWS_PLAY_CLOSED_CONSOLE=0 leaves that game out; WINDOWS_PLAY_ONCE=1 plays the first alone.
#
#   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" tests/e2e/windows_play.sh PROGRAM.exe [SCREENSHOT.png]
#
# RAYA_WINEPREFIX, RAYA_WINDOWS_KIT and RAYA_WINE_PATH are cmake/wine-run's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
program=$(realpath "$1")
screenshot=${2:-}

# One server for all the games, ended here. The first program in a prefix makes it; every game's
# Wine processes end before the next starts.
use_wine wine
frames=$(mktemp -d)
trap 'stop_wine; rm -rf "$frames"' EXIT

# With Arial mapped to its metric twin (cmake/wine-run), the window takes the Linux size. Windows
# gives a window two icon sizes, small and large.
export PLAY_LINE_END=crlf PLAY_ICON_SIZES="16 32" PLAY_SIZE=${PLAY_SIZE:-552x669}
export PLAY_START_TIMEOUT=60
# Mapped again, a Wine window is redrawn from Wine's own copy without the program painting: a
# comparison with that could not fail. The marks' places are still checked on every grab.
export PLAY_FRAME_CHECK=0
"$runner" cmd /c exit 0

echo "windows-play: started by Wine, standard output redirected"
PLAY_LAUNCHER=$runner PLAY_FRAMES=$frames/redirected "$here/play.sh" "$program" "$screenshot"
[ "${WINDOWS_PLAY_ONCE:-0}" = 1 ] && exit 0
stop_wine

echo "windows-play: started from a Windows console"
PLAY_LAUNCHER="$runner cmd /c" "$here/play.sh" "Z:${program//\//\\}"
[ "${WINDOWS_PLAY_CLOSED_CONSOLE:-1}" = 0 ] && exit 0
stop_wine

echo "windows-play: started by Wine, standard output a pipe closed after the first line"
PLAY_LAUNCHER=$runner PLAY_CONSOLE=closed PLAY_SAME_AS=$frames/redirected PLAY_FRAMES=$frames/closed \
    "$here/play.sh" "$program"
