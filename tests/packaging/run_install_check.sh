#!/usr/bin/env bash
# The run command as a new user meets it on a machine with no display: scripts/run builds the game
# (the release preset, the game's target alone), says in one line that there is no display and
# exits 1. Whatever it built must then install (cmake --install) and package (cpack -G DEB) with
# nothing else built. Run from scripts/test, as it builds build/release of this tree.
#   tests/packaging/run_install_check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "run-install: $*" >&2
    exit 1
}

# As in a fresh clone, where nothing but what the game's target brings has been built: the
# compressed manual page and changelog are made again, or not at all.
rm -f "$build/tres-en-raya.6.gz" "$build/changelog.gz"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM scripts/run >"$work/run.log" 2>&1 || status=$?
((status == 1)) || { cat "$work/run.log" >&2; fail "scripts/run exited with $status, not 1"; }
message=$(tail -n 1 "$work/run.log")
[[ "$message" == "run: no display to open the game's window on (DISPLAY is not set);"* ]] ||
    { cat "$work/run.log" >&2; fail "scripts/run did not end with its message on the display"; }
[ -x "$build/tres-en-raya" ] || fail "scripts/run built no $build/tres-en-raya"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed after scripts/run"; }
for file in bin/tres-en-raya share/man/man6/tres-en-raya.6.gz \
    share/doc/tres-en-raya/changelog.gz; do
    [ -f "$work/prefix/$file" ] || fail "cmake --install put no $file"
done

(cd "$build" && cpack -G DEB -B "$work/packages") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed after scripts/run"; }
deb=$(echo "$work"/packages/tres-en-raya_*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
echo "run-install: scripts/run built the game and exited 1 for want of a display;" \
    "cmake --install and cpack -G DEB ($(basename "$deb")) worked on what it built"
