#!/usr/bin/env bash
# Runs the game in a window under a virtual display on a fresh data folder, leaves the board alone
# and prints the CPU the game's process used, as a percentage of one core; fails above the limit.
#   scripts/still-board-cpu.sh [seconds to measure (10)] [limit in % (5)] [game (build/test/src/app/brindlemoor)]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-10}"
limit="${2:-5}"
game="${3:-build/test/src/app/brindlemoor}"
settle=4  # the level loads and its opening motions end

data="$(mktemp -d)"
cleanup() {
    # The game first, and then xvfb-run is left to end by itself, which stops its display: stopping
    # xvfb-run leaves the game, or the display, running.
    if [ -n "${game_pid:-}" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
    elif [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    if [ -n "${pid:-}" ]; then
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$data"
}
trap cleanup EXIT

# The game runs as the virtual display's child; its own id is what we measure.
xvfb-run -a "$game" --data-dir "$data" >"$data/game.log" 2>&1 &
pid=$!
game_pid=""
for _ in $(seq 50); do
    game_pid="$(pgrep -P "$pid" -f "$(basename "$game")" | head -1 || true)"
    if [ -z "$game_pid" ]; then  # xvfb-run may exec the program under a shell of its own
        for child in $(pgrep -P "$pid" || true); do
            game_pid="$(pgrep -P "$child" -f "$(basename "$game")" | head -1 || true)"
            [ -n "$game_pid" ] && break
        done
    fi
    [ -n "$game_pid" ] && break
    sleep 0.1
done
if [ -z "$game_pid" ]; then
    echo "still-board-cpu: the game did not start" >&2
    cat "$data/game.log" >&2
    exit 2
fi

sleep "$settle"
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(ticks)"
end="$(date +%s.%N)"
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "still-board-cpu: the game ended early" >&2
    cat "$data/game.log" >&2
    exit 2
fi

percent="$(awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
    'BEGIN { printf "%.1f", 100 * t / hz / (e - s) }')"
echo "still board: ${percent} % of one core over ${seconds} s (limit ${limit} %)"
awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p <= l) }'
