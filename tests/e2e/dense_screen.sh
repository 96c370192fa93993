#!/usr/bin/env bash
# The real program on a dense screen: a 3840 x 2160 virtual screen at GDK_SCALE=2. The login
# window and its overlay are 2668 x 1450 screen pixels, centred; the artwork's pixels are those of
# its high-resolution twin (login_155@2x.png), not the picture scaled up; the buttons take the
# pointer where they show, and the close button's question is drawn from its own twin and closes
# on cancel.
# Usage: dense_screen.sh LOGIN-PROGRAM
set -euo pipefail
login=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
VIRTUAL_SCREEN_SIZE=3840x2160 begin_test
export GDK_SCALE=2 XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

twin_colour() { # FILE X Y: a pixel of an artwork's high-resolution twin
    convert "$root/res/artwork/$1" -crop "1x1+$2+$3" -alpha off -depth 8 -format '%[hex:p{0,0}]' info:
}

# The window's place in screen pixels: the 1334 x 725 window centred on the 1920 x 1080 units of
# the screen, at two pixels per unit.
left=586
top=354
xdotool mousemove 60 60
(cd "$work" && exec "$login") &
program=$!
pids+=("$program")
window=
wait_until 10 find_login_window || fail "the login window did not appear"
[ "$(geometry)" = "$left $top 2668x1450" ] || fail "the login window is at $(geometry), expected $left $top 2668x1450"
# Where the twin and the picture scaled up differ (the title's glow, the hills), the screen shows
# the twin.
for point in "600 400" "700 450" "900 520" "350 900"; do
    set -- $point
    expected=$(twin_colour login_155@2x.png "$1" "$2")
    wait_until 10 is_colour $((left + $1)) $((top + $2)) "$expected" ||
        fail "the artwork at ($1, $2) shows $(screen_colour $((left + $1)) $((top + $2))), not its twin's $expected"
done
[ "$(twin_colour login_155@2x.png 600 400)" != "$(artwork_colour login_155.png 300 200)" ] ||
    fail "the probe cannot tell the twin from the picture"

# The close button (units 1208, 115 in the window, 54 square), lit under the pointer.
close_x=$((left + 2 * 1235))
close_y=$((top + 2 * 142))
xdotool mousemove "$close_x" "$close_y"
lit=$(twin_colour close_160@2x.png 30 $((108 + 54)))
wait_until 5 is_colour $((left + 2 * 1208 + 30)) $((top + 2 * 115 + 54)) "$lit" ||
    fail "the close button does not show its lit face from its twin: $(screen_colour $((left + 2 * 1208 + 30)) $((top + 2 * 115 + 54)))"
xdotool click 1
# The question: 256 x 110 units centred on the login window, its picture from its twin.
dialog_left=$((2 * 832))
dialog_top=$((2 * 484))
picture=$(twin_colour confirm_177@2x.bmp 21 21)
wait_until 5 is_colour $((dialog_left + 21)) $((dialog_top + 21)) "$picture" ||
    fail "the question is not drawn from its twin: $(screen_colour $((dialog_left + 21)) $((dialog_top + 21)))"
xdotool mousemove $((dialog_left + 2 * 150)) $((dialog_top + 2 * 85)) click 1
wait_until 5 not is_colour $((dialog_left + 21)) $((dialog_top + 21)) "$picture" ||
    fail "the question stayed after cancel"
kill -0 "$program" 2>/dev/null || fail "the program ended after cancel"
echo "1 passed, 0 failed"
