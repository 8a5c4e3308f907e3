#!/bin/sh
# Set up, build a Release build and start the program.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DENTIFORM_BUILD_TESTS=OFF
cmake --build build/release
if [ -x build/release/src/frmMain/entiform ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "Entiform needs a display (X11 or Wayland) to open its window."
        echo "Here is the command-line encoder at work instead:"
    else
        exec build/release/src/frmMain/entiform
    fi
fi
sample='info@example.jp
山田 太郎'
printf '%s\n\n' "$sample"
printf '%s' "$sample" | build/release/src/cli/entiform-encode
echo
