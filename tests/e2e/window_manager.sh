#!/usr/bin/env bash
# The real program under a window manager (openbox on Xvfb with xcompmgr): the login window keeps
# its centred place and size; minimising it through the window manager hides it; restoring it
# shows it again, drawn, where it was; it can still be dragged; a move by the window manager is its
# new place; and the window manager's close request ends the program with exit code 0.
set -euo pipefail
login=$1
. "$(dirname "$0")/../../tools/virtual-screen.sh"
. "$(dirname "$0")/program.sh"
begin_test

# A private configuration folder, so that no user setting of the window manager counts.
start_window_manager

start_program
expect_place "293 177" "at start (centred)"

# The middle of the screen, where the artwork is drawn, shows the same as its corner.
middle_shows_behind() { [ "$(screen_colour 593 540)" = "$(screen_colour 5 5)" ]; }

xdotool windowminimize "$window"
wait_until 5 in_state Iconic || fail "after minimising the window is '$(window_state)', expected Iconic"
wait_until 5 middle_shows_behind || fail "the minimised window is still drawn"
take_screenshot
behind=$(screen_pixel 5 5)
[ "$(screen_pixel 593 540)" = "$behind" ] || fail "the minimised window is still drawn"

xdotool windowactivate "$window"
wait_until 5 in_state Normal || fail "after restoring the window is '$(window_state)', expected Normal"
expect_place "293 177" "after restoring"
wait_until 5 login_window_drawn || fail "the restored window is not drawn"
take_screenshot
[ "$(screen_pixel 593 540)" != "$behind" ] || fail "the restored window is not drawn"

drag 593 540 100 40
expect_place "393 217" "after a drag on the artwork"
# The program took the drag after everything the restore had sent it, and the window manager its
# move after anything the program asked before: a minimise set off by the restore shows by now.
[ "$(window_state)" = "Normal" ] || fail "the restored window went back to '$(window_state)'"

# The window manager moves the window (its frame): that is the window's new place.
xdotool windowmove "$window" 200 100
expect_place "200 100" "after the window manager's move"
drag 700 400 50 20
expect_place "250 120" "after a drag that follows the window manager's move"

xdotool windowclose "$window"
expect_clean_end "xdotool windowclose under a window manager"
echo "1 passed, 0 failed"
