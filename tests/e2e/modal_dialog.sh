#!/usr/bin/env bash
# A modal dialog on the real display: it shows above its owner; while it runs the owner takes no
# press and no drag; keys go to it whichever window the pointer is over; Esc ends it with IDCANCEL
# and Enter with IDOK.
set -euo pipefail
scene=$1
. "$(dirname "$0")/../../tools/virtual-screen.sh"
pids=()
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
start_virtual_screen || fail "the virtual screen did not start"

red=DC1E1E
blue=1E3CDC
is_colour() { [ "$(screen_colour "$1" "$2")" = "$3" ]; }

run_scene() { # KEY EXPECTED-CODE
    "$scene" >"$work/out" &
    local program=$!
    pids+=("$program")
    wait_until 10 is_colour 350 250 "$red" || fail "the dialog is not drawn above its owner"
    wait_until 5 is_colour 150 150 "$blue" || fail "the owner is not drawn"
    # The owner is blocked: a drag on it moves nothing.
    xdotool mousemove 150 150 mousedown 1 mousemove 200 200 mousemove 250 250 mouseup 1
    xdotool mousemove 120 380
    wait_until 2 is_colour 120 380 "$blue" || fail "the owner moved while the dialog ran"
    is_colour 350 250 "$red" || fail "the dialog is no longer above its owner after a click on the owner"
    # Keys reach the dialog while the pointer is over the owner.
    xdotool key "$1"
    wait_until 5 not_running "$program" || fail "$1 did not end the dialog"
    set +e
    wait "$program"
    local code=$?
    set -e
    [ "$code" = "$2" ] || fail "$1 ended the dialog with $code, expected $2 ($(cat "$work/out"))"
}
not_running() { ! kill -0 "$1" 2>/dev/null; }

run_scene Escape 2
run_scene Tab+Return 1
echo "2 passed, 0 failed"
