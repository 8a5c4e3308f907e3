#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Set up, build a Release build and start the program.
# The program starts in the caller's folder (F6 writes address.png there); only the build runs
# at the repository's root.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENTIFORM_BUILD_TESTS=OFF
cmake --build "$root/build/release"
program="$root/build/release/src/entiform"
if [ -x "$program" ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "Entiform needs a display (X11 or Wayland) to open its window."
        echo "Here is the command-line encoder at work instead:"
    else
        exec "$program"
    fi
fi
sample='info@example.jp
山田 太郎'
printf '%s\n\n' "$sample"
printf '%s' "$sample" | "$root/build/release/src/cli/entiform-encode"
echo
