#!/usr/bin/env bash
# Plays the menus outside the game and the pause menu's screens as a player would, on a
# private virtual display with a window manager: both volumes and full screen are changed in
# Options, and after leaving and starting the game again they are still set (and written to
# the player's settings folder, not the shipped defaults); the instructions' two pages and the
# rising credits open from the main menu; a save in the save folder is listed by Load Game,
# loaded, and over the paused game the instructions and options open and return; then the save
# is deleted after the question. Screenshots stay in the output folder.
# Usage: menus.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/menus"
. "$source/tests/e2e/lib/run.sh"

settings="$play/config/Tarnholm/Options.txt"
mkdir -p "$play/config" "$play/data/Tarnholm"
chmod 700 "$play/config"

# A save as the game writes one: the shipped world with a sniper's spawn and an objective.
sed -e 's/<World rows=/<World currentObjective="Tutorial" rows=/' \
    -e 's/\(<Spawn SpawnType="Player"[^>]*\) Class="[A-Za-z]*"/\1 Class="Sniper" Difficulty="1" Level="5"/' \
    "$source/world.xml" >"$play/data/Tarnholm/Frontier.xml"
grep -q 'Class="Sniper" Difficulty="1" Level="5"' "$play/data/Tarnholm/Frontier.xml" || fail "no fixture save"

start_game() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
        SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window) || fail "no window"
    take_focus
}

# Gives the window the keyboard (again after a switch of mode) and parks the pointer.
take_focus() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool windowfocus --sync "$window"
    park_pointer
}

# The region of the 800 x 600 picture WIDTHxHEIGHT+X+Y as it lies in the window now: in full
# screen the picture is scaled to fit, with bars where the aspects differ.
on_screen() {
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
    echo "$1 $geometry" | awk '{
        split($1, r, /[x+]/); split($2, g, "x");
        s = g[1] / 800 < g[2] / 600 ? g[1] / 800 : g[2] / 600;
        ox = (g[1] - 800 * s) / 2; oy = (g[2] - 600 * s) / 2;
        printf "%dx%d+%d+%d\n", r[1] * s, r[2] * s, ox + r[3] * s, oy + r[4] * s }'
}

# The rows and buttons follow the pointer when it moves over them (as it seems to when the
# picture moves under it on a switch to full screen): keep it where no screen has anything.
park_pointer() { xdotool mousemove --window "$window" 700 580; }

# A key pressed and let go as a player would, with a pause after it: the game samples the
# keyboard once a frame, so two presses with no gap between them would read as one.
tap() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.15
}

shot() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended (before screenshot $1)"
    timeout 20 import -window "$window" "$out/$1.png" || fail "no screenshot $1"
}

# Normalised root-mean-square difference (0 … 1) of the same part of two screenshots.
difference() {
    compare -metric RMSE "$2[$1]" "$3[$1]" null: 2>&1 | sed -e 's/.*(\(.*\)).*/\1/' || true
}
differs() { awk -v d="$1" -v t="$2" 'BEGIN { exit !(d > t) }'; }

# Takes screenshot NAME until REGION differs from screenshot REF by more than 0.03, or fails.
wait_for_change() {
    local region="$1" ref="$2" name="$3" what="$4" tries
    for tries in $(seq 1 150); do
        shot "$name"
        differs "$(difference "$region" "$out/$ref.png" "$out/$name.png")" 0.03 && return 0
        sleep 0.2
    done
    fail "$what"
}

# Takes screenshot NAME until REGION matches screenshot REF within 0.03, or fails.
wait_for_match() {
    local region="$1" ref="$2" name="$3" what="$4" tries
    for tries in $(seq 1 150); do
        shot "$name"
        differs "$(difference "$region" "$out/$ref.png" "$out/$name.png")" 0.03 || return 0
        sleep 0.2
    done
    fail "$what"
}

# Takes screenshot NAME until the mean brightness of REGION is `above` or `below` VALUE.
wait_for_brightness() {
    local region="$1" name="$2" side="$3" value="$4" what="$5" tries mean
    for tries in $(seq 1 150); do
        shot "$name"
        mean=$(brightness "$region" "$name")
        if [ "$side" = above ]; then
            awk -v m="$mean" -v v="$value" 'BEGIN { exit !(m > v) }' && return 0
        else
            awk -v m="$mean" -v v="$value" 'BEGIN { exit !(m < v) }' && return 0
        fi
        sleep 0.2
    done
    fail "$what (brightness $mean)"
}

