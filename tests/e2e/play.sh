#!/usr/bin/env bash
# Plays one game on the real program in an X server (run it under xvfb-run): finds the window by
# its title, presses cells with xdotool where the layout puts them, and compares what the program
# writes, line by line. X wins; a press after the win must write nothing.
#
#   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" tests/e2e/play.sh BINARY [SCREENSHOT.png]
#
# With SCREENSHOT, the won game is saved there. The presses land where the layout puts the cells:
# scaled by QT_SCALE_FACTOR (or PLAY_DPR, the device pixels of a logical one), and by the page's
# scale in a window of another size than 552x669 logical pixels.
#
# Every frame must show the state: right after each press on a cell (the pointer still on it) and
# after the side menu opens, the window's pixels must equal those after a full repaint, forced by
# unmapping and mapping the window again; and right after each press the cell's mark must sit in
# the middle of the cell. The grabs taken right after each action are kept in PLAY_FRAMES (a
# folder; none kept when unset). PLAY_FRAME_CHECK=0 skips the comparison with a full repaint (not
# the grabs nor the marks' places) where mapping the window again repaints nothing of its own.
#
# PLAY_CONSOLE=closed makes standard output a pipe whose reader takes the first line and goes away:
# the game must play on to the same end, every grab must equal the one of a normal game kept in
# PLAY_SAME_AS (a folder of PLAY_FRAMES), and the program must still be running at the end.
#
# For the Windows build (tests/e2e/windows_play.sh): PLAY_LAUNCHER is a command that starts BINARY
# (split at spaces), PLAY_LINE_END=crlf expects Windows line breaks, PLAY_ICON_SIZES lists the icon
# sizes the window must carry, PLAY_SIZE (WIDTHxHEIGHT) the window's size, PLAY_START_TIMEOUT the
# seconds the window may take to appear.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$(dirname "$0")/../support/e2e.sh"

binary=$1
screenshot=${2:-}
start_work
out=$work/stdout

fail() {
    echo "e2e: $*" >&2
    echo "--- the program wrote:" >&2
    cat -A "$out" >&2 || true
    exit 1
}

# The program takes no arguments: these must change nothing (Qt would obey -platform).
read -r -a launcher <<<"${PLAY_LAUNCHER:-}"
closed_console=0
if [ "${PLAY_CONSOLE:-}" = closed ]; then
    closed_console=1
    "${launcher[@]}" "$binary" -platform offscreen --new-game 2>"$work/stderr" \
        > >(head -n 1 >"$out") &
else
    "${launcher[@]}" "$binary" -platform offscreen --new-game 2>"$work/stderr" >"$out" &
fi
pid=$!

window=$(wait_for_window '^Delivery app title$' "${PLAY_START_TIMEOUT:-20}") ||
    fail "no window titled \"Delivery app title\" appeared"
[ "$(xdotool getwindowname "$window")" = "Delivery app title" ] || fail "wrong window title"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window carries the game's icon for the desktop to show, in the sizes it ships. It is set
# once the first frame is painted, so give it a moment.
has_icons() {
    local size
    icon_sizes=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    for size in ${PLAY_ICON_SIZES:-16 32 48 64 128}; do
        case "$icon_sizes" in *"($size x $size)"*) ;; *) return 1 ;; esac
    done
}
# Up to 30 s: Wine on two busy cores has taken over 10.
for _ in $(seq 300); do has_icons && break; sleep 0.1; done
has_icons || fail "the window lacks an icon size of ${PLAY_ICON_SIZES:-16 32 48 64 128} ($icon_sizes)"
echo "e2e: window $window, ${WIDTH}x${HEIGHT} at $X,$Y"
[ -z "${PLAY_SIZE:-}" ] || [ "${WIDTH}x${HEIGHT}" = "$PLAY_SIZE" ] ||
    fail "the window is ${WIDTH}x${HEIGHT}, not $PLAY_SIZE"

# Fails unless the program runs (with the console closed, where the launcher cannot end first).
still_running() {
    kill -0 "$pid" 2>/dev/null && return 0
    local status=0
    wait "$pid" || status=$?
    pid=
    fail "the program had ended (status $status) $1"
}

frames=${PLAY_FRAMES:-$work/frames}
mkdir -p "$frames"
# Grabs the window as it is now, as NAME.png in the frames folder, then forces a full repaint and
# fails when any pixel differs.
check_frame() {
    local name=$1 differing
    # Long enough for the paints that the action asked for; the pointer stays where it was.
    sleep 0.3
    ((!closed_console)) || still_running "before the grab after $name"
    import -window "$window" "$frames/$name.png"
    if [ -n "${PLAY_SAME_AS:-}" ]; then
        differing=$(compare -metric AE "$frames/$name.png" "$PLAY_SAME_AS/$name.png" null: 2>&1) || true
        [ "$differing" = 0 ] ||
            fail "after $name, $differing pixels differ from the same moment in $PLAY_SAME_AS"
    fi
    [ "${PLAY_FRAME_CHECK:-1}" = 1 ] || return 0
    xdotool windowunmap --sync "$window"
    xdotool windowmap --sync "$window"
    sleep 0.5
    import -window "$window" "$work/repainted.png"
    differing=$(compare -metric AE "$frames/$name.png" "$work/repainted.png" null: 2>&1) || true
    [ "$differing" = 0 ] ||
        fail "after $name, $differing pixels differ from a full repaint (kept: $frames/$name.png)"
}

