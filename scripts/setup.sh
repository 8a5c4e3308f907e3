#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Installs the Debian packages that Entiform needs to build, test and run.
# Quick when everything is already there: apt is only asked when a package is missing.
set -eu
PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-webengine-dev libgl-dev \
libgtest-dev libbenchmark-dev fonts-ipafont-gothic fonts-noto-color-emoji xvfb xauth desktop-file-utils appstream dpkg-dev file \
clang clang-format clang-tidy-14 libclang-rt-14-dev \
openbox xdotool x11-utils strace qt6-translations-l10n qt6-l10n-tools lintian man-db \
dbus at-spi2-core python3-pyatspi orca \
fcitx5 fcitx5-mozc fcitx5-frontend-qt6 \
libxcb1-dev libgumbo-dev python3-html5lib python3.11-doc hugo mhonarc apache2-doc \
emscripten chromium firefox-esr lynx w3m \
debhelper bash-completion"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
# npm for the web page's tests (puppeteer-core); a nodejs of another source may bring its own.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "Installing:$missing"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi
