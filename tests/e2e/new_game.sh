#!/usr/bin/env bash
# Starts a new game as a player would, on a private virtual display: "Play", "New Game", a
# class and a difficulty chosen with the arrows, "Begin"; the world fades in around the
# character, which walks with D; Escape shows the menu backdrop and Escape again brings the
# world back; the pause menu's Exit returns to the main menu and a second game starts;
# closing the window ends the game with 0. Screenshots stay in the output folder.
# Usage: new_game.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/new_game"
. "$source/tests/e2e/lib/run.sh"

differs() { above "$1" "$2"; }

# Waits for a game to begin: the loading screen (over the menu backdrop) gives way to the
# world, which fades in from black over two seconds of game time. NAME.png is the world.
wait_for_world() {
    wait_for_change "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/$1.png" ||
        fail "$1: the loading screen did not give way to the world"
    wait_for_lit "$window" 800x600+0+0 0.2 "$out/$1.png" || fail "$1: the world stayed dark"
    wait_for_still "$window" 800x600+0+0 0.01 "$out/$1.png" || fail "$1: the world did not finish fading in"
}

start_display
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
shot() { import -window "$window" "$out/$1.png"; }
# The main menu loads its fonts, pictures and music before the first frame: wait for the
# rows to be drawn.
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"

# --- Play, New Game; each key once the screen shows the last one's result
press_key Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
    fail "Play did not show the second level"
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/play_choices.png" 0.05 "$out/new_game.png" ||
    fail "New Game did not open its screen"
echo "ok: New Game opens the new-game screen"

# --- the sniper on medium: right on the class row, down, right on the difficulty row
press_key Right
wait_for_change "$window" 100x120+130+105 "$out/new_game.png" 0.02 "$out/class.png" ||
    fail "the class frame did not move to the second class"
press_key Down
sleep 0.2
press_key Right
wait_for_change "$window" 100x110+140+390 "$out/new_game.png" 0.02 "$out/choice.png" ||
    fail "the difficulty frame did not move to medium"
press_key Down
sleep 0.2
press_key Return
wait_for_world game

# --- the world, faded in, around the character
mean=$(identify -format '%[fx:mean]' "$out/game.png")
awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }' || fail "the game picture is dark (mean $mean)"
differs "$(difference 800x600+0+0 "$out/new_game.png" "$out/game.png")" 0.1 ||
    fail "Begin did not leave the new-game screen"
echo "ok: Begin fades the world in"

xdotool mousemove --window "$window" 650 280
sleep 0.3
xdotool keydown d
sleep 1.0
xdotool keyup d
wait_for_change "$window" 800x400+0+0 "$out/game.png" 0.05 "$out/walked.png" ||
    fail "holding D did not move the view"
echo "ok: the character walks and the view follows"

# --- Escape pauses over the menu backdrop, Escape again resumes
press_key Escape
wait_for_match "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/paused.png" ||
    fail "the paused game does not show the menu backdrop"
press_key Escape
wait_for_change "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/resumed.png" ||
    fail "Escape did not bring the game back"
echo "ok: Escape pauses and resumes"

# --- the pause menu's Exit goes back to the main menu, and a second game starts
press_key Escape
wait_for_match "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/paused_again.png" ||
    fail "Escape did not pause the game again"
press_key Up
sleep 0.2
press_key Return
wait_for_match "$window" 200x250+40+40 "$out/menu.png" 0.05 "$out/back_to_menu.png" ||
    fail "the pause menu's Exit did not return to the main menu"
echo "ok: the pause menu's Exit returns to the main menu"
press_key Return
wait_for_change "$window" 200x35+50+150 "$out/back_to_menu.png" 0.05 "$out/play_choices_again.png" ||
    fail "Play did not show the second level the second time"
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/play_choices_again.png" 0.05 "$out/new_game_again.png" ||
    fail "New Game did not open its screen the second time"
# The screen keeps its choices and its focus: Begin is still the focused row.
press_key Return
wait_for_world second_game
differs "$(difference 800x600+0+0 "$out/new_game_again.png" "$out/second_game.png")" 0.1 ||
    fail "the second game did not start"
echo "ok: a second game starts after leaving the first"

# --- closing the window
"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
echo "ok: closing the window ends the game with 0"

check_game_leaks