# The board: three rows of 100 x 100 cells, 240 below the top, centred across the window, in
# logical pixels at the natural size, the page scaled by the largest factor that fits it into the
# window; the X server counts device pixels. Also the menu icon's middle (10, 80, 68 wide) and
# the room a mark may miss the middle of its cell by (2 logical pixels, squared and doubled).
dpr=${PLAY_DPR:-${QT_SCALE_FACTOR:-1}}
eval "$(awk -v w="$WIDTH" -v h="$HEIGHT" -v d="$dpr" 'function r(x) { return int(x + 0.5) }
    BEGIN {
        p = w / (552 * d); if (h / (669 * d) < p) p = h / (669 * d)
        s = r(100 * p)
        printf "side=%d board_top=%d board_left=%d icon_x=%d icon_y=%d off_middle=%d\n",
            s * d, r(240 * p) * d, int((w / d - 3 * s) / 2) * d, r(44 * p) * d, r(114 * p) * d,
            r(16 * d * d)
    }')"
cell_left() { echo $((board_left + side * (($1 - 1) % 3))); }
cell_top() { echo $((board_top + side * (($1 - 1) / 3))); }
press() {
    xdotool mousemove --window "$window" $(($(cell_left "$1") + side / 2)) \
        $(($(cell_top "$1") + side / 2)) click 1
}

# The mark in a cell of the grab NAME must be centred in it, within 2 logical pixels each way: its
# bounding box, found by the marks' colour, against the cell's middle.
check_centred() {
    local name=$1 cell=$2 box width height left top
    box=$(convert "$frames/$name.png" -crop "${side}x${side}+$(cell_left "$cell")+$(cell_top "$cell")" \
        +repage -fuzz 25% -fill white -opaque '#F2C14E' -fuzz 0 -fill black +opaque white \
        -format '%@' info: 2>/dev/null)
    IFS='x+' read -r width height left top <<<"$box"
    ((width > 0 && width < side)) || fail "after $name, no mark in cell $cell"
    # Twice the offset from the middle, to stay in whole numbers.
    local dx=$((2 * left + width - side)) dy=$((2 * top + height - side))
    ((dx * dx <= off_middle && dy * dy <= off_middle)) ||
        fail "after $name, the mark in cell $cell is $((dx / 2)), $((dy / 2)) px off the middle"
}

wait_for_lines() {
    local want=$1
    # With the console closed, only the first line reaches it.
    ((closed_console)) && want=1
    # Up to 15 s: Wine on two busy cores has taken over 5 for a press.
    for _ in $(seq 300); do
        [ "$(wc -l <"$out")" -ge "$want" ] && return 0
        sleep 0.05
    done
    fail "expected $want lines"
}

# X takes 1, O takes 4, X presses its own 1 (written, nothing changes), X 2, O 5, X 3 wins.
moves=(1 4 1 2 5 3)
for i in "${!moves[@]}"; do
    press "${moves[$i]}"
    wait_for_lines $((2 * (i + 1)))
    check_frame "move$((i + 1))-cell${moves[$i]}"
    check_centred "move$((i + 1))-cell${moves[$i]}" "${moves[$i]}"
done

if ((closed_console)); then
    # The pipe's reader took the first line and went away.
    [ "$(tr -d '\r' <"$out")" = 'turno es igual a player2' ] ||
        fail "the first line is not the first move's"
else
    expected=$(cat "$(dirname "$0")/won_game.lines") # the won game's lines, press by press
    # Linux breaks lines with LF alone, Windows with CR LF: there, every line ends so and no
    # other CR appears.
    line_end='\n' line_end_bytes=1 carriage_returns=0
    if [ "${PLAY_LINE_END:-lf}" = crlf ]; then
        line_end='\r\n' line_end_bytes=2 carriage_returns=$(wc -l <"$out")
    fi
    [ "$(tr -cd '\r' <"$out" | wc -c)" -eq "$carriage_returns" ] &&
        [ "$(grep -c $'\r$' "$out")" -eq "$carriage_returns" ] ||
        fail "the line breaks are not ${PLAY_LINE_END:-lf}"
    [ "$(tr -d '\r' <"$out")" = "$expected" ] || fail "the console lines differ from the expected ones"
    [ "$(tail -c "$line_end_bytes" "$out" | od -An -c | tr -d ' ')" = "$line_end" ] ||
        fail "the last line has no line break"
fi

# After the win, presses on free and taken cells write nothing.
press 7
press 1
sleep 1
((closed_console)) || [ "$(wc -l <"$out")" -eq 12 ] || fail "a press after the win wrote something"

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
    echo "e2e: saved $screenshot"
fi

# The menu icon (52 logical pixels and a margin of 8, at 10, 80) opens the side menu; its slide
# takes 180 ms.
xdotool mousemove --window "$window" "$icon_x" "$icon_y" click 1
sleep 0.3
check_frame menu-open
if ((closed_console)); then
    still_running "at the end"
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "Delivery app title" ] ||
        fail "the window has gone"
fi
kill "$pid" 2>/dev/null || true # from a Windows console, the launcher may have ended already
wait "$pid" 2>/dev/null || true
pid=
echo "e2e: passed"
