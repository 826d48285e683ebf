#!/usr/bin/env bash
# Plays the real game on a private virtual display for a while and prints its resident
# memory: at the first menu frame, once a new game has begun, at the end, and the peak of the
# whole run (VmHWM). The character walks a square round the start the whole time. Compare the
# peak with bench_empty_window's on the same renderer: the difference is what the game's own
# data costs.
#   bench/play_memory.sh build/release/tarnholm [SECONDS (300)] [software]
# The third argument picks the software renderer instead of the one the game chooses.
set -euo pipefail
game="$(realpath "$1")"
seconds="${2:-300}"
source="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
. "$source/tests/e2e/lib/run.sh"
if [ "${3:-}" = "software" ]; then
    export SDL_RENDER_DRIVER=software
fi

memory() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$game_pid/status"; }
report() { awk -v what="$1" -v kb="$2" 'BEGIN { printf "%-20s %8.1f MB\n", what, kb / 1024 }'; }

start_display
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
    SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"
report "menu" "$(memory VmRSS)"

# Play, New Game, Begin with the first class on the first difficulty.
press_key Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/choices.png" || fail "no second level"
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/choices.png" 0.05 "$out/new_game.png" || fail "no new-game screen"
# The screen takes keys once it has drawn itself: from the class row down to the difficulty
# row, down to Begin.
sleep 1
press_key Down
sleep 0.5
press_key Down
sleep 0.5
press_key Return
wait_for_change "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/game.png" || fail "the game did not begin"
wait_for_lit "$window" 800x600+0+0 0.2 "$out/game.png" || fail "the world stayed dark"
# The loading screen is as bright as the world: wait for the HUD's portrait frame too.
sleep 3
report "game begun" "$(memory VmRSS)"
report "peak so far" "$(memory VmHWM)"

end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    for key in d s a w; do
        xdotool keydown "$key"
        sleep 1.5
        xdotool keyup "$key"
    done
done
import -window "$window" "$out/end.png"
report "end of play" "$(memory VmRSS)"
report "peak (VmHWM)" "$(memory VmHWM)"
echo "screenshots: $out"
