#!/usr/bin/env bash
# Full screen as a player sees it on a wide monitor, with a window manager: Alt+Enter turns the
# 800 x 600 window into a 1920 x 1080 full screen whose picture is scaled to 1440 x 1080
# between black bars, the scaled menu answers the mouse where it is drawn, a walk in the world
# is scaled the same way, and Alt+Enter brings the 800 x 600 window back.
# Usage: full_screen.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/full_screen"
. "$source/tests/e2e/lib/run.sh"

E2E_SCREEN=1920x1080x24 start_display
openbox >"$out/openbox.log" 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null || true; cleanup' EXIT
wait_for_window_manager || fail "openbox did not start"

(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"
xdotool windowactivate --sync "$window"

geometry_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1"; }
alt_enter() {
    xdotool keydown alt
    press_key Return
    xdotool keyup alt
}

# --- full screen: the picture 1440 x 1080 from x = 240, black bars on both sides
alt_enter
wait_until "a full-screen window" geometry_is 1920x1080 || fail "Alt+Enter did not fill the screen"
# The menu's third row, 200 x 35 at (50, 150) in the picture, lies scaled by 1.8 in the screen.
wait_for_lit root 360x63+330+270 0.01 "$out/full_screen_menu.png" || fail "the scaled menu was not drawn"
import -window root "$out/full_screen_menu.png"
left_bar=$(brightness 240x1080+0+0 "$out/full_screen_menu.png")
right_bar=$(brightness 240x1080+1680+0 "$out/full_screen_menu.png")
picture=$(brightness 1440x1080+240+0 "$out/full_screen_menu.png")
above 0.005 "$left_bar" || fail "the left bar is not black ($left_bar)"
above 0.005 "$right_bar" || fail "the right bar is not black ($right_bar)"
above "$picture" 0.1 || fail "the picture is dark ($picture)"
echo "ok: full screen scales the picture to 1440 x 1080 between black bars"

# The mouse over the scaled "Exit" row (picture y 250 … 300) puts the marker on it.
xdotool mousemove 420 300
sleep 0.2
xdotool mousemove 430 500
wait_for_change root 90x90+240+450 "$out/full_screen_menu.png" 0.002 "$out/full_screen_hover.png" ||
    fail "the mouse over the scaled Exit row did not move the marker"
echo "ok: the mouse follows the scaled picture"

# --- a walk in the world, scaled too
xdotool mousemove 420 120
sleep 0.2
press_key Return
wait_for_change root 1440x1080+240+0 "$out/full_screen_hover.png" 0.02 "$out/play_choices.png" ||
    fail "Play did not show the second level"
press_key Return
sleep 1
press_key Down
sleep 0.2
press_key Down
sleep 0.2
press_key Return
# The loading screen, then the world fading in.
wait_for_lit root 1440x1080+240+0 0.3 "$out/full_screen_game.png" || fail "the world stayed dark"
wait_for_still root 1440x1080+240+0 0.01 "$out/full_screen_game.png" || fail "the world did not finish fading in"
xdotool keydown d
sleep 1.0
xdotool keyup d
wait_for_change root 1440x1080+240+0 "$out/full_screen_game.png" 0.02 "$out/full_screen_walk.png" ||
    fail "holding D did not move the scaled view"
left_bar=$(brightness 240x1080+0+0 "$out/full_screen_walk.png")
above 0.005 "$left_bar" || fail "the world spills into the bar ($left_bar)"
echo "ok: the world is scaled between the bars and the character walks"

# --- Alt+Enter again: back to the 800 x 600 window
alt_enter
wait_until "the 800 x 600 window" geometry_is 800x600 || fail "Alt+Enter did not bring the window back"
echo "ok: Alt+Enter returns to the window"

"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window did not end the game"
game_pid=""
check_game_leaks
