#!/usr/bin/env bash
# The whole program on a real Wayland compositor: Weston with its X11 backend, inside an X server
# (run it under xvfb-run), so that xdotool's pointer and keys reach the game through Weston.
#
#   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" tests/e2e/wayland.sh BINARY [SHOTS_FOLDER]
#
# The game starts with WAYLAND_DISPLAY set, QT_QPA_PLATFORM and XDG_SESSION_TYPE unset and the X
# server still on DISPLAY, as on a desktop with XWayland: it must load Qt's wayland plugin, give
# Weston its title and app id, take the keyboard focus when it appears, play a won game by clicks
# with the console lines of X11, open the side menu, start a new game from it, and play by keys
# (arrows, Space, Ctrl+N). The screenshots (weston-screenshooter) after the win and of the open
# menu (and at the start, of the new game and after the keys) are kept in SHOTS_FOLDER, when given.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$(dirname "$0")/../support/e2e.sh"
# Every wait below ends as soon as what it waits for is there; each leaves ample room (15 to 30 s)
# for a busy machine or a sanitizer build.

binary=$(realpath "$1")
shots=${2:-}
[ -z "$shots" ] || mkdir -p "$shots"
start_work
out=$work/stdout
weston_pid=
stop_others() { [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null; }

fail() {
    echo "wayland: $*" >&2
    echo "--- the program wrote:" >&2
    cat -A "$out" >&2 || true
    echo "--- Weston's log ends:" >&2
    tail -n 20 "$work/weston.log" >&2 || true
    exit 1
}

# Weston's runtime folder is private to its user, as the protocol asks. No panel, no animations,
# one plain colour behind the windows.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=raya-$$
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
# --debug lets weston-screenshooter take pictures and weston-debug read the scene graph.
weston --backend=x11-backend.so --socket="$socket" --use-pixman --debug \
    --config="$work/weston.ini" --width=1000 --height=740 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "Weston did not open its socket"
export WAYLAND_DISPLAY=$socket

# The desktop portal, which the game asks for its settings, starts on demand on the session bus,
# and its GTK backend needs the X server (xvfb-run's, with its authority file).(xvfb-run's, with its authority file).
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-update-activation-environment DISPLAY XAUTHORITY
fi
env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE WAYLAND_DEBUG=1 "$binary" >"$out" 2>"$work/stderr" &
pid=$!

# Where Weston put the window: its scene graph names each toplevel by title and app id, and the
# window's opaque region is its content, inside the decorations Qt draws.
content=
for _ in $(seq 300); do
    content=$(weston-debug scene-graph 2>/dev/null |
        grep -A3 "top-level window 'Delivery app title' of io.github.tresenraya.tresenraya" |
        sed -n 's/.*opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' |
        head -n 1) || true
    [ -n "$content" ] && break
    sleep 0.1
done
[ -n "$content" ] ||
    fail "Weston shows no window 'Delivery app title' of io.github.tresenraya.tresenraya"
read -r left top right bottom <<<"$content"
width=$((right - left)) height=$((bottom - top))
echo "wayland: window content ${width}x$height at $left,$top in Weston's output"

grep -q 'platforms/libqwayland-' "/proc/$pid/maps" ||
    fail "the program did not load the wayland plugin"
! grep -q 'platforms/libqxcb' "/proc/$pid/maps" || fail "the program loaded the xcb plugin"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Delivery app title")' "$work/stderr" ||
    fail "the program did not set its title"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io.github.tresenraya.tresenraya")' "$work/stderr" ||
    fail "the program did not set its app id"

# Pictures of Weston's whole output, as NAME.png in the work folder (and the shots folder).
shoot() {
    local name=$1
    mkdir -p "$work/shooter"
    (cd "$work/shooter" && weston-screenshooter) || fail "weston-screenshooter failed"
    mv "$work/shooter"/*.png "$work/$name.png"
    [ -z "$shots" ] || cp "$work/$name.png" "$shots/wayland-$name.png"
}
# Whether a cell (1 to 9) looks different in two pictures. The board: three rows of 100 x 100
# cells, 240 below the content's top, centred across it.
cell_x() { echo $((left + (width - 300) / 2 + 100 * (($1 - 1) % 3))); }
cell_y() { echo $((top + 240 + 100 * (($1 - 1) / 3))); }
cell_area() { echo "100x100+$(cell_x "$1")+$(cell_y "$1")"; }
differs() {
    local area=$1 a=$2 b=$3 pixels
    pixels=$(compare -metric AE "$work/$a.png[$area]" "$work/$b.png[$area]" null: 2>&1) || true
    [[ "$pixels" =~ ^[0-9]+$ ]] || fail "cannot compare $a.png and $b.png: $pixels"
    ((pixels > 0))
}
press() { xdotool mousemove $(($(cell_x "$1") + 50)) $(($(cell_y "$1") + 50)) click 1; }
wait_for_lines() {
    for _ in $(seq 300); do
        [ "$(wc -l <"$out")" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "expected $1 lines"
}

# The pointer away from the window, the empty board as it first shows.
xdotool mousemove 5 5
sleep 0.5
shoot start
# Weston gives a new window the keyboard, before anything is pressed.
grep -q 'wl_keyboard@[0-9]*\.enter(' "$work/stderr" ||
    fail "the window did not get the keyboard focus on start"

# X takes 1, O takes 4, X presses its own 1 (written, nothing changes), X 2, O 5, X 3 wins; then
# presses after the win write nothing.
moves=(1 4 1 2 5 3)
for i in "${!moves[@]}"; do
    press "${moves[$i]}"
    wait_for_lines $((2 * (i + 1)))
done
press 7
press 1
sleep 1
expected=$(cat "$(dirname "$0")/won_game.lines") # the won game's lines, press by press
[ "$(cat "$out")" = "$expected" ] || fail "the console lines differ from X11's"
shoot won
for cell in 1 2 3 4 5; do
    differs "$(cell_area $cell)" start won || fail "no mark in cell $cell after the win"
done
for cell in 6 7 8 9; do
    ! differs "$(cell_area $cell)" start won || fail "cell $cell changed in the won game"
done
differs "${width}x$((height - 540))+$left+$((top + 540))" start won ||
    fail "no winner shows under the board"

# The menu icon (52 logical pixels and a margin of 8, at 10, 80) opens the side menu over the
# dimmed board; its slide takes 180 ms. Its entry has the focus: Space starts a new game.
xdotool mousemove $((left + 44)) $((top + 114)) click 1
sleep 0.5
shoot menu
differs "$(cell_area 9)" won menu || fail "the board is not dimmed under the open menu"
# The menu is drawn inside the window: no second surface of Weston's to place.
surfaces=$(weston-debug scene-graph 2>/dev/null | grep -c "role xdg_[a-z]*, PID $pid,") || true
[ "$surfaces" = 1 ] ||
    fail "with the menu open the program shows $surfaces windows or popups, not 1"
xdotool key space
sleep 0.5
shoot new-game
# The first cell shows the focus ring now that a key was pressed; the next press marks it.
for cell in 2 3 4 5 6 7 8 9; do
    ! differs "$(cell_area $cell)" start new-game || fail "cell $cell is not empty in the new game"
done

# Keys: focus starts on the first cell of a new game. X at 1, O at 2, X at 5; Ctrl+N; X at 2,
# where the old game had O (value 10).
xdotool key space
wait_for_lines 14
xdotool key Right space
wait_for_lines 16
xdotool key Down space
wait_for_lines 18
xdotool key ctrl+n
sleep 0.5
xdotool key Right space
wait_for_lines 20
sleep 0.5
expected=$(printf '%s\n' "$expected" \
    'turno es igual a player2' ' valor=  0 ' \
    'turno es igual a player1' ' valor=  10 ' \
    'turno es igual a player2' ' valor=  0 ' \
    'turno es igual a player2' ' valor=  0 ')
[ "$(cat "$out")" = "$expected" ] || fail "the console lines of the keyboard game differ"
shoot keys
differs "$(cell_area 2)" start keys || fail "no mark in cell 2 after Ctrl+N and Right, Space"
for cell in 1 5; do
    ! differs "$(cell_area $cell)" start keys || fail "cell $cell kept its mark after Ctrl+N"
done

# Full screen and back with the text size changed between: back at the natural size of the new
# text size (a game opens 20 pixels taller at text size 1.25 than at 1, in the same width), where
# Weston had it, and back at the first size when the text size is 1 again. The text size reaches
# the game through the desktop portal on this test's own bus, whose GTK backend needs the X server.
window_box() {
    weston-debug scene-graph 2>/dev/null |
        grep -A3 "top-level window 'Delivery app title' of io.github.tresenraya.tresenraya" |
        sed -n 's/.*opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' |
        head -n 1 || true
}
# Waits for the window's content to be WIDTH x HEIGHT at LEFT, TOP; fails with STEP otherwise.
expect_box() {
    local want="$1 $2 $(($1 + $3)) $(($2 + $4))" step=$5 now=
    for _ in $(seq 100); do
        now=$(window_box)
        [ "$now" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$step: the window's content is at ($now), not ($want)"
}
set_text() {
    gsettings set org.gnome.desktop.interface text-scaling-factor "$1"
    for _ in $(seq 100); do
        portal Read org.gnome.desktop.interface text-scaling-factor | grep -Eq "<${1}(\.0)?>" && return 0
        sleep 0.1
    done
    fail "the portal never said text size $1"
}
if command -v gsettings >/dev/null && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    read -r left top right bottom <<<"$(window_box)"
    xdotool key F11
    sleep 1
    set_text 1.25
    sleep 1
    xdotool key F11
    expect_box "$left" "$top" "$width" $((height + 20)) "full screen, text size 1.25, F11 again"
    set_text 1
    expect_box "$left" "$top" "$width" "$height" "text size 1 again"
    echo "wayland: full screen and back with the text size changed between: the natural size of now, where it was"
fi

# Nothing on standard error but the protocol's dump: no warning.
grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$work/stderr" >"$work/warnings" || true
[ ! -s "$work/warnings" ] || fail "the program warned: $(head -n 5 "$work/warnings")"
kill -0 "$pid" 2>/dev/null || fail "the program has ended"
echo "wayland: passed"
