#!/usr/bin/env bash
# The game follows the desktop's appearance settings live, through the real desktop portal
# (xdg-desktop-portal with its GTK backend, which reads GNOME's settings from dconf): in a private
# X server and D-Bus session, with a home and XDG folders of its own, set before the bus starts so
# that the services it starts use them too.
#
#   tests/e2e/appearance.sh BINARY XPROBE [SCREENSHOT_FOLDER]
#
# One game, no restart: a few moves, then `gsettings set` flips the colour scheme to dark, high
# contrast on, animations off and the GTK theme to HighContrast, and each back; after each the
# window's page must take the scheme's colour and the moves made before must still show. With
# animations off the side menu is open in the very grab after the press. Then a game started on a
# dark desktop is dark in its first frame (XPROBE, bench/xprobe, reads that frame), and one started
# with no session bus is light. Last in the same game, the player's text size: with
# `text-scaling-factor` 1.5, then 2, then back, the title's text is measured in pixels, and the
# window, which the player never sized, grows with it and comes back. With SCREENSHOT_FOLDER,
# screenshot-dark.png and screenshot-contrast.png are saved there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who='e2e appearance'

if [ "${1:-}" != --inside ]; then
    binary=$(realpath "$1") xprobe=$(realpath "$2") shots=${3:+$(realpath "$3")}
    private_home
    mkdir -m 700 "$home/no-bus"
    # The portal's GTK backend ends at once without a display, so the X server comes first. The
    # screen has room for the window at twice the text size.
    run_inside 1920x1080 -- "$binary" "$xprobe" "$shots"
fi
binary=$2 xprobe=$3 shots=$4
start_work
out=$work/stdout

# The page's colour in each scheme.
light=F5F1E8 dark=121B24 contrast_dark=000000 contrast_light=FFFFFF

# Waits until the portal's answer to Read NAMESPACE KEY contains WANT (after a gsettings set, so
# that a game started next finds the setting there).
portal_says() {
    for _ in $(seq 100); do
        case "$(portal Read "$1" "$2" 2>/dev/null)" in *"$3"*) return 0 ;; esac
        sleep 0.1
    done
    fail "the portal never said $1 $2 is $3"
}

# A desktop session has its portal running already; here the first call starts it.
portal ReadAll "['org.freedesktop.appearance']" >/dev/null || fail "no desktop portal on the bus"

"$binary" >"$out" 2>"$work/stderr" &
pid=$!
window=$(wait_for_window "^$title\$" 20) || fail "no window titled \"$title\" appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"

page_colour() { colour_at "$1" $((WIDTH - 40)) 150; }
cell_left() { echo $(((WIDTH - 300) / 2 + 100 * (($1 - 1) % 3))); }
cell_top() { echo $((240 + 100 * (($1 - 1) / 3))); }
cell_image() { convert "$work/$1.png" -crop "100x100+$(cell_left "$2")+$(cell_top "$2")" +repage "$work/$1-cell$2.png"; }
press() { xdotool mousemove --window "$window" $(($(cell_left "$1") + 50)) $(($(cell_top "$1") + 50)) click 1; }

# Waits for the page to take colour, then checks that the marked cells still differ from the free
# cell 3: the moves made before are still on the board.
expect_scheme() {
    local what=$1 want=$2 got=
    for _ in $(seq 50); do
        grab now
        got=$(page_colour now)
        [ "$got" = "$want" ] && break
        sleep 0.2
    done
    [ "$got" = "$want" ] || fail "after $what the page is #$got, not #$want"
    cell_image now 3
    for cell in 1 2 4 5; do
        cell_image now "$cell"
        [ "$(compare -metric AE "$work/now-cell$cell.png" "$work/now-cell3.png" null: 2>&1)" != 0 ] ||
            fail "after $what the mark in cell $cell is gone"
    done
    echo "e2e appearance: $what: page #$got, marks kept"
}

# X takes 1 and 2, O takes 4 and 5; the pointer leaves the board.
for cell in 1 4 2 5; do press "$cell"; done
xdotool mousemove --window "$window" $((WIDTH - 40)) 150
for _ in $(seq 50); do [ "$(wc -l <"$out")" -ge 8 ] && break; sleep 0.1; done
[ "$(wc -l <"$out")" -ge 8 ] || fail "the four moves wrote $(wc -l <"$out") lines, not 8"
expect_scheme "the start" $light

gsettings set org.gnome.desktop.interface color-scheme prefer-dark
expect_scheme "color-scheme prefer-dark" $dark
[ -z "$shots" ] || cp "$work/now.png" "$shots/screenshot-dark.png"
gsettings set org.gnome.desktop.a11y.interface high-contrast true
expect_scheme "high-contrast true" $contrast_dark
[ -z "$shots" ] || cp "$work/now.png" "$shots/screenshot-contrast.png"

