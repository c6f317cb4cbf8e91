#!/usr/bin/env bash
# The password that lumera-mail-setup stores is read back by the program
# through a real credential store: gnome-keyring in a D-Bus session of its
# own, with every file in a temporary folder. Exits 77 (skipped) where the
# store cannot be started.
# Usage: tst_keychain.sh <lumera-mail-setup> <probe>
set -euo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in dbus-run-session gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LUMERA_SETUP="$1" LUMERA_PROBE="$2"

status=0
dbus-run-session -- bash -c '
set -euo pipefail
# A keyring with a throwaway password, created and unlocked at once; the
# daemon is ended by its process id, which the bus tells.
printf "lumera-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || exit 77
daemon=""
for _ in $(seq 50); do
    daemon=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
        awk "/uint32/ { print \$2 }" || true)
    [ -n "$daemon" ] && break
    sleep 0.1
done
[ -n "$daemon" ] || exit 77
trap "kill $daemon 2>/dev/null || true" EXIT

password="пароль с пробелом & \"кавычки\""
values=$(printf "%s\n%s\n%s\n%s\n" smtp.lumera.test sender@lumera.test "$password" organiser@lumera.test)
printf "%s\n" "$values" | "$LUMERA_SETUP" >/dev/null
ini="$XDG_CONFIG_HOME/Lumera/mail.ini"
if [ ! -f "$ini" ]; then
    echo "FAIL: no $ini"
    exit 1
fi
if grep -rqF "$password" "$XDG_CONFIG_HOME"; then
    echo "FAIL: the password is in a settings file"
    exit 1
fi
printf "%s\n" "$values" | "$LUMERA_PROBE"
' || status=$?
if [ "$status" -eq 77 ]; then
    skip "gnome-keyring-daemon did not start"
fi
[ "$status" -eq 0 ] && echo "PASS: the password went through the credential store"
exit "$status"
