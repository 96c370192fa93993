#!/usr/bin/env bash
# What a screen reader reaches of the real program through AT-SPI (a session bus of the test's
# own, which starts the accessibility bus): the login window as a frame named by its title, the
# overlay's minimise and close buttons by name with a "click" action; pressing "Close" that way
# asks the question, a dialog named by its title with its labels and its "Confirm" and "Cancel"
# buttons; "Cancel" closes it and the program goes on, "Confirm" ends it with code 16. In a
# Chinese locale the buttons' names are Chinese.
# Usage: accessibility.sh LOGIN-PROGRAM
set -euo pipefail
login=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test
tree_reader=$root/tests/e2e/accessible_tree.py

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
pids+=($!)
wait_until 5 test -s "$work/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

tree() { /usr/bin/python3 "$tree_reader" "$program" >"$work/tree" 2>"$work/tree.err" || true; }
shows() { # LINE-PATTERN...: the tree read now holds a line matching each
    tree
    local pattern
    for pattern in "$@"; do grep -qE "$pattern" "$work/tree" || return 1; done
}
press() {
    /usr/bin/python3 "$tree_reader" "$program" --press "$1" >/dev/null 2>&1 ||
        fail "no push button '$1' to press: $(cat "$work/tree")"
}

start_program
wait_until 20 shows '^1\|frame\|Tarnwick0\.1折\|' '^1\|panel\|Tarnwick0\.1折\|' \
    '^2\|push button\|Close\|click$' '^2\|push button\|Minimise\|click$' ||
    fail "the windows and buttons are not reachable by name: $(cat "$work/tree" "$work/tree.err")"

press Close
dialog=('^1\|dialog\|关闭游戏\|' '^2\|label\|关闭游戏\|' '^2\|label\|确定要退出游戏吗' \
    '^2\|push button\|Confirm\|click$' '^2\|push button\|Cancel\|click$')
wait_until 10 shows "${dialog[@]}" || fail "the question is not reachable: $(cat "$work/tree")"
press Cancel
wait_until 10 not shows '^1\|dialog\|' || fail "the question stayed after Cancel: $(cat "$work/tree")"
kill -0 "$program" 2>/dev/null || fail "the program ended after Cancel"
press Close
wait_until 10 shows "${dialog[@]}" || fail "the question is not reachable again: $(cat "$work/tree")"
press Confirm
expect_end 16 "Confirm pressed through AT-SPI"

# In Chinese.
mkdir -p "$work/locales"
localedef -c -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" 2>/dev/null || true
[ -e "$work/locales/zh_CN.UTF-8" ] || fail "the Chinese locale could not be made"
export LOCPATH=$work/locales LC_ALL=zh_CN.UTF-8
start_program
wait_until 20 shows '^2\|push button\|关闭\|click$' '^2\|push button\|最小化\|click$' ||
    fail "the buttons' names are not in Chinese: $(cat "$work/tree")"
echo "2 passed, 0 failed"