# Animations off: the side menu is in its place in the first grab after the press, and gone in
# the first after Esc. In high contrast the panel's open edge is a line in the text's colour.
gsettings set org.gnome.desktop.interface enable-animations false
panel_edge=$((WIDTH - 56 < 304 ? WIDTH - 56 - 1 : 303))
for _ in $(seq 50); do
    [ "$(portal Read org.gnome.desktop.interface enable-animations)" = "(<<false>>,)" ] && break
    sleep 0.1
done
sleep 0.5 # the game hears of it right after the portal
xdotool mousemove --window "$window" 44 114 click 1
grab menu
[ "$(colour_at menu $panel_edge $((HEIGHT / 2)))" = FFFFFF ] ||
    fail "with animations off the side menu was not open at once (edge #$(colour_at menu $panel_edge $((HEIGHT / 2))))"
xdotool key Escape
grab closed
[ "$(colour_at closed $panel_edge $((HEIGHT / 2)))" = $contrast_dark ] ||
    fail "with animations off the side menu did not go at once"
expect_scheme "enable-animations false, the menu opened and closed" $contrast_dark

gsettings set org.gnome.desktop.interface enable-animations true
gsettings set org.gnome.desktop.a11y.interface high-contrast false
expect_scheme "high-contrast false" $dark
gsettings set org.gnome.desktop.interface color-scheme default
expect_scheme "color-scheme default" $light
gsettings set org.gnome.desktop.interface gtk-theme HighContrast
expect_scheme "gtk-theme HighContrast" $contrast_light
gsettings reset org.gnome.desktop.interface gtk-theme
expect_scheme "gtk-theme reset" $light

# The player's text size. The title's line at the default size, and the window's size.
title_at_1=$("$here/title_height.sh" "$work/now.png")
((title_at_1 >= 15 && title_at_1 <= 40)) || fail "the title's line measures $title_at_1 px at the default text size"
size_at_1=${WIDTH}x$HEIGHT
# Waits for the title's line to measure FACTOR times its height at the default size, give or take
# a pixel and 8 % for the font's own rounding; then reads the window's size.
expect_title() {
    local factor=$1 got= want
    want=$(awk -v h="$title_at_1" -v f="$factor" 'BEGIN { printf "%d", h * f + 0.5 }')
    for _ in $(seq 50); do
        grab now
        got=$("$here/title_height.sh" "$work/now.png")
        awk -v g="$got" -v w="$want" 'BEGIN { exit !(g >= w * 0.92 - 1 && g <= w * 1.08 + 1) }' && break
        sleep 0.2
    done
    awk -v g="$got" -v w="$want" 'BEGIN { exit !(g >= w * 0.92 - 1 && g <= w * 1.08 + 1) }' ||
        fail "with text-scaling-factor $factor the title's line is $got px high, not about $want"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "e2e appearance: text-scaling-factor $factor: the title's line $got px high, the window ${WIDTH}x$HEIGHT"
}
gsettings set org.gnome.desktop.interface text-scaling-factor 1.5
expect_title 1.5
gsettings set org.gnome.desktop.interface text-scaling-factor 2
expect_title 2
((HEIGHT > ${size_at_1#*x})) || fail "at twice the text size the window stayed $size_at_1"
gsettings reset org.gnome.desktop.interface text-scaling-factor
expect_title 1
for _ in $(seq 50); do
    [ "${WIDTH}x$HEIGHT" = "$size_at_1" ] && break
    sleep 0.2
    eval "$(xdotool getwindowgeometry --shell "$window")"
done
[ "${WIDTH}x$HEIGHT" = "$size_at_1" ] || fail "back at the default text size the window is ${WIDTH}x$HEIGHT, not $size_at_1"
[ ! -s "$work/stderr" ] || fail "the game warned: $(cat "$work/stderr")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# A game started on a dark desktop is dark in its very first frame.
gsettings set org.gnome.desktop.interface color-scheme prefer-dark
portal_says org.freedesktop.appearance color-scheme "uint32 1"
first=$("$xprobe" first "$title" 500 200 -- "$binary")
[ "$first" = $dark ] || fail "on a dark desktop the first frame's page is #$first, not #$dark"
echo "e2e appearance: started on a dark desktop: first frame #$first"

# With no session bus to ask, the game starts in the default look.
first=$(env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$HOME/no-bus" \
    "$xprobe" first "$title" 500 200 -- "$binary")
[ "$first" = $light ] || fail "with no session bus the first frame's page is #$first, not #$light"
echo "e2e appearance: no session bus: first frame #$first"
echo "e2e appearance: passed"
