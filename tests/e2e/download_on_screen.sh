#!/usr/bin/env bash
# The whole program downloading the game launcher from the demo login site over a slow network,
# on a virtual screen without a compositor (where a window that is uncovered must draw itself
# again): during the download the pointer over the windows is the busy one, and the artwork and
# the page come back at once when another window has covered them; the close button still asks
# its question, and "cancel" lets the download go on; then the launcher arrives whole, starts,
# and the program ends with code 16. In a second run the question is confirmed during the
# download: the program ends at once with code 16, leaves nothing beside itself and starts
# nothing. In a third run the launcher beside the program cannot be started: its message box
# shows, takes the keyboard, and once answered the program ends with code 16.
# Usage: download_on_screen.sh LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER COVER POINTER-IS
set -euo pipefail
program_file=$1
site=$2
record_launcher=$3
cover=$4
pointer_is=$5
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test --no-compositor

install_program "$program_file"
cp "$record_launcher" "$work/site/tarnwick-demo-game"
start_demo_site "$site" "$work/site" --launcher-seconds 12

xdotool mousemove 100 100
start_program
wait_until 20 login_page_shown || fail "the login page was not shown"
artwork=(593 540)
page=(1100 560)
xdotool mousemove "${artwork[@]}"
wait_until 3 "$pointer_is" default || fail "the pointer over the artwork: $("$pointer_is" default)"
log_in_on_page

two_log_lines() { [ -f "$work/log.txt" ] && [ "$(wc -l <"$work/log.txt")" -eq 2 ]; }
wait_until 20 two_log_lines || fail "the login was not received"
downloading() { compgen -G "$work/bin/orvane_quorn_launch.exe.*.part" >/dev/null; }
wait_until 10 downloading || fail "the download did not begin"
xdotool mousemove "${artwork[@]}"
wait_until 3 "$pointer_is" wait || fail "during the download $("$pointer_is" wait)"

# Another window passes over the artwork and the page, and goes.
artwork_there=$(screen_colour "${artwork[@]}")
page_there=$(screen_colour "${page[@]}")
"$cover" 400 300 1000 450 300
back() { is_colour "${artwork[@]}" "$artwork_there" && is_colour "${page[@]}" "$page_there"; }
wait_until 2 back || fail "the windows were not drawn again after being uncovered (artwork $(screen_colour "${artwork[@]}"), page $(screen_colour "${page[@]}"))"
downloading || fail "the download ended before the uncovered windows could be checked"

# The close button asks its question during the download; "cancel" lets the download go on.
close_button=(1528 319)
confirm=(902 570)
cancel=(1002 570)
dialog_picture=$(artwork_colour confirm_177.bmp 5 5)
dialog_shown() { is_colour 837 490 "$dialog_picture"; }
xdotool mousemove "${close_button[@]}" click 1
wait_until 5 dialog_shown || fail "the close button did not ask its question during the download"
downloading || fail "the download ended before the question could be answered"
xdotool mousemove "${cancel[@]}" click 1
wait_until 5 not dialog_shown || fail "the question stayed after cancel"
kill -0 "$program" 2>/dev/null || fail "the program ended after cancel"

wait_until 30 program_ended || fail "the download did not end after the question was cancelled"
expect_end 16 "the download and the launcher's start"
cmp -s "$work/bin/orvane_quorn_launch.exe" "$record_launcher" || fail "the launcher was not downloaded whole"
launched() { compgen -G "$work/bin/launched.*" >/dev/null; }
wait_until 5 launched || fail "the launcher was not started"

# The second run: the question confirmed during the download.
rm -f "$work/bin/orvane_quorn_launch.exe" "$work/bin"/launched.*
beside_program() { find "$work/bin" -mindepth 1 ! -name tarnwick-login | sort; }
start_program
wait_until 20 login_page_shown || fail "the login page was not shown (second run)"
log_in_on_page
wait_until 20 downloading || fail "the download did not begin (second run)"
xdotool mousemove "${close_button[@]}" click 1
wait_until 5 dialog_shown || fail "the close button did not ask its question during the download (second run)"
xdotool mousemove "${confirm[@]}" click 1
expect_end 16 "the quit confirmed during the download"
[ -z "$(beside_program)" ] || fail "left beside the program: $(beside_program | tr '\n' ' ')"

# The third run: a launcher that is there but cannot be started.
printf 'not a program' >"$work/bin/orvane_quorn_launch.exe"
chmod 0644 "$work/bin/orvane_quorn_launch.exe"
start_program
wait_until 20 login_page_shown || fail "the login page was not shown (third run)"
log_in_on_page
box=
find_box() { box=$(xdotool search --onlyvisible --name "【启动失败】" 2>/dev/null | head -n 1 || true); [ -n "$box" ]; }
wait_until 20 find_box || fail "the start failure was not reported in a message box"
kill -0 "$program" 2>/dev/null || fail "the program ended before its message box was answered"
xdotool windowfocus --sync "$box" key Return
expect_end 16 "the answered start failure"
echo "3 passed, 0 failed"
