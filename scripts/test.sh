#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs the whole test suite.
# Extra arguments go to ctest (for example: scripts/test.sh -R Solver).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
build_dir="${BRINDLEMOOR_BUILD_DIR:-build/test}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_WERROR=ON ${BRINDLEMOOR_CMAKE_ARGS:-}
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