# Waits until the window's size is WIDTHxHEIGHT.
wait_for_size() {
    local size="$1" what="$2" tries
    for tries in $(seq 1 150); do
        xdotool getwindowgeometry "$window" | grep -q "Geometry: $size" && return 0
        sleep 0.2
    done
    fail "$what (window is $(xdotool getwindowgeometry "$window" | grep Geometry))"
}

# Waits until the settings file holds TEXT.
wait_for_settings() {
    local text="$1" tries
    for tries in $(seq 1 50); do
        [ "$(cat "$settings" 2>/dev/null)" = "$text" ] && return 0
        sleep 0.2
    done
    fail "the settings file holds '$(cat "$settings" 2>/dev/null)', expected '$text'"
}

# Mean brightness (0 … 1) of a region of a screenshot.
brightness() { identify -format '%[fx:mean]' "$out/$2.png[$1]"; }

close_and_expect_zero() {
    local tries code
    "$out/close_window" "$window"
    for tries in $(seq 1 200); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    code=0
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
}

# The main menu's rows without the marker beside them, the music slider, the SFX slider, the
# pages of the instructions above their buttons, the load screen's middle card, and the place
# of the delete question on it.
menu_rows=200x240+52+45
music_bar=300x40+300+202
sfx_bar=300x40+300+302
page=800x500+0+40
card=400x300+200+150
question=300x60+250+200
sky=480x45+310+0

start_display
openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null || true; cleanup' EXIT
wait_for_window_manager || fail "openbox did not start"

# --- first run: Options, both volumes and full screen
start_game
# The menu decodes its music before the first frame: wait until its rows are drawn.
for tries in $(seq 1 150); do
    shot menu
    awk -v a="$(brightness 200x35+50+150 menu)" 'BEGIN { exit !(a > 0.01) }' && break
    sleep 0.1
done
tap Down
tap Down
tap Return
wait_for_brightness "$music_bar" options above 0.6 "Options did not open"
before_music=$(brightness "$music_bar" options)
before_sfx=$(brightness "$sfx_bar" options)
tap Right
tap Right
tap Down
for i in 1 2 3 4; do tap Left; done
wait_for_change "$sfx_bar" options options_changed "the SFX bar did not move"
after_music=$(brightness "$music_bar" options_changed)
after_sfx=$(brightness "$sfx_bar" options_changed)
awk -v b="$before_music" -v a="$after_music" 'BEGIN { exit !(a > b + 0.02) }' ||
    fail "the music bar did not grow ($before_music -> $after_music)"
awk -v b="$before_sfx" -v a="$after_sfx" 'BEGIN { exit !(a < b - 0.05) }' ||
    fail "the SFX bar did not shrink ($before_sfx -> $after_sfx)"
echo "ok: Right and Left change the music and SFX volumes"
tap Down
tap Return
wait_for_size 1024x768 "full screen did not fill the screen"
take_focus
wait_for_brightness "$(on_screen "$music_bar")" options_fullscreen above 0.6 "full screen lost the options"
echo "ok: the FullScreen box switches to full screen"
tap Escape
wait_for_settings "60,30,1"
[ "$(cat "$play/resources/Options.txt")" = "50,50,0" ] || fail "the shipped defaults were rewritten"
echo "ok: leaving Options writes the player's settings"
sleep 0.5
shot menu_fullscreen
close_and_expect_zero

# --- second run: the settings are kept
start_game
wait_for_size 1024x768 "the second start is not full screen"
take_focus
wait_for_brightness "$(on_screen 200x35+50+150)" restart_menu above 0.01 "the main menu was not drawn"
tap Down
tap Down
tap Return
wait_for_brightness "$(on_screen "$music_bar")" restart_options_fullscreen above 0.6 "Options did not open"
tap Down
tap Down
tap Return
wait_for_size 800x600 "FullScreen did not switch back to the window"
take_focus
wait_for_match "$music_bar" options_changed restart_options "the volumes were not kept (music bar)"
differs "$(difference "$sfx_bar" "$out/options_changed.png" "$out/restart_options.png")" 0.03 &&
    fail "the volumes were not kept (SFX bar)"
echo "ok: after a restart both volumes and full screen are as they were set"
tap Escape
wait_for_settings "60,30,0"
wait_for_match "$menu_rows" menu menu_again "Escape did not return to the main menu"

