#!/usr/bin/env bash
# The game and the desktop portal on the bus, with a stand-in portal (standin_portal.py) that the
# bus starts on demand, as desktop sessions do: in a private X server and D-Bus session whose only
# service is that stand-in.
#
#   tests/e2e/portal.sh BINARY
#
# - Started by the game's own question, the portal is asked once (its name appearing while the
#   question is out is no reason to ask again), and its dark answer darkens the page.
# - reduced-motion 1, sent live, turns the side menu's slide off.
# - A portal that restarts without color-scheme is asked again, and its answer replaces the old
#   one: the page is light again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who='e2e portal'

if [ "${1:-}" != --inside ]; then
    binary=$(realpath "$1")
    state=$(mktemp -d)
    trap 'rm -rf "$state"' EXIT
    mkdir -p "$state/services" "$state/runtime" "$state/home"
    chmod 700 "$state/runtime"
    cat >"$state/services/org.freedesktop.portal.Desktop.service" <<SERVICE
[D-BUS Service]
Name=org.freedesktop.portal.Desktop
Exec=/usr/bin/python3 $here/standin_portal.py $state
SERVICE
    cat >"$state/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$state/runtime</listen>
  <servicedir>$state/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    export HOME=$state/home XDG_RUNTIME_DIR=$state/runtime
    run_inside 1024x768 --config-file="$state/bus.conf" -- "$binary" "$state"
fi
binary=$2 state=$3
start_work
stop_others() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method org.tresenraya.StandIn.Quit >/dev/null 2>&1 || true
}

light=F5F1E8 dark=121B24 dark_panel=1B2833

bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method "org.freedesktop.DBus.$1" "${@:2}"
}
steer() {
    gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method "org.tresenraya.StandIn.$1" "${@:2}" >/dev/null
}
portal_running() { [ "$(bus NameHasOwner org.freedesktop.portal.Desktop)" = "(true,)" ]; }
questions() { if [ -e "$state/calls" ]; then wc -l <"$state/calls"; else echo 0; fi; }

expect_page() {
    local what=$1 want=$2 got=
    for _ in $(seq 50); do
        grab now
        got=$(colour_at now $((WIDTH - 40)) 150)
        [ "$got" = "$want" ] && break
        sleep 0.2
    done
    [ "$got" = "$want" ] || fail "$what: the page is #$got, not #$want"
    echo "e2e portal: $what: page #$got"
}

echo "{'org.freedesktop.appearance': {'color-scheme': <uint32 1>}}" >"$state/settings"
! portal_running || fail "a portal runs before the game asks"
"$binary" >/dev/null 2>"$work/stderr" &
pid=$!
window=$(wait_for_window "^$title\$" 20) || fail "no window titled \"$title\" appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"

expect_page "the portal started by the game's question" $dark
portal_running || fail "the game's question did not start the portal"
sleep 2 # time for a second question, were one sent
[ "$(questions)" = 1 ] || fail "the game asked $(questions) times: $(cat "$state/calls")"

# Motion reduced, live: the side menu is fully open in the first grab after the press and gone
# in the first after Esc.
steer Change org.freedesktop.appearance reduced-motion '<uint32 1>'
sleep 0.5 # the game hears of it right after the change
panel_inside=$((WIDTH - 56 < 304 ? WIDTH - 56 - 10 : 294)) low=$((HEIGHT - 10))
xdotool mousemove --window "$window" 44 114 click 1
grab menu
[ "$(colour_at menu $panel_inside $low)" = $dark_panel ] ||
    fail "with reduced motion the side menu was not open at once (#$(colour_at menu $panel_inside $low))"
xdotool key Escape
grab closed
[ "$(colour_at closed $panel_inside $low)" = $dark ] ||
    fail "with reduced motion the side menu did not go at once (#$(colour_at closed $panel_inside $low))"
echo "e2e portal: reduced-motion 1: the side menu came and went at once"

# The portal restarts, its settings without color-scheme; another program's start brings it
# back, and the game asks the new one.
echo "{'org.freedesktop.appearance': {'contrast': <uint32 0>}}" >"$state/settings"
steer Quit
for _ in $(seq 50); do portal_running || break; sleep 0.1; done
! portal_running || fail "the stand-in portal did not end"
bus StartServiceByName org.freedesktop.portal.Desktop 0 >/dev/null
expect_page "a restarted portal without color-scheme" $light
sleep 2
[ "$(questions)" = 2 ] || fail "after the restart the game asked $(($(questions) - 1)) times"

! grep -i "appearance" "$work/stderr" || fail "the game warned about the settings"
echo "e2e portal: passed"
