#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Runs a command on a desktop of its own: a fresh Xvfb server with the openbox window manager,
# on Qt's xcb platform. Each run has its own display, so such tests may run side by side.
# With --accessibility the command also gets a session bus with the assistive-technology bus
# (AT-SPI) and Qt's bridge to it switched on, as a screen reader's desktop has.
# Usage: desktop-session.sh [--size WxH] [--accessibility] command [args...]
set -eu
size=1600x1000
accessibility=no
while :; do
    case "${1:-}" in
    --size) size=$2; shift 2 ;;
    --accessibility) accessibility=yes; shift ;;
    *) break ;;
    esac
done
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "desktop-session: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number to the pipe once it accepts clients.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

# A window manager with no panel or decorations of its own taste: openbox's defaults.
HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "desktop-session: the window manager did not start" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done

export QT_QPA_PLATFORM=xcb
status=0
if [ "$accessibility" = yes ]; then
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    dbus-run-session -- sh -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        launcher=$!
        status=0
        "$@" || status=$?
        kill "$launcher" 2>/dev/null
        exit "$status"' desktop-session "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
