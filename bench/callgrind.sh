#!/usr/bin/env bash
# Counts, with callgrind, what noise does not move: instructions per move (with and without a
# render of the whole window) and per resize of the window, instructions from process start to
# the first painted frame, and per move and per resize the QObjects and QWidgets made and the
# accessibility events sent (counted by count_moves as they reach QAccessible::updateAccessibility),
# for the game and the Qt floor side by side. Offscreen Qt.
#
#   bench/callgrind.sh [BUILD_DIR]     (default build/release, which must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
moves=27 # three drawn games' worth; the first move of a run is a warm-up and not counted

# Instructions of one run of count_moves, and its own line of counts.
count_moves() {
    local program=$1 render=${2:-}
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/moves.$program$render" \
        "$bin/bench/count_moves" "$program" "$moves" $render 2>/dev/null >"$work/moves.$program$render.line"
}

# Instructions from exec to the end of the first flush of a window's backing store to the screen.
count_start() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/start.$name" \
        --dump-after='QBackingStore::flush*' "$@" >/dev/null 2>&1 &
    pids+=($!)
    local pid=$!
    for _ in $(seq 600); do
        [ -s "$work/start.$name.1" ] && grep -q '^totals:' "$work/start.$name.1" && break
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep '^totals:' "$work/start.$name.1" | awk '{print $2}'
}

for program in game floor; do
    count_moves "$program"
    count_moves "$program" render
    count_moves "$program" resize
    count_moves "$program" resize-drag
done
# The floor has no text size of the player's: its resize steps are the same at any.
count_moves game resize2
start_game=$(count_start game "$bin/tres-en-raya")
start_floor=$(count_start floor "$bin/bench/qt_floor")

/usr/bin/python3 - "$work" "$moves" "$start_game" "$start_floor" <<'PY'
import sys
work, moves, start_game, start_floor = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
counted = moves - 1

def total(name):
    for line in open(f"{work}/moves.{name}"):
        if line.startswith("totals:"):
            return int(line.split()[1])

def line(name):
    return dict(zip(*[iter(open(f"{work}/moves.{name}.line").read().split()[2:])] * 2))

print(f"{'figure':42} {'game':>12} {'floor':>12} {'ratio':>7}")
for label, name in [("instructions per move, no render", ""), ("instructions per move, with render", "render"),
                    ("instructions per resize step, with paint", "resize")]:
    game, floor = total("game" + name) / counted, total("floor" + name) / counted
    print(f"{label:42} {game:12,.0f} {floor:12,.0f} {game / floor:7.2f}")
game, floor = total("gameresize2") / counted, total("floorresize") / counted
print(f"{'  the same at text size 2':42} {game:12,.0f} {floor:12,.0f} {game / floor:7.2f}")
game, floor = total("gameresize-drag") / counted, total("floorresize-drag") / counted
print(f"{'  a pixel larger each step (a drag)':42} {game:12,.0f} {floor:12,.0f} {game / floor:7.2f}")
print(f"{'instructions, start to first paint':42} {start_game:12,} {start_floor:12,} {start_game / start_floor:7.2f}")
for kind in ("move", "resize step"):
    name = "" if kind == "move" else "resize"
    for key, label in [("objects/move", f"QObjects made per {kind}"), ("widgets/move", f"QWidgets made per {kind}")]:
        print(f"{label:42} {line('game' + name)[key]:>12} {line('floor' + name)[key]:>12}")
    print(f"{'accessibility events per ' + kind:42} {line('game' + name)['a11y/move']:>12} "
          f"{line('floor' + name)['a11y/move']:>12}")
print(f"({counted} moves counted after one warm-up move; all threads; offscreen platform)")
PY
