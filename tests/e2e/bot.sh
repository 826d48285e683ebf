#!/usr/bin/env bash
# The bot: `--bot CLASS DIFFICULTY` with wrong words is a usage error before any window opens;
# a fast bot run headless starts a new game from the main menu by itself and plays; stopped
# (as a closed window stops it) it prints its summary line, and its recording replays with every
# digest matching, which shows that it played through the input alone.
# Usage: bot.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/bot"
. "$source/tests/e2e/lib/run.sh"
rm -f "$out"/*.tnr "$out"/*.txt

run_headless() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
        SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software exec "$game" "$@")
}
expect_text() {
    grep -qF -- "$2" "$out/$1.txt" || { cat "$out/$1.txt" >&2; fail "$1: no \"$2\" in what the game said"; }
}

# --- wrong words: exit code 2 and what is wrong
for case in "class:'--bot' needs a class:--bot Wizard Easy" \
    "difficulty:'--bot' needs a difficulty:--bot Medic Impossible" \
    "fast:'--fast' needs '--replay' or '--bot':--fast" \
    "objectives:'--bot-objectives' needs a number:--bot Medic Easy --bot-objectives none" \
    "replay:cannot replay one:--bot Medic Easy --replay $out/none.tnr" \
    "seed:'--seed' needs a whole number:--seed 4294967296"; do
    IFS=: read -r name message words <<<"$case"
    code=0
    # shellcheck disable=SC2086 # the words are split on purpose
    run_headless $words >"$out/$name.txt" 2>&1 || code=$?
    [ "$code" -eq 2 ] || { cat "$out/$name.txt" >&2; fail "$name: exit code $code, expected 2"; }
    expect_text "$name" "$message"
done
echo "ok: wrong bot options are usage errors"

# --- a fast run: the bot gets from the main menu into a new game and plays until stopped
recording="$out/run.tnr"
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software exec "$game" --bot Sniper Easy --fast --seed 3 --record "$recording") \
    >"$out/run.txt" 2>>"$out/game.log" &
game_pid=$!
E2E_TIMEOUT=120 wait_until "the bot to begin a game" grep -qs "a new game has begun" "$out/run.txt" ||
    fail "the bot did not start a game from the main menu"
# A few seconds of play: the recording grows by what the bot does.
begun=$(stat -c %s "$recording")
recording_grew() { [ "$(stat -c %s "$recording")" -gt $((begun + 20000)) ] || game_ended; }
E2E_TIMEOUT=180 wait_until "the bot to play" recording_grew || fail "the bot's recording did not grow"
kill -TERM "$game_pid" 2>/dev/null || true
code=0
wait "$game_pid" || code=$?
game_pid=""
# Stopped (0), or lost before it could be stopped (4): either way it ends with its line.
[ "$code" -eq 0 ] || [ "$code" -eq 4 ] || { cat "$out/run.txt" >&2; fail "the bot run ended with $code"; }
grep -qE "tarnholm: bot Sniper Easy: (stopped before the end|lost) after 0:[0-9:]+ game time, [0-9]+ deaths?, level [0-9]+, reputation -?[0-9]+, objectives [0-9]+ of [0-9]+" "$out/run.txt" ||
    { cat "$out/run.txt" >&2; fail "no summary line"; }
grep -q "after 0:00:00 game time" "$out/run.txt" && fail "the bot played no game time"
check_game_leaks
echo "ok: $(grep 'game time' "$out/run.txt")"

# --- its recording replays exactly: the bot moved nothing but through the input
run_headless --replay "$recording" --fast >"$out/replay.txt" 2>&1 || { cat "$out/replay.txt" >&2; fail "the bot's recording did not replay"; }
expect_text replay "all matching the recording"
echo "ok: the bot's recording replays with every digest matching"
