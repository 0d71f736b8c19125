# Sourced by the scripts that drive the whole program from outside (tests/e2e, and the Windows
# package check): what they share to start it in an X server, on a private bus and with a home of
# its own, to find and grab its window, and to clean up after it.
# shellcheck shell=bash disable=SC2034,SC2154 # variables set for, or by, the scripts that source it

# The game's window title.
title='Delivery app title'

# fail MESSAGE...: prints the message after the script's name ($who) and ends the script. A script
# that has more to show on a failure defines its own after sourcing this file.
fail() {
    echo "$who: $*" >&2
    exit 1
}

# start_work: a temporary folder for the script, $work, removed when the script ends, after the
# program it started ($pid, while set) is ended and the script's own stop_others, if it defines
# one, has run.
start_work() {
    work=$(mktemp -d)
    pid=
    trap end_work EXIT
}
end_work() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    if declare -F stop_others >/dev/null; then
        stop_others || true
    fi
    rm -rf "$work"
}

# private_home: a home and XDG folders of the script's own in a temporary folder, $home, removed
# when the script ends, with dconf as the settings' store; exported before the bus starts, so that
# the services it starts use them too.
private_home() {
    home=$(mktemp -d)
    trap remove_home EXIT
    mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
    export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime GSETTINGS_BACKEND=dconf
}
# The document portal, which the desktop portal starts, mounts its files in the runtime folder and
# may hold them a moment after the session has ended: a folder left behind in /tmp is no failure
# of the game's.
remove_home() {
    fusermount3 -uz "$home/runtime/doc" 2>/dev/null || fusermount -uz "$home/runtime/doc" 2>/dev/null || true
    rm -rf "$home" 2>/dev/null || { sleep 1 && rm -rf "$home"; } || echo "note: $home is left behind" >&2
}

# run_inside SCREEN [BUS_OPTION...] -- ARGUMENT...: runs this script again, as `$0 --inside
# ARGUMENT...`, in a private X server whose screen is SCREEN (WIDTHxHEIGHT) and a private D-Bus
# session (dbus-run-session, with the BUS_OPTIONs), and ends with its status.
run_inside() {
    local screen=$1 bus=() status=0
    shift
    while [ "$1" != -- ]; do
        bus+=("$1")
        shift
    done
    shift
    xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" dbus-run-session "${bus[@]}" -- \
        "$0" --inside "$@" || status=$?
    exit $status
}

# portal METHOD ARGUMENT...: calls a method of the desktop portal's settings on the session bus.
portal() {
    gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method "org.freedesktop.portal.Settings.$1" "${@:2}"
}

# wait_for_window NAME SECONDS prints the id of the first window whose name matches the regular
# expression NAME, waiting up to SECONDS for it to appear, and fails if none does. Polled rather
# than `xdotool search --sync`, which gives up with BadWindow when another window (Wine's console,
# say) goes away while it looks.
wait_for_window() {
    local name=$1 seconds=$2 window _
    for _ in $(seq $((seconds * 5))); do
        window=$(xdotool search --name "$name" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# grab NAME: the window ($window) as it is now, as NAME.png in the work folder.
grab() { import -window "$window" "$work/$1.png"; }
# colour_at NAME X Y: the colour at X, Y of the grab NAME, as RRGGBB.
colour_at() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# use_wine NAME: Windows programs run through cmake/wine-run ($runner), in the prefix
# RAYA_WINEPREFIX or else NAME in the cache, with one Wine server for all of them, which stop_wine
# ends (a server left to expire on its own could be on its way out just as the next program
# starts).
use_wine() {
    runner=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/wine-run
    export WINEPREFIX=${RAYA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tres-en-raya/$1}
    export RAYA_WINEPREFIX=$WINEPREFIX RAYA_WINESERVER_LINGER=forever
}
stop_wine() { wineserver -k 2>/dev/null || true; }
