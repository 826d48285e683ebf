#!/usr/bin/env bash
# A game saved at a save point and loaded from the main menu, as a player plays it on a
# private virtual display: a new game, a walk from the start to the first save point with E
# pressed along the way until its screen opens, "New Save" with a name typed (a dot is
# refused with a word on the screen), the save written under exactly that name, the pause
# menu's Exit, the game closed; started again, Load Game lists the save and loads it, and
# the world shows the same place as when it was saved. Screenshots stay in the output folder.
# Usage: save_and_load.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 420
set -euo pipefail
game="$1"
source="$2"
out="$3/save_and_load"
. "$source/tests/e2e/lib/run.sh"

mkdir -p "$play/config"
chmod 700 "$play/config"
saves="$play/data/Tarnholm"
name=Trail7

# The save screen's middle card is white; the loading screen's title lies in this band of
# the backdrop's sky, which the world covers; the pause menu's and main menu's rows.
card=400x300+200+150
sky=480x45+310+0
menu_rows=200x250+40+40
# The world round the character, above the tutorial's box.
view=800x430+0+0

start_game() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
        SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window) || fail "no window"
    xdotool windowfocus --sync "$window"
    # Where no screen has anything under it.
    xdotool mousemove --window "$window" 700 580
    wait_for_lit "$window" 200x35+50+150 0.01 "$out/${1}.png" || fail "the main menu was not drawn"
}

# A key as a player taps it, with a gap after it: two presses with none read as one.
tap() {
    xdotool keydown "$1"
    sleep 0.25
    xdotool keyup "$1"
    sleep 0.25
}
# Holds a key for a short step.
step() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.05
}
shot() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended (before screenshot $1)"
    timeout 20 import -window "$window" "$out/$1.png" || fail "no screenshot $1"
}
bright() { above "$(brightness "$1" "$out/$2.png")" "$3"; }

close_game() {
    "$out/close_window" "$window"
    wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
    local code=0
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
}

start_display
openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null || true; cleanup' EXIT
wait_for_window_manager || fail "openbox did not start"

# --- a new game
start_game menu
tap Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
    fail "Play did not show the second level"
tap Return
wait_for_change "$window" 750x550+50+50 "$out/play_choices.png" 0.05 "$out/new_game.png" ||
    fail "New Game did not open its screen"
# The class and the difficulty as they are shown (Gunslinger, Easy), then Begin.
tap Down
tap Down
tap Return
wait_for_change "$window" "$sky" "$out/menu.png" 0.05 "$out/world.png" || fail "the new game did not start"
wait_for_lit "$window" 800x600+0+0 0.2 "$out/world.png" || fail "the world stayed dark"
# The fade lies over everything, the HUD too; the HUD's portrait stands still once it is over.
wait_for_still "$window" 60x60+33+58 0.01 "$out/world.png" || fail "the world did not finish fading in"
echo "ok: a new game is under way"

# --- the first save point lies five tiles right of the start and two down. The character
# walks there in short steps, row after row, pressing E after each, until the screen opens.
opened=""
direction=d
for pass in 1 2 3 4 5; do
    step s
    for steps in $(seq 1 16); do
        step "$direction"
        tap e
        shot walking
        if bright "$card" walking 0.75; then
            opened=yes
            break 2
        fi
    done
    [ "$direction" = d ] && direction=a || direction=d
done
[ -n "$opened" ] || fail "walking round the first save point, E never opened the save screen"
wait_for_still "$window" "$card" 0.01 "$out/save_screen.png" || fail "the save screen did not settle"
echo "ok: E at the save point opens the save screen"

# --- "New Save", a name typed; a dot is refused with a word, the name stays as it was
tap Return
wait_for_change "$window" 300x40+320+160 "$out/save_screen.png" 0.05 "$out/name_box.png" ||
    fail "\"New Save\" did not ask for a name"
