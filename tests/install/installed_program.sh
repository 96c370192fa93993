#!/usr/bin/env bash
# The program as a player installs it: `cmake --install` into a prefix of the test's own gives the
# program its folder (lib/tarnwick, with its web engine module and message catalogs), a link in
# bin, a valid desktop entry, the icon at the theme's sizes, valid AppStream metadata and the
# manual page; the installed program runs from its folder and shows its window on a virtual
# screen, and says so clearly when there is no display. `cpack -G DEB` makes a package of the same
# layout under /usr, its dependencies taken from the libraries it links, in which lintian finds no
# error.
# Usage: installed_program.sh BUILD-FOLDER
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test
prefix=$work/prefix
app_id=org.tarnwick.Login

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

# The layout.
[ "$(readlink "$prefix/bin/tarnwick-login")" = ../lib/tarnwick/tarnwick-login ] ||
    fail "bin/tarnwick-login is not a link to the program's folder: $(ls -l "$prefix/bin" 2>&1)"
for file in lib/tarnwick/tarnwick-login lib/tarnwick/tarnwick-webengine.so \
    lib/tarnwick/web-extensions/tarnwick-webextension.so \
    lib/tarnwick/locale/zh_CN/LC_MESSAGES/tarnwick.mo share/applications/$app_id.desktop \
    share/metainfo/$app_id.metainfo.xml share/man/man1/tarnwick-login.1.gz \
    share/doc/tarnwick-login/copyright share/doc/tarnwick-login/changelog.gz; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/lib/tarnwick/tarnwick-login" ] || fail "the installed program is not executable"
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
        fail "the ${size}x${size} icon is missing or of another size"
done
grep -q "^Icon=$app_id\$" "$prefix/share/applications/$app_id.desktop" || fail "the entry names another icon"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.out" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$work/appstream.out")"

# Without a display the program says so and ends, whatever GTK would have said.
says() {
    local expected=$1 output status
    shift
    status=0
    output=$(env "$@" "$prefix/bin/tarnwick-login" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "with $* the program ended with 0"
    [[ "$output" == *"$expected"* ]] || fail "with $* the program said '$output', expected '$expected'"
}
says "DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY
says "Wayland session offers no X display" -u DISPLAY WAYLAND_DISPLAY=wayland-0
says 'cannot open the X display ":9999"' DISPLAY=:9999

# The installed program on a virtual screen, started through its link, runs from its folder and
# loads the web engine module installed beside it; its web process loads the extension installed
# with it.
login=$prefix/bin/tarnwick-login
start_program
[ "$(readlink "/proc/$program/exe")" = "$prefix/lib/tarnwick/tarnwick-login" ] ||
    fail "the program runs as $(readlink "/proc/$program/exe")"
engine_loaded() { grep -q "$prefix/lib/tarnwick/tarnwick-webengine.so" "/proc/$program/maps"; }
wait_until 10 engine_loaded || fail "the installed web engine module was not loaded"
extension_loaded() {
    local web
    for web in $(pgrep -P "$program" -f WebKitWebProcess); do
        grep -q "$prefix/lib/tarnwick/web-extensions/tarnwick-webextension.so" "/proc/$web/maps" && return 0
    done
    return 1
}
wait_until 20 extension_loaded || fail "the web process did not load the installed extension"
xdotool windowclose "$window"
expect_clean_end "a close request"

# The Debian package.
package_dir=$work/package
(cd "$build" && cpack -G DEB -B "$package_dir" >"$work/cpack.out" 2>&1) || fail "cpack failed: $(tail -5 "$work/cpack.out")"
deb=$(find "$package_dir" -maxdepth 1 -name 'tarnwick-login_*.deb')
[ -n "$deb" ] || fail "cpack made no package"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./usr/||' | grep -v -e '/$' -e '^$' | sort >"$work/package.files"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed.files"
diff "$work/installed.files" "$work/package.files" >"$work/layout.diff" ||
    fail "the package's layout differs from the installation: $(cat "$work/layout.diff")"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libgtk-3-0 libwebkit2gtk-4.1-0 libcurl4 libjsoncpp25; do
    [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
lintian --no-tag-display-limit "$deb" >"$work/lintian.out" 2>&1 || true
! grep -q '^E: ' "$work/lintian.out" || fail "lintian finds errors: $(grep '^E: ' "$work/lintian.out")"
echo "1 passed, 0 failed"
