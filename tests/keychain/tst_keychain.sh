#!/usr/bin/env bash
# The password that lumera-mail-setup stores is read back by the program
# through a real credential store. Runs under with_keyring.sh, which gives it
# the store; exits 77 (skipped) where the store could not be started.
# Usage: with_keyring.sh tst_keychain.sh <lumera-mail-setup> <probe>
set -euo pipefail

if [ "${LUMERA_TEST_KEYRING:-}" != 1 ]; then
    echo "SKIP: no credential store could be started"
    exit 77
fi

password="пароль с пробелом & \"кавычки\""
values=$(printf "%s\n%s\n%s\n%s\n" smtp.lumera.test sender@lumera.test "$password" organiser@lumera.test)
printf "%s\n" "$values" | "$1" >/dev/null
ini="$XDG_CONFIG_HOME/Lumera/mail.ini"
if [ ! -f "$ini" ]; then
    echo "FAIL: no $ini"
    exit 1
fi
if grep -rqF "$password" "$XDG_CONFIG_HOME"; then
    echo "FAIL: the password is in a settings file"
    exit 1
fi
printf "%s\n" "$values" | "$2"
echo "PASS: the password went through the credential store"
