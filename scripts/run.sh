#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
build_dir="${BRINDLEMOOR_BUILD_DIR:-build/release}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEMOOR_BENCH=OFF
cmake --build "$build_dir" --target brindlemoor
exec "$build_dir/src/app/brindlemoor" "$@"
