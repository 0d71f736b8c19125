#!/usr/bin/env bash
# The window's states on the Windows build under Wine, as Windows shows them: maximised, minimised
# and restored from another process as the title bar's buttons do (show_window.exe), full screen
# with F11, and the player's text size changed in between (TextScaleFactor, as Windows' Settings
# writes it). A game started at each text size gives the size a window at its natural size must
# have; after each way back the window must have it (or keep the player's own size) and be where
# it was. Run it in an X server with room for the window at 1.5 times the text size:
#
#   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
#       tests/e2e/windows_window_states.sh PROGRAM.exe SHOW_WINDOW.exe
#
# RAYA_WINEPREFIX and RAYA_WINDOWS_KIT are cmake/wine-run's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who=windows-window-states
program=$(realpath "$1") show_window=$(realpath "$2")

use_wine wine-window-states
start_work
stop_others() { stop_wine; }
"$runner" cmd /c exit 0

text_size() {
    "$runner" reg add 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /t REG_DWORD \
        /d "$1" /f >/dev/null
}
# "STATE X Y WIDTH HEIGHT": the window's state and corner, and its client area's size.
where() { "$runner" "$show_window" where | tr -d '\r'; }
show() { "$runner" "$show_window" "$@" >/dev/null; }
# Waits until the window is in STATE and the same over two reads half a second apart; prints it.
settled() {
    local want=$1 last= now=
    for _ in $(seq 60); do
        now=$(where)
        [ "${now%% *}" = "$want" ] && [ "$now" = "$last" ] && break
        last=$now
        sleep 0.5
    done
    echo "$now"
}
start_game() {
    "$runner" "$program" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window "^$title\$" 60) || fail "no window titled \"$title\" appeared"
    sleep 2
}
stop_game() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    stop_wine
}

# A game started at each text size: the client size its window opens at.
declare -A natural
for size in 100 150; do
    text_size "$size"
    start_game
    read -r _ _ _ width height <<<"$(settled normal)"
    natural[$size]="$width $height"
    echo "$who: a game started at $size % opens at ${width}x$height"
    stop_game
done
[ "${natural[100]}" != "${natural[150]}" ] || fail "the text size made no difference to the window"

# Checks the window after a way back: normal, where it was, and at SIZE ("WIDTH HEIGHT").
check() {
    local step=$1 corner=$2 size=$3 state x y width height
    read -r state x y width height <<<"$(settled normal)"
    [ "$state" = normal ] || fail "after $step the window is $state"
    [ "$x $y" = "$corner" ] || fail "after $step the window's corner is at $x $y, not $corner where it was"
    [ "$width $height" = "$size" ] || fail "after $step the window is ${width}x$height, not ${size/ /x}"
    echo "$who: after $step: normal at $x $y, ${width}x$height"
}

text_size 100
start_game
read -r _ x y _ <<<"$(settled normal)"
corner="$x $y"

show maximise
settled maximised >/dev/null
text_size 150
show restore
check "maximised, text 150 %, restored" "$corner" "${natural[150]}"

show minimise
settled minimised >/dev/null
text_size 100
show restore
check "minimised, text 100 %, restored" "$corner" "${natural[100]}"

# F11 where the game has the keyboard: the pointer on it, with no window manager to give focus.
read -r _ x y width height <<<"$(where)"
xdotool mousemove --sync $((x + width - 10)) $((y + height - 10))
xdotool key F11
for _ in $(seq 40); do
    [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = 1920x1080 ] && break
    sleep 0.25
done
text_size 150
xdotool key F11
check "full screen, text 150 %, F11 again" "$corner" "${natural[150]}"

# Sized by the player: kept through maximised and a text size change.
show size 640 760
sleep 2
read -r _ _ _ width height <<<"$(settled normal)"
sized="$width $height"
[ "$sized" != "${natural[150]}" ] || fail "the window did not take the player's size"
show maximise
settled maximised >/dev/null
text_size 100
show restore
check "sized by the player, maximised, text 100 %, restored" "$corner" "$sized"

kill -0 "$pid" 2>/dev/null || fail "the game ended"
"$runner" reg delete 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /f >/dev/null
echo "$who: passed"
