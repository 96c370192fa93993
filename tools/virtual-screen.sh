# Helpers for the project's scripts that start programs beside them. Sourced. The caller keeps
# the ids of what it started in a `pids` array:
#   start_virtual_screen [--no-compositor]: Xvfb on a free display number with xcompmgr
#     compositing it (unless --no-compositor); exports DISPLAY, appends the processes to `pids`
#     and returns once the compositor has taken the screen. The screen is 1920 x 1080, or as
#     VIRTUAL_SCREEN_SIZE says ("3840x2160").
#   stop_started: ends every process in `pids` (only those) and waits for them.
#   wait_until SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; after SECONDS (a
#     whole number) without that, says what it waited for and returns 1.
#   screen_colour X Y: the colour of a pixel on the screen now, as RRGGBB.
#   login_page_shown: whether the demo login page shows in the login window (see below).
#   login_window_drawn: whether the screen shows the login window's artwork left of its panel (the
#     artwork's pixel 300, 363, on the screen's middle row), as it does once the window, centred
#     at start, has its first frame on the screen. The panel itself may show the login page.

_virtual_screen_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

wait_until() {
    local seconds=$1 tries
    shift
    local deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
    for ((tries = seconds * 20; tries > 0; tries--)); do
        "$@" && return 0
        ((${EPOCHREALTIME//[.,]/} < deadline)) || break
        sleep 0.05
    done
    echo "gave up after $seconds s waiting for: $*" >&2
    return 1
}

start_virtual_screen() {
    local displayfd number background=()
    # Without a compositor the root window shows: white, so that black pixels stand out on it.
    [ "${1:-}" = "--no-compositor" ] && background=(-wr)
    exec {displayfd}<> <(:)
    # -noreset: by default the server starts over whenever its last client leaves, and a program
    # connecting just then (xcompmgr after the first look for its window) cannot open the display.
    Xvfb -displayfd "$displayfd" -screen 0 "${VIRTUAL_SCREEN_SIZE:-1920x1080}x24" -nolisten tcp -noreset "${background[@]}" >/dev/null 2>&1 &
    pids+=($!)
    if ! read -r -t 10 number <&"$displayfd"; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
    [ "${1:-}" = "--no-compositor" ] && return 0
    xcompmgr >/dev/null 2>&1 &
    pids+=($!)
    # xcompmgr names its window just before it claims the screen's compositing selection.
    wait_until 5 xdotool search --name '^xcompmgr$' >/dev/null 2>&1 && return 0
    echo "xcompmgr did not start" >&2
    return 1
}

stop_started() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

screen_colour() { import -window root -crop "1x1+$1+$2" -depth 8 -format '%[hex:p{0,0}]' info:; }

# The screen is 1920 x 1080 and the artwork 1334 x 725: centred, the window's pixel (300, 363) is
# the screen's (593, 540), left of the panel. The artwork is opaque there, so the screen shows
# exactly its colour.
login_window_drawn() {
    [ -n "${_login_artwork_pixel:-}" ] || _login_artwork_pixel=$(convert \
        "$_virtual_screen_root/res/artwork/login_155.png" -crop 1x1+300+363 -alpha off -depth 8 -format '%[hex:p{0,0}]' info:)
    [ "$(screen_colour 593 540)" = "$_login_artwork_pixel" ]
}

# Whether the demo login page is shown in the login window, centred at start: its gold login
# button where no text is drawn on it (with the pointer off it: the button brightens under it).
login_page_shown() { [ "$(screen_colour 1100 679)" = E2B257 ]; }