type_watching "$window" 250x24+326+166 "Trail" "$out/name_typing.png" || fail "the name did not take the letters typed"
tap period
wait_for_change "$window" 300x30+350+250 "$out/name_box.png" 0.02 "$out/name_refused.png" ||
    fail "a dot in the name was not refused on the screen"
type_watching "$window" 250x24+326+166 "7" "$out/name_typing.png" || fail "the name did not take the digit typed"
sleep 0.3
shot name_typed
tap Return
wait_for_file "$saves/$name.xml" || fail "no save $name.xml was written"
[ "$(ls "$saves")" = "$name.xml" ] || fail "the save folder holds $(ls "$saves"), not just $name.xml"
grep -q "Class=\"Gunslinger\"" "$saves/$name.xml" || fail "the save does not hold the class"
wait_for_change "$window" "$card" "$out/name_typed.png" 0.05 "$out/saved.png" || fail "saving did not close the screen"
echo "ok: the game is saved as $name"

# The place it was saved at, once the word that it was saved and any banner have gone.
sleep 6
wait_for_still "$window" "$view" 0.03 "$out/saved_place.png" || fail "the world did not stand still after saving"

# --- the pause menu's Exit, then the game closed
tap Escape
wait_for_match "$window" "$sky" "$out/menu.png" 0.05 "$out/paused.png" || fail "Escape did not pause"
tap Up
tap Return
wait_for_match "$window" "$menu_rows" "$out/menu.png" 0.05 "$out/back_to_menu.png" ||
    fail "the pause menu's Exit did not return to the main menu"
close_game
echo "ok: the game closes after saving"

# --- started again: Load Game lists the save and loads it
start_game menu_again
tap Return
wait_for_change "$window" 200x35+50+150 "$out/menu_again.png" 0.05 "$out/play_choices_again.png" ||
    fail "Play did not show the second level"
tap Down
tap Return
wait_for_lit "$window" "$card" 0.7 "$out/load_list.png" || fail "Load Game shows no save card"
tap Return
wait_for_change "$window" "$sky" "$out/menu_again.png" 0.05 "$out/loaded.png" || fail "loading the save did not start the game"
wait_for_lit "$window" 800x600+0+0 0.2 "$out/loaded.png" || fail "the loaded game stayed dark"
# The fade-in and the place's banner.
sleep 6
wait_for_still "$window" "$view" 0.03 "$out/loaded_place.png" || fail "the loaded world did not stand still"
# A save keeps whole pixels, so the picture may lie up to a pixel off; a place a tile away
# differs by 0.2 and more.
change=$(difference "$view" "$out/saved_place.png" "$out/loaded_place.png")
above "$change" 0.12 && fail "the loaded game does not show the place it was saved at (difference $change)"
echo "ok: the loaded game shows the place it was saved at (difference $change)"

# --- saved again where it stands: the save screen shows the first save's card, and the
# second save holds the character exactly as the first did
player_row() { grep -o 'SpawnType="Player"[^>]*' "$1"; }
tap e
wait_for_lit "$window" "$card" 0.7 "$out/save_screen_listed.png" || fail "E at the save point did not open the save screen again"
tap Right
tap Return
wait_for_change "$window" 300x40+320+160 "$out/save_screen_listed.png" 0.05 "$out/name_box_again.png" ||
    fail "\"New Save\" did not ask for a name the second time"
type_watching "$window" 250x24+326+166 "Again1" "$out/name_again.png" || fail "the second name did not take what was typed"
tap Return
wait_for_file "$saves/Again1.xml" || fail "no second save was written"
[ "$(player_row "$saves/Again1.xml")" = "$(player_row "$saves/$name.xml")" ] ||
    fail "the loaded character differs from the saved one: $(player_row "$saves/Again1.xml") against $(player_row "$saves/$name.xml")"
echo "ok: the loaded character is the saved one: $(player_row "$saves/$name.xml")"

close_game
check_game_leaks
