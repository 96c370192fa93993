#!/usr/bin/env bash
# A modal dialog on the real display: it shows above its owner; while it runs the owner takes no
# press and no drag; keys go to it whichever window the pointer is over; Esc ends it with IDCANCEL
# and Enter with IDOK.
set -euo pipefail
scene=$1
. "$(dirname "$0")/../../tools/virtual-screen.sh"
. "$(dirname "$0")/program.sh"
begin_test

red=DC1E1E
blue=1E3CDC

run_scene() { # KEY EXPECTED-CODE
    "$scene" >"$work/out" &
    program=$!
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
    expect_end "$2" "$1"
}

run_scene Escape 2
run_scene Tab+Return 1
echo "2 passed, 0 failed"
