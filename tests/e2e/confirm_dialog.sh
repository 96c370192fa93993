#!/usr/bin/env bash
# The quit confirmation on the real display (tarnwick-confirm-dialog shows it on its own): it is
# drawn centred on its picture, a button under the pointer shows its hover face, and a click on
# the confirm image ends it with IDOK (1), a click on the cancel image with IDCANCEL (2).
set -euo pipefail
tool=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test

# Centred on the 1920 x 1080 screen, the 256 x 110 dialog's top-left is (832, 485).
left=832
top=485
picture=$(artwork_colour confirm_177.bmp 5 5)
rest=$(artwork_colour confirm_175.png 10 13)
hover=$(artwork_colour confirm_175.png 10 39)
pressed=$(artwork_colour confirm_175.png 10 65)
[ "$rest" != "$hover" ] || fail "the confirm strip's rest and hover faces look alike at the probe"

run_dialog() { # ACTION EXPECTED-CODE: runs the dialog and ACTION once it shows
    "$tool" >"$work/out" &
    program=$!
    pids+=("$program")
    wait_until 10 is_colour $((left + 5)) $((top + 5)) "$picture" || fail "the dialog is not drawn centred on its picture"
    "$1"
    expect_end "$2" "$1"
}

# The confirm image at its point (10, 13): the rest face, the hover face under the pointer, the
# pressed face while held down; its release there is the click.
confirm_x=$((left + 40 + 10))
confirm_y=$((top + 72 + 13))
click_confirm_watching_its_faces() {
    is_colour "$confirm_x" "$confirm_y" "$rest" || fail "the confirm button does not show its rest face"
    xdotool mousemove "$confirm_x" "$confirm_y" mousemove $((confirm_x + 1)) "$confirm_y"
    wait_until 5 is_colour $((confirm_x + 1)) "$confirm_y" "$hover" || fail "the hover face is not shown under the pointer"
    xdotool mousedown 1
    wait_until 5 is_colour $((confirm_x + 1)) "$confirm_y" "$pressed" || fail "the pressed face is not shown while held down"
    xdotool mouseup 1
}
click_cancel() { xdotool mousemove $((left + 140 + 10)) "$confirm_y" click 1; }

run_dialog click_confirm_watching_its_faces 1
run_dialog click_cancel 2
echo "2 passed, 0 failed"
