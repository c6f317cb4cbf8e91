#!/usr/bin/env bash
# Runs a test with a home and configuration folders of its own and, where it
# can be started, a credential store of its own: gnome-keyring in a D-Bus
# session of its own, unlocked. LUMERA_TEST_KEYRING=1 tells the test that
# the store is there.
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

dbus-run-session -- bash -c '
set -uo pipefail
daemon=""
if printf "lumera-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
    for _ in $(seq 50); do
        daemon=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
            awk "/uint32/ { print \$2 }" || true)
        [ -n "$daemon" ] && break
        sleep 0.1
    done
fi
if [ -n "$daemon" ]; then
    trap "kill $daemon 2>/dev/null || true" EXIT
    export LUMERA_TEST_KEYRING=1
fi
"$@"
' with_keyring "$@"
