#!/usr/bin/env bash
# Plays the main menu as a player would, on a private virtual display: the window opens
# titled "Tarnholm" at 800 x 600, "Play" opens the second level and Escape closes it, a
# second start brings the first window back and exits with 1, "Exit" by mouse and by
# keyboard ends the game with 1, closing the window ends it with 0, and without a display
# it ends with -2.
# Usage: main_menu.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/main_menu"
. "$source/tests/e2e/lib/run.sh"

start_game() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
        exec "$game") >>"$out/game.log" 2>&1 &
    game_pid=$!
}

# Waits for the running game to end and checks its exit code.
expect_exit() {
    local expected="$1" what="$2" code
    wait_until "the game to end" game_ended || fail "$what: the game did not end"
    code=0
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq "$expected" ] || fail "$what: exit code $code, expected $expected"
    echo "ok: $what ends with $expected"
}

# The third row ("Options" on the first level, empty on the second).
third_row=200x35+50+150
row_brightness() {
    import -window "$window" "$out/row.png" && brightness "$third_row" "$out/row.png"
}
row_dimmer_than() { above "$1" "$(row_brightness)"; }
row_brighter_than() { above "$(row_brightness)" "$1"; }

# Waits until the game has drawn its menu: it loads the fonts, pictures and music before
# the first frame, which takes a while in sanitizer builds.
wait_for_menu() {
    wait_for_lit "$window" "$third_row" 0.01 "$out/row.png" || fail "the main menu was not drawn"
}

# --- without a display there is no window: a message and exit code -2 (254 to the shell)
code=0
(cd "$play" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$play/runtime" \
    XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy timeout 30 "$game") >"$out/no_display.log" 2>&1 || code=$?
[ "$code" -eq 254 ] || fail "without a display: exit code $code, expected 254"
grep -q "ERROR: Failed to create the Main Window." "$out/no_display.log" || fail "without a display: no message"
echo "ok: without a display the game ends with -2"

start_display

# --- the window and the first level
start_game
window=$(wait_for_window) || fail "no window"
xdotool getwindowgeometry "$window" | grep -q "Geometry: 800x600" || fail "client area is not 800 x 600"
wait_for_menu
import -window root "$out/main_menu.png"
xdotool windowfocus --sync "$window"
sleep 0.3
first=$(row_brightness)

# --- "Play" swaps in the second level, Escape brings the first back
press_key Return
wait_until "the second level" row_dimmer_than "$(awk -v a="$first" 'BEGIN { print a - 0.01 }')" ||
    fail "Play did not show the second level (third row $(row_brightness), first level $first)"
import -window root "$out/play_choices.png"
second=$(row_brightness)
press_key Escape
wait_until "the first level" row_brighter_than "$(awk -v b="$second" 'BEGIN { print b + 0.01 }')" ||
    fail "Escape did not bring the first level back (third row $(row_brightness), second level $second)"
echo "ok: Play shows the second level, Escape returns"

# --- a second start brings the first window back and exits with 1
xdotool windowunmap --sync "$window"
code=0
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    timeout 30 "$game") >>"$out/game.log" 2>&1 || code=$?
[ "$code" -eq 1 ] || fail "second start: exit code $code, expected 1"
window=$(wait_for_window) || fail "the first window did not come back"
kill -0 "$game_pid" || fail "the first copy ended"
echo "ok: a second start raises the first window and ends with 1"
xdotool windowfocus --sync "$window"

# --- the mouse: hover over "Exit" and click
xdotool mousemove --window "$window" 100 160
sleep 0.3
xdotool mousemove --window "$window" 100 260
sleep 0.3
# A press as long as a player's, so the frame loop sees the button down.
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
expect_exit 1 "clicking Exit"

# --- the keyboard: up from "Play" wraps to "Exit"
start_game
window=$(wait_for_window) || fail "no window"
wait_for_menu
xdotool windowfocus --sync "$window"
sleep 0.3
press_key Up
sleep 0.3
press_key Return
expect_exit 1 "confirming Exit"

# --- closing the window
start_game
window=$(wait_for_window) || fail "no window"
wait_for_menu
"$out/close_window" "$window"
expect_exit 0 "closing the window"

check_game_leaks
