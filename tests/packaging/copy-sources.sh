#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
#
# Copies the sources as a checkout of them holds them into an empty folder: the files git
# tracks, and new ones it does not ignore, as they stand in the working tree (so uncommitted
# changes count); in a tree without git (an unpacked release), every file but the build folders.
# Usage: copy-sources.sh SOURCE_DIR DESTINATION
set -eu
source_dir=$1
mkdir -p "$2"
dest=$(realpath "$2")
cd "$source_dir"
if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c '
        for f; do if [ -e "$f" ] || [ -L "$f" ]; then printf "%s\0" "$f"; fi; done' - \
        | tar --null -T - -cf - | tar -C "$dest" -xf -
else
    tar --exclude='./build*' --exclude=./.git -cf - . | tar -C "$dest" -xf -
fi
