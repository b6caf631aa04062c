#!/bin/sh
# guide_e2e.sh SCENARIO ORVAN WORK SHOTS: one scenario of the user guide on the real window,
# driven through the accessibility interface under a virtual X server (see guide_test.py).
# Exits 77 (skipped) when a tool it needs is missing: scripts/setup-debian.sh --tests installs them.
set -eu
here=$(dirname "$0")

skip() {
    echo "window_guide: skipped: $* is not installed (scripts/setup-debian.sh --tests installs it)"
    exit 77
}

python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2> /dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || skip "python3-pyatspi"
command -v Xvfb > /dev/null || skip "Xvfb (xvfb)"
command -v dbus-run-session > /dev/null || skip "dbus-run-session (dbus)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus (at-spi2-core)"
command -v ffmpeg > /dev/null || skip "ffmpeg (for the screenshots)"

exec dbus-run-session -- "$python" "$here/guide_test.py" "$@"
