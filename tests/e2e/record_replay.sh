#!/usr/bin/env bash
# Records a game as a player plays it on a private virtual display (Play, New Game, Begin, a
# walk, the pause menu's Exit, the main menu's Exit), then replays the recording: headless as
# fast as it goes, and in the window at the recorded pace while keys are pressed that the
# replay must ignore; Escape twice ends a replay. A game killed by a crash signal leaves a
# recording that replays up to the crash. Files that are not whole recordings are refused with
# exit code 2 before any window opens.
# Usage: record_replay.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/record_replay"
. "$source/tests/e2e/lib/run.sh"

recording="$out/game.tnr"
rm -f "$out"/*.tnr "$out"/*.txt

# expect_code CODE NAME OPTIONS...: runs the game in the play folder with the options, what
# it says into $out/NAME.txt, and fails unless it ends with CODE. HEADLESS=1 runs it on SDL's
# dummy video driver.
expect_code() {
    local expected="$1" name="$2" code=0
    shift 2
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
        exec env ${HEADLESS:+SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software} "$game" "$@") >"$out/$name.txt" 2>&1 ||
        code=$?
    [ "$code" -eq "$expected" ] || { cat "$out/$name.txt" >&2; fail "$name: exit code $code, expected $expected"; }
}
expect_text() {
    grep -qF -- "$2" "$out/$1.txt" || { cat "$out/$1.txt" >&2; fail "$1: no \"$2\" in what the game said"; }
}

start_display

# --- record a game as a player plays it
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game" --record "$recording") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"
press_key Return
sleep 0.4
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/menu.png" 0.05 "$out/new_game.png" || fail "New Game did not open"
press_key Down
sleep 0.2
press_key Down
sleep 0.2
press_key Return
wait_for_change "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/world.png" || fail "the game did not begin"
xdotool mousemove --window "$window" 600 200
xdotool keydown d
sleep 1.0
xdotool keyup d
press_key Escape
wait_for_match "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/paused.png" || fail "Escape did not pause"
press_key Up
sleep 0.2
press_key Return
wait_for_match "$window" 200x250+40+40 "$out/menu.png" 0.05 "$out/back.png" || fail "Exit did not lead to the menu"
# The main menu's Exit: the game ends itself, and so does the recording.
press_key Up
sleep 0.2
press_key Return
wait_until "the game to end" game_ended || fail "the main menu's Exit did not end the game"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 1 ] || fail "the recorded game ended with $code, expected 1 (quit from the menu)"
[ -s "$recording" ] || fail "no recording was written"
echo "ok: a game played to the main menu's Exit is recorded ($(stat -c %s "$recording") bytes)"

# --- replay it headless, as fast as it goes
HEADLESS=1 expect_code 0 fast --replay "$recording" --fast --screenshot "$out/fast.png"
expect_text fast "to its end"
expect_text fast "all matching the recording"
[ -s "$out/fast.png" ] || fail "the fast replay left no picture"
echo "ok: the recording replays to its end with every digest matching"

# --- replay it in the window at the recorded pace; the player's keys change nothing
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game" --replay "$recording") >"$out/paced.txt" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window for the replay"
xdotool windowfocus --sync "$window"
for key in Down Down Return Right Escape Return; do
    press_key "$key"
    sleep 0.3
done
wait_until "the replay to end" game_ended || fail "the replay did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || { cat "$out/paced.txt" >&2; fail "the paced replay ended with $code"; }
expect_text paced "all matching the recording"
echo "ok: a replay in the window ignores the player's keys and matches the recording"

# --- Escape twice within a second ends a replay
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game" --replay "$recording") >"$out/escape.txt" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window for the replay"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/escape_menu.png" || fail "the replay drew no menu"
press_key Escape
sleep 0.2
press_key Escape
wait_until "the replay to stop" game_ended || fail "Escape twice did not end the replay"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "a replay ended with Escape gave $code"
expect_text escape "replay stopped with Escape at frame"
echo "ok: Escape twice ends a replay"

# --- a crash signal leaves a recording of everything up to it (what the crash prints goes to
# crash.log: a sanitizer's report of the signal is not a leak)
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game" --record "$out/crashed.tnr") >"$out/crash.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/crash_menu.png" || fail "the main menu was not drawn"
press_key Down
sleep 1.5
kill -SEGV "$game_pid"
wait "$game_pid" || true
game_pid=""
HEADLESS=1 expect_code 0 crashed --replay "$out/crashed.tnr" --fast
expect_text crashed "without its end"
expect_text crashed "to its end"
echo "ok: a crashed game's recording replays up to the crash"

# --- files that are not whole recordings: exit code 2 and the reason, before any window
size=$(stat -c %s "$recording")
head -c $((size - 5)) "$recording" >"$out/cut.tnr"
cp "$recording" "$out/damaged.tnr"
printf '\x55' | dd of="$out/damaged.tnr" bs=1 seek=$((size / 2)) conv=notrunc status=none
for case in "cut.tnr:it is truncated" "damaged.tnr:it is damaged" "missing.tnr:it cannot be read"; do
    file="${case%%:*}"
    reason="${case#*:}"
    expect_code 2 "refused_$file" --replay "$out/$file"
    expect_text "refused_$file" "cannot replay '$out/$file': $reason"
done
expect_code 2 refused_world --replay "$source/world.xml"
expect_text refused_world "it is not a Tarnholm recording"
if xdotool search --name '^Tarnholm$' >/dev/null 2>&1; then
    fail "a refused recording opened a window"
fi
echo "ok: cut, damaged, missing and foreign files are refused with 2 before a window opens"

check_game_leaks
