#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Set up, then build and run every test through ctest: the normal build, the suite again built
# by clang and under AddressSanitizer and UndefinedBehaviorSanitizer, the Debian packages, and
# the tools without Qt with a short run of each fuzz target. Each tree is built once.
# ENTIFORM_FUZZ_SECONDS (default 60) sets how long each fuzz target runs.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The web page, a build of its own with emscripten: the core's tests under node, the page in
# headless chromium and firefox-esr. The normal build below installs its page and tests it
# against entiform-encode.
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DENTIFORM_BUILD_WEB=ON -DENTIFORM_WERROR=ON
NODE_PATH=/usr/share/nodejs cmake --build build/web
ctest --test-dir build/web --output-on-failure -j "$jobs"

# The benchmarks are built too (not run), so that they keep building.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTIFORM_WERROR=ON \
    -DENTIFORM_BUILD_BENCH=ON -DENTIFORM_WEB_PAGE="$PWD/build/web/web/entiform.html"
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$jobs"

# clang and its C++23 mode in the core see what g++ does not (warnings, and libstdc++ paths such
# as a quadratic append of a pointer range); the package build and the checks of the sources
# themselves (label lint) are left to the first tree.
CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DENTIFORM_WERROR=ON
cmake --build build/clang
ctest --test-dir build/clang --output-on-failure -j "$jobs" -LE 'packaging|desktop|lint'

# The Debian source and binary packages as Debian builds them (dpkg-buildpackage -B and -A in a
# copy of the sources), checked by lintian; the suite above is their tests, so they do not run
# again.
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" tests/packaging/debian-package.sh build/debian

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENTIFORM_SANITIZE=ON -DENTIFORM_WERROR=ON
cmake --build build/asan
# The web engine itself mixes new and delete sizes; leaks are checked outside third-party code.
ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE 'packaging|slow|no-asan|lint'

# The tools without Qt, on a machine that has it: the core, the commands and their tests built
# with Qt hidden, so that a Qt header reaching a command breaks the build. The same tree is the
# fuzz build (the libraries under the fuzzer's sanitizers; the settings file's target, which
# needs Qt, is fuzzed by the mutants' build below).
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTIFORM_WERROR=ON \
    -DENTIFORM_BUILD_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DENTIFORM_BUILD_FUZZ=ON \
    -DENTIFORM_BUILD_BENCH=ON -DENTIFORM_FUZZ_SECONDS="${ENTIFORM_FUZZ_SECONDS:-60}"
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -LE lint
# Known mistakes planted one at a time must each be caught (the full set: fuzz/mutants.sh).
fuzz/mutants.sh --ci --seconds "${ENTIFORM_FUZZ_SECONDS:-60}"
