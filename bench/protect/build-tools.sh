# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# Sourced by the benchmarks of this folder: configures build (a release tree without the window
# and the tests) if needed, builds entiform-protect and entiform_gumbo_parse, and sets protect
# and gumbo to them.
if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DENTIFORM_BUILD_GUI=OFF -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_BENCH=ON >&2
fi
cmake --build "$build" --target entiform-protect entiform_gumbo_parse >&2
protect=$build/src/protect/entiform-protect
gumbo=$build/bench/protect/entiform_gumbo_parse
