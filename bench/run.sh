#!/usr/bin/env bash
# Runs every benchmark and prints one table: the in-process timings, the counts from callgrind,
# the page stack's growth, and the whole program beside the Qt floor in Xvfb (start to first paint,
# memory, idle CPU, click to final pixels), interleaved run by run so both see the same machine.
#
#   bench/run.sh [STARTS] [CLICK_ROUNDS]     (defaults 15 and 3 rounds of 12 presses)
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-15}
rounds=${2:-3}

cmake --preset release -DRAYA_BUILD_BENCH=ON >/dev/null
cmake --build --preset release >/dev/null
bin=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== in process (Google Benchmark, 5 repetitions)"
QT_QPA_PLATFORM=offscreen "$bin/bench/bench_game" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "^(BM_|---|Benchmark)"

echo
echo "== counted with callgrind (instructions, objects and accessibility events; noise does not move them)"
bench/callgrind.sh "$bin"

echo
echo "== page stack growth"
QT_QPA_PLATFORM=offscreen "$bin/bench/stack_growth" 10000 2>/dev/null

probe() {
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$bin/bench/xprobe" "$@"
}

echo
echo "== whole program in Xvfb, $starts interleaved starts each"
for i in $(seq "$starts"); do
    probe start "Delivery app title" -- "$bin/tres-en-raya" >>"$work/game.start"
    probe start "Qt floor" -- "$bin/bench/qt_floor" >>"$work/floor.start"
done
echo "== click to final pixels, $rounds interleaved rounds of 12 presses each"
for i in $(seq "$rounds"); do
    probe clicks "Delivery app title" 12 -- "$bin/tres-en-raya" >>"$work/game.clicks"
    probe clicks "Qt floor" 12 -- "$bin/bench/qt_floor" >>"$work/floor.clicks"
done

/usr/bin/python3 - "$work" <<'PY'
import statistics, sys
work = sys.argv[1]

def columns(name):
    rows = [list(map(float, line.split())) for line in open(f"{work}/{name}") if line.strip()]
    return list(zip(*rows))

def summary(values):
    return min(values), statistics.median(values), max(values)

game, floor = columns("game.start"), columns("floor.start")
game_clicks, floor_clicks = columns("game.clicks")[0], columns("floor.clicks")[0]
print()
print(f"{'figure':34} {'game min/median/max':>26} {'floor min/median/max':>26} {'ratio of medians':>17}")
for label, ours, theirs, unit in [
    ("start to first paint", game[0], floor[0], "ms"),
    ("resident memory at first paint", game[1], floor[1], "KiB"),
    ("CPU over 5 idle seconds", game[2], floor[2], "ms"),
    ("click to final pixels", game_clicks, floor_clicks, "ms"),
]:
    a, b = summary(ours), summary(theirs)
    ratio = f"{b[1] and a[1] / b[1]:.2f}" if b[1] else "-"
    print(f"{label + ' (' + unit + ')':34} {a[0]:8.1f} {a[1]:8.1f} {a[2]:8.1f} {b[0]:8.1f} {b[1]:8.1f} {b[2]:8.1f} {ratio:>17}")
print(f"(resident memory, game median minus floor median: {(statistics.median(game[1]) - statistics.median(floor[1])) / 1024:.2f} MiB;"
      f" {len(game[0])} starts and {len(game_clicks)} presses each)")
PY
