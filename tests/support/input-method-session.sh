#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# Runs a program with a Japanese input method, fcitx5 with mozc, on the current X display (start
# it inside desktop-session.sh, whose window manager knows nothing of the input method). mozc
# refuses to run as root, so root runs both as user nobody, from a copy of the program in a
# fresh home folder of that user. Exits 77 when fcitx5, mozc or Qt's fcitx5 module is missing.
# Usage: input-method-session.sh program [args...]
set -eu
skip() { echo "input-method-session: $1: skipped" >&2; exit 77; }
for tool in fcitx5 dbus-run-session dbus-send xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -e /usr/lib/x86_64-linux-gnu/fcitx5/fcitx5-mozc.so ] || [ -n "$(find /usr/lib -name fcitx5-mozc.so 2>/dev/null | head -n 1)" ] ||
    skip "fcitx5-mozc is missing"
[ -n "$(find /usr/lib -path '*qt6/plugins/platforminputcontexts/*fcitx5*' 2>/dev/null | head -n 1)" ] ||
    skip "fcitx5-frontend-qt6 is missing"
[ -n "${DISPLAY:-}" ] || { echo "input-method-session: no X display" >&2; exit 1; }

if [ "${ENTIFORM_IM_USER_READY:-}" != 1 ]; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT INT TERM
    program=$1
    shift
    # Copies that the user can read wherever the build tree lies.
    cp "$program" "$home/"
    cp "$0" "$home/input-method-session.sh"
    copy="$home/$(basename "$program")"
    status=0
    if [ "$(id -u)" = 0 ]; then
        command -v setpriv >/dev/null || skip "setpriv is missing to run as user nobody"
        # The sanitizers' suppressions, like the program, must be readable by the user.
        supp=$(printf '%s' "${LSAN_OPTIONS:-}" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')
        if [ -n "$supp" ] && [ -r "$supp" ]; then
            cp "$supp" "$home/lsan.supp"
            LSAN_OPTIONS=$(printf '%s' "$LSAN_OPTIONS" |
                sed "s|suppressions=[^:]*|suppressions=$home/lsan.supp|")
        fi
        chown -R nobody "$home"
        chmod 755 "$home"
        setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- \
            env HOME="$home" DISPLAY="$DISPLAY" ENTIFORM_IM_USER_READY=1 PATH="$PATH" \
            ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
            ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
            ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
            sh "$home/input-method-session.sh" "$copy" "$@" || status=$?
    else
        HOME="$home" ENTIFORM_IM_USER_READY=1 sh "$home/input-method-session.sh" "$copy" "$@" ||
            status=$?
    fi
    exit "$status"
fi

# As the ordinary user, in a home folder of its own.
export XDG_CONFIG_HOME="$HOME/config" XDG_DATA_HOME="$HOME/data" XDG_CACHE_HOME="$HOME/cache"
export XDG_RUNTIME_DIR="$HOME/runtime"
mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# One group, keyboard and mozc, with mozc on from the start in hiragana.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Behavior]
ActiveByDefault=True
ShareInputState=No
CONFIG
printf 'InitialMode=Hiragana\n' >"$XDG_CONFIG_HOME/fcitx5/conf/mozc.conf"

exec dbus-run-session -- sh -c '
    fcitx5 --disable=xim,wayland,waylandim,kimpanel,notificationitem,notifications,clipboard,ibusfrontend,fcitx4frontend \
        >"$HOME/fcitx5.log" 2>&1 &
    im=$!
    # Wait for its bus name without asking the bus to start one of its own.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null |
            grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ] || ! kill -0 "$im" 2>/dev/null; then
            echo "input-method-session: fcitx5 did not start" >&2
            cat "$HOME/fcitx5.log" >&2
            kill "$im" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    status=0
    cd "$HOME"
    QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx "$@" || status=$?
    kill "$im" 2>/dev/null
    wait "$im" 2>/dev/null
    [ "$status" = 0 ] || tail -n 30 "$HOME/fcitx5.log" >&2
    exit "$status"' input-method-session "$@"
