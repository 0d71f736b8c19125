#!/usr/bin/env bash
# The player's text size on the Windows build under Wine: a prefix whose TextScaleFactor
# (HKCU\Software\Microsoft\Accessibility) is 150 before the game starts opens with its title 1.5
# times as high as at 100; `reg add` of 100 and then 200 while the game runs, from another
# process as Windows' Settings writes it, is followed with no restart, and the window, which the
# player never sized, grows with the text and comes back. Run it in an X server with room for the
# window at twice the text size:
#
#   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" tests/e2e/windows_text_size.sh PROGRAM.exe
#
# RAYA_WINEPREFIX and RAYA_WINDOWS_KIT are cmake/wine-run's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who=windows-text-size
program=$(realpath "$1")

use_wine wine-text-size
start_work
stop_others() { stop_wine; }

text_size() {
    "$runner" reg add 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /t REG_DWORD \
        /d "$1" /f >/dev/null
}
"$runner" cmd /c exit 0
text_size 150

"$runner" "$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!
window=$(wait_for_window "^$title\$" 60) || fail "no window titled \"$title\" appeared"

# Waits for the title's line to measure WANT pixels, give or take a pixel and 8 % for the font's
# own rounding, and prints what it measures; WANT empty waits for it to stay the same over two
# grabs a second apart (the first frames of a start).
measure() {
    local want=$1 got= last=
    for _ in $(seq 150); do
        grab now
        got=$("$here/title_height.sh" "$work/now.png")
        if [ -z "$want" ]; then
            [ "$got" = "$last" ] && ((got > 0)) && break
            last=$got
            sleep 1
            continue
        fi
        awk -v g="$got" -v w="$want" 'BEGIN { exit !(g >= w * 0.92 - 1 && g <= w * 1.08 + 1) }' && break
        sleep 0.2
    done
    echo "$got"
}
# A window's size as X has it.
size() { (eval "$(xdotool getwindowgeometry --shell "$window")" && echo "${WIDTH}x$HEIGHT"); }
within() { awk -v g="$1" -v w="$2" 'BEGIN { exit !(g >= w * 0.92 - 1 && g <= w * 1.08 + 1) }'; }

at_150=$(measure "")
size_150=$(size)
echo "windows-text-size: started at 150 %: the title's line $at_150 px high, the window $size_150"

text_size 100
at_100=$(measure "$(awk -v h="$at_150" 'BEGIN { printf "%d", h / 1.5 + 0.5 }')")
size_100=$(size)
echo "windows-text-size: 100 %: the title's line $at_100 px high, the window $size_100"
((at_100 >= 15 && at_100 <= 40)) || fail "at 100 % the title's line measures $at_100 px"
within "$at_150" "$(awk -v h="$at_100" 'BEGIN { printf "%d", h * 1.5 + 0.5 }')" ||
    fail "started at 150 % the title's line was $at_150 px high, at 100 % $at_100"
((${size_150#*x} > ${size_100#*x})) || fail "started at 150 % the window was $size_150, at 100 % $size_100"

text_size 200
want=$(awk -v h="$at_100" 'BEGIN { printf "%d", h * 2 + 0.5 }')
at_200=$(measure "$want")
size_200=$(size)
echo "windows-text-size: 200 %: the title's line $at_200 px high, the window $size_200"
within "$at_200" "$want" || fail "at 200 % the title's line is $at_200 px high, not about $want"
((${size_200#*x} > ${size_100#*x})) || fail "at 200 % the window stayed $size_100"

"$runner" reg delete 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /f >/dev/null
back=$(measure "$at_100")
within "$back" "$at_100" || fail "with no TextScaleFactor the title's line is $back px high, not $at_100"
for _ in $(seq 50); do
    [ "$(size)" = "$size_100" ] && break
    sleep 0.2
done
[ "$(size)" = "$size_100" ] || fail "with no TextScaleFactor the window is $(size), not $size_100"
kill -0 "$pid" 2>/dev/null || fail "the game ended"
echo "windows-text-size: passed"
