#!/usr/bin/env bash
# The screens over a running game as a player meets them, on a private virtual display with
# a window manager: a save loaded from the main menu whose character stands on a shotgun,
# and the weapon comparison box over it, gone a few steps away; a skill's tooltip over the
# HUD; the pause menu's Stats with a passive shown on hovering its icon; the tooltip and the
# stats screen again in full screen; then the developer console's Kill, the lose screen and
# its menu after three seconds, and its "Load Game" back into the save. Screenshots stay in
# the output folder.
# Usage: game_screens.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 420
set -euo pipefail
game="$1"
source="$2"
out="$3/game_screens"
. "$source/tests/e2e/lib/run.sh"

mkdir -p "$play/config" "$play/data/Tarnholm"
chmod 700 "$play/config"
# A save of the shipped world whose character stands on a shotgun lying at the start.
sed -e 's#\(<Spawn SpawnType="Player"[^>]*/>\)#\1<Spawn SpawnType="Weapon" X="74" Y="338" Type="Shotgun" Level="2"/>#' \
    "$source/world.xml" >"$play/data/Tarnholm/Armory.xml"
grep -q 'X="74" Y="338" Type="Shotgun"' "$play/data/Tarnholm/Armory.xml" || fail "no fixture save"

sky=480x45+310+0
box_border=180x2+205+379
tooltip=560x90+135+60
whole=800x600+0+0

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
# The picture is scaled to fit the window (full screen): a point of the 800 x 600 picture
# and a region of it, where they lie in the window now.
scale() {
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
    echo "$geometry" | awk -F x '{ s = $1 / 800 < $2 / 600 ? $1 / 800 : $2 / 600;
        printf "%f %f %f\n", s, ($1 - 800 * s) / 2, ($2 - 600 * s) / 2 }'
}
point_on_screen() {
    scale | awk -v x="$1" -v y="$2" '{ printf "%d %d\n", $2 + x * $1, $3 + y * $1 }'
}
region_on_screen() {
    local s
    s=$(scale)
    echo "$1 $s" | awk '{ split($1, r, /[x+]/);
        printf "%dx%d+%d+%d\n", r[1] * $2, r[2] * $2, $3 + r[3] * $2, $4 + r[4] * $2 }'
}
pointer_to() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(point_on_screen "$1" "$2")
}
alt_enter() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool keydown alt
    sleep 0.2
    xdotool key Return
    sleep 0.2
    xdotool keyup alt
}
window_width_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1x"; }

# Over the running game: the pointer on the driven character's skill icon shows its tooltip;
# the pause menu's Stats, and the passive on hovering the character's icon there. NAME tells
# the layouts apart.
tooltip_and_stats() {
    local name="$1"
    pointer_to 700 580
    wait_for_still "$window" "$(region_on_screen "$whole")" 0.01 "$out/${name}_playing.png" ||
        fail "$name: the game did not settle"
    pointer_to 125 128
    wait_for_change "$window" "$(region_on_screen "$tooltip")" "$out/${name}_playing.png" 0.05 \
        "$out/${name}_tooltip.png" || fail "$name: no tooltip over the skill icon"
    pointer_to 700 20
    tap Escape
    # The world gives way to the menu backdrop.
    wait_for_change "$window" "$(region_on_screen "$whole")" "$out/${name}_playing.png" 0.15 \
        "$out/${name}_paused.png" || fail "$name: Escape did not pause"
    # Its rows, under the drifting dust and the pulsing cursor.
    wait_for_still "$window" "$(region_on_screen 200x460+300+100)" 0.04 "$out/${name}_paused.png" ||
        fail "$name: the pause menu did not settle"
    # The pointer on "Stats" puts the cursor there, however slow the frames.
    pointer_to 385 435
    sleep 0.5
    tap Return
    wait_for_change "$window" "$(region_on_screen "$whole")" "$out/${name}_paused.png" 0.05 \
        "$out/${name}_stats.png" || fail "$name: Stats did not open"
    pointer_to 90 515
    wait_for_change "$window" "$(region_on_screen "$whole")" "$out/${name}_stats.png" 0.05 \
        "$out/${name}_passive.png" || fail "$name: hovering the icon did not show the passives"
    pointer_to 700 20
    wait_for_match "$window" "$(region_on_screen "$whole")" "$out/${name}_stats.png" 0.03 \
        "$out/${name}_stats_again.png" || fail "$name: the table did not come back"
    tap Escape
    wait_for_match "$window" "$(region_on_screen "$whole")" "$out/${name}_paused.png" 0.05 \
        "$out/${name}_back_to_pause.png" || fail "$name: Escape did not close the stats"
    tap Escape
    wait_for_match "$window" "$(region_on_screen "$whole")" "$out/${name}_playing.png" 0.1 \
        "$out/${name}_resumed.png" || fail "$name: the game did not go on"
}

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

