#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs the whole test suite.
# Extra arguments go to ctest (for example: scripts/test.sh -R Solver).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
build_dir="${BRINDLEMOOR_BUILD_DIR:-build/test}"
# Optimised (-O2: at -O3 g++ 12 warns falsely inside std::string), without the debug information
# nothing here reads; a unity build compiles each target's files in a few batches, so the headers
# they share are read once a batch.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_UNITY_BUILD=ON -DBRINDLEMOOR_WERROR=ON ${BRINDLEMOOR_CMAKE_ARGS:-}
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
