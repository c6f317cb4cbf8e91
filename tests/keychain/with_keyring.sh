#!/usr/bin/env bash
# Runs a test with a home and configuration folders of its own and a
# credential store of its own: gnome-keyring in a D-Bus session of its own,
# unlocked. LUMERA_TEST_KEYRING=1 tells the test that the store is there.
# Where gnome-keyring and D-Bus are installed (scripts/setup installs them),
# a store that does not come up fails the run; only where they are missing
# does the test run without one, and skips what needs it.
# Usage: with_keyring.sh <command> [arguments...]
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
    "$@"
    exit
fi

# A loaded two-core machine under the sanitizers starts the daemon in well
# under this; one that is not there by then is not coming.
wait_seconds=60

dbus-run-session -- bash -c '
set -uo pipefail
wait_seconds=$1
shift
daemon=""
if printf "lumera-test" |
    timeout "$wait_seconds" gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
    for _ in $(seq $((wait_seconds * 10))); do
        daemon=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
            awk "/uint32/ { print \$2 }" || true)
        [ -n "$daemon" ] && break
        sleep 0.1
    done
fi
if [ -z "$daemon" ]; then
    echo "FAIL: gnome-keyring is installed, but no credential store came up within $wait_seconds s" >&2
    exit 1
fi
trap "kill $daemon 2>/dev/null || true" EXIT
export LUMERA_TEST_KEYRING=1
"$@"
' with_keyring "$wait_seconds" "$@"
