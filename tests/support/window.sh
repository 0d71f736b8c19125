# Sourced by the scripts that drive the program in an X server.
#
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
