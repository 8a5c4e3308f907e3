#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
#
# Command 1 (scripts/run.sh) starts the program in the caller's folder, whichever way the script
# is named, with a display and without one. Runs the script in a copy of the tree where set-up,
# cmake and the built programs are stand-ins that record the folder they run in.
# Usage: run-script-test.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

repo="$work/repo"
mkdir -p "$repo/scripts" "$repo/build/release/src" "$repo/build/release/src/cli" \
    "$work/bin" "$work/user folder/below"
cp "$source_dir/scripts/run.sh" "$repo/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/setup.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\npwd >"%s/started-in"\n' "$work" >"$repo/build/release/src/entiform"
printf '#!/bin/sh\ncat >/dev/null\npwd >"%s/encoded-in"\n' "$work" \
    >"$repo/build/release/src/cli/entiform-encode"
chmod +x "$repo/scripts/run.sh" "$repo/scripts/setup.sh" "$work/bin/cmake" \
    "$repo/build/release/src/entiform" "$repo/build/release/src/cli/entiform-encode"

# $1: how the script is named, $2: the folder it runs from, $3: the display, $4: record file.
check() {
    rm -f "$work/$4"
    if ! (cd "$2" && PATH="$work/bin:$PATH" DISPLAY="$3" WAYLAND_DISPLAY= sh "$1" >/dev/null); then
        fail "$1 from $2 failed"
        return
    fi
    if [ ! -f "$work/$4" ]; then
        fail "$1 from $2 (DISPLAY '$3') ran no program"
        return
    fi
    got=$(cat "$work/$4")
    [ "$got" = "$2" ] || fail "$1 from $2 (DISPLAY '$3') ran its program in $got"
}

check "$repo/scripts/run.sh" "$work/user folder" :99 started-in
check ../../repo/scripts/run.sh "$work/user folder/below" :99 started-in
check "$repo/scripts/run.sh" "$work/user folder" "" encoded-in
check ./scripts/run.sh "$repo" :99 started-in

[ "$failures" -eq 0 ] || exit 1
echo "run.sh starts the program in the caller's folder"