# --- Instructions from the main menu: controls, classes, Play
tap Down
tap Return
wait_for_brightness "$page" instructions_controls below 0.25 "Instructions did not open"
tap Right
tap Return
wait_for_change "$page" instructions_controls instructions_classes "Next did not show the classes"
tap Return
wait_for_brightness "$page" menu_play_choices above 0.35 "Play did not return to the menu"
differs "$(difference "$menu_rows" "$out/menu_again.png" "$out/menu_play_choices.png")" 0.03 ||
    fail "Play did not show New Game / Load Game"
echo "ok: the instructions show both pages and Play returns to New Game / Load Game"
tap Escape
wait_for_match "$menu_rows" menu_again menu_first_level "Escape did not bring back the first level"

# --- Credits: the picture rises until a key is pressed
tap Down
tap Down
tap Down
tap Return
wait_for_change "$menu_rows" menu_first_level credits_start "Credits did not open"
sleep 2
wait_for_change 800x600+0+0 credits_start credits_later "the credits do not scroll"
tap space
wait_for_match "$menu_rows" menu_again after_credits "a key did not leave the credits"
echo "ok: the credits rise over the backdrop and a key leaves them"

# --- Load Game: the save is listed and loads
tap Return
tap Down
tap Return
# The list reads and checks every save before it is drawn: wait for the card.
for tries in $(seq 1 150); do
    shot load_list
    awk -v m="$(brightness "$card" load_list)" 'BEGIN { exit !(m > 0.7) }' && break
    [ "$tries" -lt 150 ] || fail "Load Game shows no save card"
    sleep 0.2
done
tap Return
# "Loading" lies over the backdrop; the world, once there, covers the backdrop's sky.
wait_for_change "$sky" menu loaded_game "loading the save did not start the game"
# The world fades in over two seconds.
sleep 2.5
shot loaded_game
awk -v m="$(brightness 800x600+0+0 loaded_game)" 'BEGIN { exit !(m > 0.2) }' || fail "the loaded game is dark"
echo "ok: Load Game lists the save and loads it"

# --- over the paused game: Instructions, Resume, Options, Back
tap Escape
# Paused, the menu backdrop's sky shows where the world was.
wait_for_match "$sky" menu pause "Escape did not pause"
tap Down
tap Return
wait_for_brightness "$page" pause_instructions below 0.25 "Instructions did not open over the game"
tap Return
wait_for_change "$page" pause_instructions pause_instructions_classes "Next did not show the classes"
tap Return
wait_for_brightness "$page" pause_resumed above 0.35 "Resume did not return to the pause menu"
differs "$(difference 700x600+100+0 "$out/pause.png" "$out/pause_resumed.png")" 0.05 &&
    fail "Resume did not return to the pause menu"
tap Down
tap Return
wait_for_brightness "$music_bar" pause_options above 0.6 "Options did not open over the game"
tap Escape
wait_for_brightness "$music_bar" pause_after_options below 0.55 "Escape did not leave the options"
differs "$(difference 700x600+100+0 "$out/pause.png" "$out/pause_after_options.png")" 0.05 &&
    fail "Options did not return to the pause menu"
echo "ok: over a paused game the instructions and options open and return to it"
tap Escape
wait_for_change "$sky" menu game_again "the game did not go on"
awk -v m="$(brightness 800x600+0+0 game_again)" 'BEGIN { exit !(m > 0.2) }' || fail "the game went dark"

# --- the pause menu's Exit, then Load Game's Delete after its question
tap Escape
sleep 0.5
tap Up
tap Return
wait_for_match "$menu_rows" menu_again menu_after_game "the pause menu's Exit did not return to the menu"
tap Return
tap Down
tap Return
wait_for_brightness "$card" load_list_again above 0.7 "Load Game did not list the save again"
tap Down
tap Return
wait_for_brightness "$question" delete_question below 0.3 "Delete did not ask"
tap Return
wait_for_brightness "$question" delete_kept above 0.7 "answering No did not close the question"
[ -f "$play/data/Tarnholm/Frontier.xml" ] || fail "No deleted the save"
tap Return
wait_for_brightness "$question" delete_question_again below 0.3 "Delete did not ask again"
tap Left
tap Return
wait_for_brightness "$card" load_empty below 0.5 "Yes did not delete"
[ ! -e "$play/data/Tarnholm/Frontier.xml" ] || fail "Yes left the save on disk"
echo "ok: Delete asks first; No keeps the save and Yes deletes it"
tap Escape
sleep 0.5
close_and_expect_zero
echo "ok: closing the window ends the game with 0"

check_game_leaks
