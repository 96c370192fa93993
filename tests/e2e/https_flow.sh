#!/usr/bin/env bash
# The whole program against an operator's site served over https (the demo site with a
# certificate of a test authority, under its strict content security policy) on a virtual
# screen. The program runs in a mount namespace of its own where the system's bundle of trusted
# authorities also holds the test authority, which the web engine and the download both read.
# The login page is shown, and a login on it downloads the launcher over https, starts it with the
# login's arguments and ends the program with code 16.
# Usage: https_flow.sh HTTPS-LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER
set -euo pipefail
program_file=$1
site=$2
record_launcher=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test

# A test authority and the site's certificate for 127.0.0.1, signed by it.
tls=$work/tls
mkdir -p "$tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tarnwick test authority" \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$tls/site.key" -out "$tls/site.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n' >"$tls/site.ext"
openssl x509 -req -in "$tls/site.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial \
    -days 2 -extfile "$tls/site.ext" -out "$tls/site.pem" 2>/dev/null
cat /etc/ssl/certs/ca-certificates.crt "$tls/ca.pem" >"$tls/bundle.crt"

mkdir -p "$work/bin" "$work/site" "$work/data" "$work/cache"
cp "$program_file" "$work/bin/tarnwick-login"
cp "$record_launcher" "$work/site/tarnwick-demo-game"
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
"$site" --port 8048 --root "$work/site" --tls "$tls/site.pem" "$tls/site.key" \
    --log "$work/site.log" >"$work/site.out" &
pids+=($!)
wait_until 10 grep -q 'listening on https://127.0.0.1:8048' "$work/site.out" ||
    fail "the demo site did not start on https://127.0.0.1:8048"

# The program with the test authority trusted, in a mount namespace of its own (a user namespace
# too when not run as root).
map_user=()
[ "$(id -u)" -eq 0 ] || map_user=(--map-root-user)
login=$work/trusting
cat >"$login" <<EOS
#!/usr/bin/env bash
mount --bind "$tls/bundle.crt" /etc/ssl/certs/ca-certificates.crt || exit 70
exec "$work/bin/tarnwick-login"
EOS
chmod +x "$login"
trusted_login=$login
login=$work/namespaced
printf '#!/usr/bin/env bash\nexec unshare --mount %s "%s"\n' "${map_user[*]}" "$trusted_login" >"$login"
chmod +x "$login"

launches() { find "$work/bin" -maxdepth 1 -name 'launched.*' ! -name '*.tmp' | sort; }
launched() { [ -n "$(launches)" ]; }

xdotool mousemove 100 100
start_program
wait_until 30 login_page_shown || fail "the login page over https was not shown"
log_in_on_page
# The hand-off downloads over TLS: slow under the sanitizers, so it is given longer.
wait_until 60 program_ended ||
    fail "the program did not end after a login on the page over https; the site answered: $(tr '\n' ';' <"$work/site.log")"
expect_end 16 "a login on the page over https"
cmp -s "$work/bin/orvane_quorn_launch.exe" "$record_launcher" || fail "the launcher was not downloaded whole over https"
wait_until 5 launched || fail "the launcher was not started"
arguments=$(tail -n +2 "$(launches)" | paste -sd ' ')
[[ "$arguments" =~ ^,id\^[0-9]+,auth_key\^[0-9a-f]+\&3\&pc\&[0-9a-f]+,pid\^orvane$ ]] ||
    fail "the launcher's arguments are '$arguments'"
grep -q 'GET /vondoqiv/qiv_web/orvane_quorn_launch_1.exe 200' "$work/site.log" ||
    fail "the site did not serve the launcher: $(cat "$work/site.log")"

echo "1 passed, 0 failed"
