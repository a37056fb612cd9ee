#!/usr/bin/env bash
# Builds with a sanitizer and runs the tests under it.
#   scripts/sanitize.sh            AddressSanitizer + UndefinedBehaviorSanitizer, the whole suite
#   scripts/sanitize.sh thread     ThreadSanitizer, the tests of code that runs on more than one
#                                  thread (CTest label "threads")
# Extra arguments go to ctest (for example: scripts/sanitize.sh thread -R Saver).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address}"
shift || true
case "$kind" in
  address) option=-DBRINDLEMOOR_SANITIZE=ON; build_dir=build/asan; target=all; only=() ;;
  thread) option=-DBRINDLEMOOR_TSAN=ON; build_dir=build/tsan; target=threaded_tests; only=(-L threads) ;;
  *) echo "usage: $0 [address|thread] [ctest arguments...]" >&2; exit 2 ;;
esac

./scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
  -DBRINDLEMOOR_BENCH=OFF "$option"
cmake --build "$build_dir" --target "$target"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "${only[@]}" "$@"
