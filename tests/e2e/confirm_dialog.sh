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
colour_of() { # FILE X Y: a pixel of an artwork file, as RRGGBB
    convert "$root/res/artwork/$1" -crop "1x1+$2+$3" -alpha off -depth 8 -format '%[hex:p{0,0}]' info:
}
picture=$(colour_of confirm_177.bmp 5 5)
rest=$(colour_of confirm_175.png 10 13)
hover=$(colour_of confirm_175.png 10 39)
[ "$rest" != "$hover" ] || fail "the confirm strip's rest and hover faces look alike at the probe"

run_dialog() { # X Y EXPECTED-CODE: clicks there once the dialog shows
    "$tool" >"$work/out" &
    program=$!
    pids+=("$program")
    wait_until 10 is_colour $((left + 5)) $((top + 5)) "$picture" || fail "the dialog is not drawn centred on its picture"
    "$4"
    xdotool mousemove "$1" "$2" click 1
    expect_end "$3" "a click at $1,$2"
}

# The confirm image's face at its point (10, 13): the rest face, then the hover face under the
# pointer.
confirm_x=$((left + 40 + 10))
confirm_y=$((top + 72 + 13))
hover_confirm() {
    is_colour "$confirm_x" "$confirm_y" "$rest" || fail "the confirm button does not show its rest face"
    xdotool mousemove "$confirm_x" "$confirm_y" mousemove $((confirm_x + 1)) "$confirm_y"
    wait_until 5 is_colour $((confirm_x + 1)) "$confirm_y" "$hover" || fail "the hover face is not shown under the pointer"
}
nothing() { :; }

run_dialog $((confirm_x + 1)) "$confirm_y" 1 hover_confirm
run_dialog $((left + 140 + 10)) "$confirm_y" 2 nothing
echo "2 passed, 0 failed"
