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

# Normalised root-mean-square difference (0 … 1) of the same part of two screenshots, cut
# with ImageMagick's read modifier (no `convert`: a stand-in of that name may come first).
difference() {
    local region="$1" first="$2" second="$3"
    compare -metric RMSE "$first[$region]" "$second[$region]" null: 2>&1 |
        sed -e 's/.*(\(.*\)).*/\1/' || true
}
differs() { awk -v d="$1" -v t="$2" 'BEGIN { exit !(d > t) }'; }

start_display
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
# The main menu decodes its music before the first frame.
sleep 2
shot() { import -window "$window" "$out/$1.png"; }
shot menu

# --- Play, New Game
press_key Return
sleep 0.5
press_key Return
sleep 0.7
shot new_game
differs "$(difference 750x550+50+50 "$out/menu.png" "$out/new_game.png")" 0.05 ||
    fail "New Game did not open its screen"
echo "ok: New Game opens the new-game screen"

# --- the sniper on medium: right on the class row, down, right on the difficulty row
press_key Right
sleep 0.2
press_key Down
sleep 0.2
press_key Right
sleep 0.2
shot choice
differs "$(difference 100x120+130+105 "$out/new_game.png" "$out/choice.png")" 0.02 ||
    fail "the class frame did not move to the second class"
press_key Down
sleep 0.2
press_key Return
sleep 3.5
shot game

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
sleep 0.3
shot walked
differs "$(difference 800x400+0+0 "$out/game.png" "$out/walked.png")" 0.05 ||
    fail "holding D did not move the view"
echo "ok: the character walks and the view follows"

# --- Escape pauses over the menu backdrop, Escape again resumes
press_key Escape
sleep 0.5
shot paused
sky=$(difference 480x45+310+0 "$out/menu.png" "$out/paused.png")
differs "$sky" 0.05 && fail "the paused game does not show the menu backdrop (difference $sky)"
press_key Escape
sleep 0.5
shot resumed
differs "$(difference 480x45+310+0 "$out/menu.png" "$out/resumed.png")" 0.05 ||
    fail "Escape did not bring the game back"
echo "ok: Escape pauses and resumes"

# --- the pause menu's Exit goes back to the main menu, and a second game starts
press_key Escape
sleep 0.4
press_key Up
sleep 0.2
press_key Return
sleep 0.7
shot back_to_menu
differs "$(difference 200x250+40+40 "$out/menu.png" "$out/back_to_menu.png")" 0.05 &&
    fail "the pause menu's Exit did not return to the main menu"
echo "ok: the pause menu's Exit returns to the main menu"
press_key Return
sleep 0.5
press_key Return
sleep 0.7
shot new_game_again
differs "$(difference 750x550+50+50 "$out/back_to_menu.png" "$out/new_game_again.png")" 0.05 ||
    fail "New Game did not open its screen the second time"
# The screen keeps its choices and its focus: Begin is still the focused row.
press_key Return
sleep 3.5
shot second_game
mean=$(identify -format '%[fx:mean]' "$out/second_game.png")
awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }' || fail "the second game's picture is dark (mean $mean)"
differs "$(difference 800x600+0+0 "$out/new_game_again.png" "$out/second_game.png")" 0.1 ||
    fail "the second game did not start"
echo "ok: a second game starts after leaving the first"

# --- closing the window
"$out/close_window" "$window"
for tries in $(seq 1 200); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
echo "ok: closing the window ends the game with 0"

check_game_leaks
