#!/usr/bin/env bash
# The player's text size counts once on GNOME under X11, where GNOME's settings daemon
# (gsd-xsettings, from gnome-settings-daemon) writes the display's DPI as 96 x text-scaling-factor
# x scaling-factor (Xft.dpi in the X resources, Xft/DPI in XSETTINGS), Qt scales every window by
# that DPI / 96, and the desktop portal tells the game the same text-scaling-factor. Run with the
# real daemon and the real portal, in a private X server and D-Bus session, with a home and XDG
# folders of their own, set before the bus starts so that the services it starts use them too.
#
#   tests/e2e/text_once.sh BINARY [SHOTS]
#
# For each row of SETTINGS, a game started with it: the title's line must be FACTOR times its
# height at the default settings (within 10 %); and last, with the daemon gone, a DPI that
# carries no text size (a font DPI of 144 written with xrdb, as KDE does) must still scale the
# page 1.5 times. (The daemon takes the window scaling factor from mutter, which is not run here.) Then in one game, the same settings changed while
# it runs: after each, every pixel must be what a full repaint draws (the window unmapped and
# mapped again), and the window's size and the title's line as in the game started with that
# setting, within 2 pixels, and then its whole picture (the cells too) the same. The grabs go to SHOTS (a folder) when it is given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who='e2e text once'

if [ "${1:-}" != --inside ]; then
    binary=$(realpath "$1") shots=${2:+$(realpath -m "$2")}
    private_home
    # Room for the window at twice the text size, its page unscaled.
    run_inside 2560x1600 -- "$binary" "$shots"
fi
binary=$2 shots=$3
start_work
[ -n "$shots" ] || shots=$work/shots
mkdir -p "$shots"
daemon=
stop_others() { [ -z "$daemon" ] || kill "$daemon" 2>/dev/null; }

# text-scaling-factor, what the title's line must measure against the default's, and a name.
SETTINGS='1 1 default
1.25 1.25 text-1.25
1.5 1.5 text-1.5
2 2 text-2'

gsd=/usr/libexec/gsd-xsettings
[ -x "$gsd" ] || fail "no $gsd: scripts/setup test installs gnome-settings-daemon"
"$gsd" >"$work/gsd.log" 2>&1 &
daemon=$!
portal ReadAll "['org.freedesktop.appearance']" >/dev/null || fail "no desktop portal on the bus"

xft_dpi() { xrdb -query | awk '$1 == "Xft.dpi:" { print $2 }'; }
# Sets the text size, and waits until the daemon has written the DPI it makes and the portal
# says it.
set_text() {
    local text=$1 want
    gsettings set org.gnome.desktop.interface text-scaling-factor "$text"
    want=$(awk -v t="$text" 'BEGIN { printf "%d", 96 * t + 0.5 }')
    for _ in $(seq 100); do
        [ "$(xft_dpi)" = "$want" ] && portal Read org.gnome.desktop.interface text-scaling-factor |
            grep -q "<$text" && return 0
        sleep 0.1
    done
    fail "gsd-xsettings did not write Xft.dpi $want for text $text (Xft.dpi $(xft_dpi); its log: $(cat "$work/gsd.log"))"
}
ratio_of() { awk -v l="$1" -v b="$2" 'BEGIN { printf "%.2f", l / b }'; }
# Whether LINE is RATIO times BASE, within 10 %.
scaled_by() { awk -v l="$1" -v b="$2" -v r="$3" 'BEGIN { exit !(l >= b * r * 0.9 && l <= b * r * 1.1) }'; }

window=
start_game() {
    "$binary" >/dev/null 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window "^$title\$" 20) || fail "no window titled \"$title\" appeared"
    sleep 1
}
stop_game() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}
size_of() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
# Grabs the window as NAME.png, and prints its size and the title line's height.
measure() {
    import -window "$window" "$shots/$1.png"
    echo "$(size_of) $("$here/title_height.sh" "$shots/$1.png")"
}
# The window shows what a full repaint of it shows.
check_frame() {
    local name=$1 differing
    import -window "$window" "$shots/$name-shown.png"
    xdotool windowunmap --sync "$window"
    xdotool windowmap --sync "$window"
    sleep 0.5
    import -window "$window" "$shots/$name-repainted.png"
    differing=$(compare -metric AE "$shots/$name-shown.png" "$shots/$name-repainted.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "after $name, $differing pixels differ from a full repaint"
}
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b <= 2 && b - a <= 2) }'; }

declare -A fresh
base=
while read -r text ratio name; do
    set_text "$text"
    start_game
    read -r size line <<<"$(measure "start-$name")"
    stop_game
    fresh[$name]="$size $line"
    [ -n "$base" ] || base=$line
    scaled_by "$line" "$base" "$ratio" ||
        fail "started with text $text (Xft.dpi $(xft_dpi)), the title's line is $line px, $(ratio_of "$line" "$base") times the default's $base, not $ratio"
    echo "e2e text once: started with text $text (Xft.dpi $(xft_dpi)): window $size, the title's line $line px, $(ratio_of "$line" "$base")x"
done <<<"$SETTINGS"

# The same settings changed while one game runs, and back to the default at the end.
set_text 1
start_game
while read -r text ratio name; do
    set_text "$text"
    read -r want_size want_line <<<"${fresh[$name]}"
    for _ in $(seq 50); do
        read -r size line <<<"$(measure "live-$name")"
        near "${size%x*}" "${want_size%x*}" && near "${size#*x}" "${want_size#*x}" &&
            near "$line" "$want_line" && break
        sleep 0.2
    done
    near "${size%x*}" "${want_size%x*}" && near "${size#*x}" "${want_size#*x}" ||
        fail "changed to text $text while it runs, the window is $size, where a game started so is $want_size"
    near "$line" "$want_line" ||
        fail "changed to text $text while it runs, the title's line is $line px, where a game started so has $want_line"
    # The cells and everything else: the same picture as the game started so (no move made in
    # either).
    differing=$(compare -metric AE "$shots/live-$name.png" "$shots/start-$name.png" null: 2>&1) || true
    [ "$differing" = 0 ] ||
        fail "changed to text $text while it runs, $differing pixels differ from the game started so"
    check_frame "live-$name"
    echo "e2e text once: changed to text $text while it runs: window $size, the title's line $line px, the picture of a game started so, every pixel as a full repaint draws"
done <<<"$(tail -n +2 <<<"$SETTINGS"; head -n 1 <<<"$SETTINGS")"
[ ! -s "$work/stderr" ] || fail "the game warned: $(cat "$work/stderr")"
stop_game

# A font DPI with no text size in it, as KDE writes it, with no daemon over the X resources.
kill "$daemon"
wait "$daemon" 2>/dev/null || true
daemon=
echo "Xft.dpi: 144" | xrdb -merge
start_game
read -r size line <<<"$(measure "font-dpi-144")"
scaled_by "$line" "$base" 1.5 ||
    fail "with Xft.dpi 144 and no text size, the title's line is $line px, $(ratio_of "$line" "$base") times the default's, not 1.5"
echo "e2e text once: Xft.dpi 144 with no text size: window $size, the title's line $line px, $(ratio_of "$line" "$base")x"
echo "e2e text once: passed"
