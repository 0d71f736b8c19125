#!/usr/bin/env bash
# Plays one game on the Windows build under Wine at the display scales of today's laptops, 150 %
# and 200 % (LogPixels 144 and 192), on a 1920x1080 screen, through tests/e2e/play.sh: the window
# must lie whole on the screen, and a game must be won by clicks at the cells' middles, wherever
# the scaled page puts them. Run it in an X server of that size:
#
#   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" tests/e2e/windows_dpi.sh PROGRAM.exe [SCREENSHOTS]
#
# With SCREENSHOTS (a folder), the won game at each scale is saved there. RAYA_WINEPREFIX (the
# prefix whose display scale this sets) and RAYA_WINDOWS_KIT are cmake/wine-run's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
program=$(realpath "$1")
screenshots=${2:-}
[ -z "$screenshots" ] || mkdir -p "$screenshots"

use_wine wine-dpi
trap stop_wine EXIT
"$runner" cmd /c exit 0

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
for dpi in 144 192; do
    stop_wine
    # Where Windows keeps the display's scale, and Wine reads it at a program's start.
    "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    echo "windows-dpi: LogPixels $dpi"
    # Windows gives a window its small and large icons at the display's scale.
    PLAY_DPR=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    PLAY_ICON_SIZES="$((16 * dpi / 96)) $((32 * dpi / 96))"
    export PLAY_DPR PLAY_ICON_SIZES PLAY_LINE_END=crlf PLAY_START_TIMEOUT=60 PLAY_FRAME_CHECK=0
    log=$(mktemp)
    PLAY_LAUNCHER=$runner "$here/play.sh" "$program" ${screenshots:+"$screenshots/won-$dpi.png"} |
        tee "$log"
    # The window that play.sh played in, as the X server has it.
    read -r width height x y < <(sed -n 's/^e2e: window [0-9]*, \([0-9]*\)x\([0-9]*\) at \(-*[0-9]*\),\(-*[0-9]*\)$/\1 \2 \3 \4/p' "$log")
    rm -f "$log"
    if ((x < 0 || y < 0 || x + width > screen_width || y + height > screen_height)); then
        echo "windows-dpi: at LogPixels $dpi the window is ${width}x${height} at $x,$y, off the ${screen_width}x${screen_height} screen" >&2
        exit 1
    fi
done
echo "windows-dpi: passed"
