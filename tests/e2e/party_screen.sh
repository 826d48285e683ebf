#!/usr/bin/env bash
# The party screen as a player meets it, on a private virtual display with a window manager:
# a save of the shipped world with a Gunslinger and two companions beside it (a Brawler and a
# Medic) is loaded from the main menu; the developer console's Kill brings up the party
# screen with both portraits; Right and Enter hand the game to the Medic, whose portrait the
# HUD then shows; Kill again and a click on the one portrait left hands it to the Brawler;
# Kill once more and nobody is left: the lose screen. Screenshots stay in the output folder.
# Usage: party_screen.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 420
set -euo pipefail
game="$1"
source="$2"
out="$3/party_screen"
. "$source/tests/e2e/lib/run.sh"

mkdir -p "$play/config" "$play/data/Tarnholm"
chmod 700 "$play/config"
# The companions stand on the road beside the start, one tile either side.
companions='<Spawn SpawnType="NPC" IsEnemy="0" X="73" Y="338" Class="Brawler" Level="3" PartyMate="1" Melee="1" Quality="0"/>'
companions+='<Spawn SpawnType="NPC" IsEnemy="0" X="75" Y="338" Class="Medic" Level="4" PartyMate="1" Pistol="2" Quality="1"/>'
sed -e "s#\(<Spawn SpawnType=\"Player\"[^>]*/>\)#\1$companions#" \
    "$source/world.xml" >"$play/data/Tarnholm/Company.xml"
grep -q 'Class="Medic" Level="4" PartyMate="1"' "$play/data/Tarnholm/Company.xml" || fail "no fixture save"

sky=480x45+310+0
whole=800x600+0+0
card=400x300+200+150
# The party screen's portraits (member i at x = 150 i + 100, y = 150, 130 pixels a side) and
# the HUD's portrait of the driven character.
first_portrait=130x130+100+150
second_portrait=130x130+250+150
hud_portrait=64x64+32+56

tap() {
    xdotool keydown "$1"
    sleep 0.25
    xdotool keyup "$1"
    sleep 0.25
}
shot() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended (before screenshot $1)"
    timeout 20 import -window "$window" "$out/$1.png" || fail "no screenshot $1"
}
console() {
    shot console_before
    tap grave
    wait_for_change "$window" "$whole" "$out/console_before.png" 0.05 "$out/console_open.png" ||
        fail "the console did not open"
    type_watching "$window" 300x20+0+580 "$1" "$out/console_typed.png" || fail "the console did not take $1"
    tap Return
    tap grave
}
# The portraits' squares are lit over the darkened world; an empty square stays dark.
portrait_shown() { above "$(brightness "$1" "$out/$2.png")" 0.25; }

start_display
openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null || true; cleanup' EXIT
wait_for_window_manager || fail "openbox did not start"

(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
    SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 700 580
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"

# --- Play, Load Game, the one save
tap Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
    fail "Play did not show the second level"
tap Down
tap Return
wait_for_lit "$window" "$card" 0.7 "$out/load_list.png" || fail "Load Game did not list the save"
tap Return
wait_for_change "$window" "$sky" "$out/menu.png" 0.05 "$out/world.png" || fail "loading the save did not start the game"
wait_for_lit "$window" "$whole" 0.2 "$out/world.png" || fail "the world stayed dark"
# The fade lies over everything, the HUD too; the HUD's portrait stands still once it is over.
wait_for_still "$window" 60x60+33+58 0.01 "$out/world.png" || fail "the world did not finish fading in"
echo "ok: the save with two companions loads"

# --- the driven character dies: the party screen asks who drives on
console "Kill"
wait_for_change "$window" "$whole" "$out/world.png" 0.1 "$out/party.png" ||
    fail "Kill with companions left did not open the party screen"
sleep 1
shot party
portrait_shown "$first_portrait" party || fail "the party screen shows no first portrait"
portrait_shown "$second_portrait" party || fail "the party screen shows no second portrait"
portrait_shown 130x130+400+150 party && fail "the party screen shows a third portrait"
echo "ok: the party screen shows both companions"

# Right, then Enter: the Medic drives on; the HUD's portrait is another.
tap Right
tap Return
wait_for_change "$window" "$whole" "$out/party.png" 0.1 "$out/as_medic.png" ||
    fail "Enter on the party screen did not go back to the game"
sleep 1
shot as_medic
above "$(difference "$hud_portrait" "$out/world.png" "$out/as_medic.png")" 0.05 ||
    fail "the HUD still shows the dead character's portrait"
echo "ok: Right and Enter hand the game to the second companion"

# --- again: one portrait left, picked with the mouse
console "Kill"
wait_for_change "$window" "$whole" "$out/as_medic.png" 0.1 "$out/party_again.png" ||
    fail "the second Kill did not open the party screen"
sleep 1
shot party_again
portrait_shown "$second_portrait" party_again && fail "the party screen still shows the companion who took over"
xdotool mousemove --window "$window" 165 215
sleep 0.3
xdotool click 1
wait_for_change "$window" "$whole" "$out/party_again.png" 0.1 "$out/as_brawler.png" ||
    fail "clicking the portrait did not go back to the game"
sleep 1
shot as_brawler
above "$(difference "$hud_portrait" "$out/as_medic.png" "$out/as_brawler.png")" 0.05 ||
    fail "the HUD did not change to the last companion"
echo "ok: a click on the portrait hands the game to the last companion"

# --- once more: nobody is left, the game is lost
xdotool mousemove --window "$window" 700 580
console "Kill"
wait_for_change "$window" "$whole" "$out/as_brawler.png" 0.1 "$out/lost.png" || fail "the last Kill did not end the game"
sleep 3.5
shot lose_menu
echo "ok: with nobody left the game is lost"

"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
check_game_leaks
