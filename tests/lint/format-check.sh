#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Every tracked C++ source is formatted as the tree's .clang-format says (exit 77: no git tree,
# or no clang-format, so nothing to check).
set -eu
cd "$1"
command -v clang-format > /dev/null || { echo "no clang-format"; exit 77; }
git rev-parse --is-inside-work-tree > /dev/null 2>&1 || { echo "not a git tree"; exit 77; }
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
