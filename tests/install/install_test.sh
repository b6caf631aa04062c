#!/usr/bin/env bash
# Installs the Debian package on this machine, runs the installed programs, removes the package
# and checks that nothing of it stays behind. Needs root (or sudo without a password) and a
# machine where the package is not installed yet: the test command runs it on the fresh CI
# machine. Usage: tests/install/install_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo -n"; fi
if dpkg -s orvan > /dev/null 2>&1; then
  echo "install test: the package is installed already; remove it first" >&2
  exit 1
fi

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null || true
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orvan > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

echo "-- install"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "the package does not install"; }
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\.||' | grep -v '/$' > "$work/files"

# A user of our own, so the data folder and the desktop entries land in a fresh home.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DOCUMENTS_DIR="$work/home/Documents" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"

echo "-- orvan-cli from the installed path"
[ "$(command -v orvan-cli)" = /usr/bin/orvan-cli ] || fail "orvan-cli is not on the PATH at /usr/bin"
/usr/bin/orvan-cli demo --keep "$work/demo" > demo.log || { cat demo.log; fail "orvan-cli demo failed"; }
scan="$work/demo.osc"
/usr/bin/orvan-cli scan "$work/demo/frames" --markers "$work/demo/markers.mcf" -o "$scan" > scan.log 2>&1 ||
  { cat scan.log; fail "orvan-cli scan failed"; }

echo "-- the file types and the thumbnailer"
[ "$(xdg-mime query filetype "$scan" 2> /dev/null || true)" = application/x-orvan-osc ] ||
  fail "the desktop does not know .osc files (mime database: $(xdg-mime query filetype "$scan" 2>&1))"
/usr/bin/orvan-thumbnailer "$scan" "$work/thumb.png" 128 || fail "the thumbnailer failed"
[ "$(head -c 8 "$work/thumb.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the thumbnail is no PNG"
grep -q '^Exec=orvan %f' /usr/share/applications/orvan.desktop || fail "the desktop entry does not start the scanner"

echo "-- VersionScout against a local server"
mkdir -p www/download/applications/versioncheck
printf '1\n0\n%s\nORVAN\n-1\n0\n0\n\n\n' "$(/usr/bin/orvan-cli version | grep -o '[0-9]*$')" \
  > www/download/applications/versioncheck/cvpb.txt
python3 -m http.server --bind 127.0.0.1 0 --directory www > server.log 2>&1 &
server_pid=$!
port=""
for _ in $(seq 50); do
  port=$(grep -o 'port [0-9]*' server.log | grep -o '[0-9]*' || true)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the local server did not start"
out=$(no_proxy='*' /usr/bin/VersionScout --check --server "http://127.0.0.1:$port") ||
  fail "VersionScout --check failed: $out"
[ "$out" = "The Latest Version of ORVAN V1 is Present on this Machine" ] || fail "VersionScout said: $out"

echo "-- the scanner window under Xvfb"
xvfb-run -a timeout 120 /usr/bin/orvan "$scan" --render points --snapshot "$work/shot.bmp" > orvan.log 2>&1 ||
  { cat orvan.log; fail "orvan did not open the scan and close"; }
[ -s "$work/shot.bmp" ] || fail "orvan wrote no picture of the scan"

echo "-- remove"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orvan > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "the package does not remove"; }
left=$(while read -r f; do [ -e "$f" ] && echo "$f"; done < "$work/files" || true)
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/share/mime/application/x-orvan-osc.xml ] || fail "the .osc type stays in the mime database"
echo "install test: passed"
