#!/usr/bin/env bash
# Replays one recording of tests/replays/ as fast as it goes, headless (SDL's dummy video
# driver with the software renderer draws the same pixels on every machine): the game must
# reach the recording's end with every state digest matching, and its last picture must be
# the one kept beside the recording.
# Usage: replay.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR NAME
set -euo pipefail
game="$1"
source="$2"
out="$3/$4"
name="$4"
recording="$source/tests/replays/$name.tnr"
expected="$source/tests/replays/$name.png"
. "$source/tests/e2e/lib/xvfb.sh"
# System libraries keep a little memory to the end under the leak checker; only leaks from
# the game's own code fail the run (below).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}exitcode=0"

mkdir -p "$out"
rm -f "$out/last.png" "$out/game.log"
play="$out/play"
play_folder "$play" "$source"
code=0
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_VIDEODRIVER=dummy \
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    exec "$game" --replay "$recording" --fast --screenshot "$out/last.png") >"$out/game.log" 2>&1 || code=$?
cat "$out/game.log"
if [ "$code" -ne 0 ]; then
    echo "FAIL: the replay of $name ended with $code (3: the game played differently; 2: the recording was refused)" >&2
    echo "If a change of the game's rules is why, scripts/rerecord-replays makes new recordings." >&2
    exit 1
fi
if grep -q "LeakSanitizer" "$out/game.log" && grep -A40 "LeakSanitizer" "$out/game.log" | grep -q "$source/src/"; then
    echo "FAIL: memory leaked from the game's own code" >&2
    exit 1
fi
[ -s "$out/last.png" ] || { echo "FAIL: the replay of $name left no last picture" >&2; exit 1; }
pixels=$(compare -metric AE "$expected" "$out/last.png" "$out/difference.png" 2>&1 || true)
if [ "$pixels" != "0" ]; then
    echo "FAIL: the last picture of $name differs from tests/replays/$name.png in $pixels pixels" >&2
    echo "(this one: $out/last.png; the difference: $out/difference.png)" >&2
    exit 1
fi
echo "ok: $name replays to its end, its digests and its last picture as recorded"
