#!/usr/bin/env bash
# A short bot run, the long test of the game in small: a sniper on Easy, played by the bot from
# the main menu, as fast as it goes, does the first two objectives (look around Bobville, then
# follow the road to Fudge past the first bandits). The seed makes a run the same each time;
# a change of the game's rules may change how a seed plays, so a few seeds are tried, and the
# run fails only when none gets there. What each said stays in the output folder.
# Usage: bot_short.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/bot_short"
. "$source/tests/e2e/lib/run.sh"
rm -f "$out"/*.txt "$out"/*.tnr

for seed in 3 4 5 6 7; do
    code=0
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
        SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
        exec "$game" --bot Sniper Easy --fast --seed "$seed" --bot-objectives 2 --record "$out/seed$seed.tnr") \
        >"$out/seed$seed.txt" 2>&1 || code=$?
    grep "tarnholm: bot" "$out/seed$seed.txt" | tail -n 1
    if [ "$code" -eq 0 ] && grep -q "reached the objectives asked for.*objectives 2 of" "$out/seed$seed.txt"; then
        cat "$out/seed$seed.txt" >"$out/game.log"
        check_game_leaks
        echo "ok: the bot did the first two objectives (seed $seed)"
        exit 0
    fi
    [ "$code" -eq 4 ] || [ "$code" -eq 5 ] || { cat "$out/seed$seed.txt" >&2; fail "seed $seed: exit code $code"; }
done
fail "the bot did not do the first two objectives with any seed tried"