# --- Play, Load Game, the first save: the character stands on the shotgun
tap Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
    fail "Play did not show the second level"
tap Down
tap Return
wait_for_lit "$window" 400x300+200+150 0.7 "$out/load_list.png" || fail "Load Game did not list the saves"
tap Return
wait_for_change "$window" "$sky" "$out/menu.png" 0.05 "$out/world.png" || fail "loading the save did not start the game"
wait_for_lit "$window" "$whole" 0.2 "$out/world.png" || fail "the world stayed dark"
# The fade lies over everything, the HUD too; the HUD's portrait stands still once it is over.
wait_for_still "$window" 60x60+33+58 0.01 "$out/world.png" || fail "the world did not finish fading in"

# --- standing on a weapon shows the comparison box, whose white border no picture of the
# world draws
box_shown() { above "$(brightness "$box_border" "$out/$1.png")" 0.85; }
shot weapon_box
box_shown weapon_box || fail "standing on a weapon showed no comparison box"
echo "ok: standing on a weapon shows the comparison box"
# A few steps down the road, off it: the box goes.
gone=""
for steps in $(seq 1 20); do
    xdotool keydown s
    sleep 0.05
    xdotool keyup s
    sleep 0.1
    shot weapon_box_gone
    if ! box_shown weapon_box_gone; then
        gone=yes
        break
    fi
done
[ -n "$gone" ] || fail "stepping off the weapon left the box up"

# --- in a window, then in full screen
tooltip_and_stats window
echo "ok: in a window the tooltip, the stats screen and a passive show"
alt_enter
wait_until "full screen" window_width_is 1024 || fail "Alt+Enter did not switch to full screen"
sleep 1
tooltip_and_stats full_screen
echo "ok: in full screen the tooltip, the stats screen and a passive show"

# --- the console's Kill: nobody is left to take over, the game is lost
pointer_to 700 580
shot console_before
tap grave
wait_for_change "$window" "$(region_on_screen "$whole")" "$out/console_before.png" 0.05 "$out/console_open.png" ||
    fail "the console did not open"
type_watching "$window" "$(region_on_screen 300x20+0+580)" "Kill" "$out/console_typed.png" ||
    fail "the console did not take Kill"
tap Return
tap grave
wait_for_change "$window" "$(region_on_screen "$whole")" "$out/full_screen_resumed.png" 0.1 "$out/lost.png" ||
    fail "Kill did not end the game"
sleep 3.5
shot lose_menu
above "$(difference "$(region_on_screen 200x160+330+240)" "$out/lost.png" "$out/lose_menu.png")" 0.02 ||
    fail "the lose screen's menu did not show after three seconds"
echo "ok: losing shows the lose screen and, after three seconds, its menu"
tap Return
wait_for_lit "$window" "$(region_on_screen 400x300+200+150)" 0.7 "$out/load_list.png" ||
    fail "the lose screen's Load Game did not list the save"
tap Return
wait_for_change "$window" "$(region_on_screen "$whole")" "$out/load_list.png" 0.1 "$out/loaded_again.png" ||
    fail "loading the save from the lose screen did not start it"
wait_for_lit "$window" "$(region_on_screen "$whole")" 0.2 "$out/loaded_again.png" || fail "the loaded game stayed dark"
echo "ok: the lose screen's Load Game lists the save and loads it"

"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
check_game_leaks
