#!/usr/bin/env bash
# Sets up, builds and runs the login launcher on the demo login site. The demo site runs on
# 127.0.0.1:8047 while the program runs. Without a display the whole thing runs on a virtual
# screen (Xvfb with xcompmgr): once the login page is shown in the login window, its screenshot is
# saved to build/screenshot.png and everything is stopped again.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
. tools/virtual-screen.sh
require_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target tarnwick-login tarnwick-demo-site tarnwick-demo-game

pids=()
work=
cleanup() {
    stop_started
    [ -z "$work" ] || rm -rf "$work"
}
trap cleanup EXIT

site_dir=$(dirname "$(find build/tools/demo-site -name tarnwick-demo-site -type f | head -n 1)")
"$site_dir/tarnwick-demo-site" --port 8047 &
pids+=($!)

if [ -n "${DISPLAY:-}" ]; then
    # A display is there: run the program on it until it ends.
    ./build/tarnwick-login
    exit $?
fi

echo "No display: running on a virtual screen and saving a screenshot."
start_virtual_screen

# The program's web data (cookies, storage) in a folder of its own that goes with the run.
work=$(mktemp -d)
XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" ./build/tarnwick-login &
pids+=($!)
if ! wait_until 10 login_window_drawn; then
    echo "The login window did not appear." >&2
    exit 1
fi
if ! wait_until 20 login_page_shown; then
    echo "The login page did not show in the login window." >&2
    exit 1
fi
import -window root build/screenshot.png
echo "The login page is shown; the screenshot is build/screenshot.png."
