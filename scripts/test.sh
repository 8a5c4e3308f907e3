#!/bin/sh
# Set up, build every test and run them all through ctest.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTIFORM_BUILD_TESTS=ON
cmake --build build/test
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure
