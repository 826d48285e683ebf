# One playable class end to end, shared by the class_*.sh runs. Source it after setting
# `game`, `source`, `out` and `class_index` (its place on the new-game screen: 0 Gunslinger,
# 1 Sniper, 2 Brawler, 3 Medic, 4 Cyborg). A new game of that class on a private display with
# a window manager (full screen needs one): the HUD in the window; walking four ways; aiming
# at four points; firing; the knockback push; the developer console's PlayerPos; the HUD in
# full screen; closing the window. Screenshots stay in the output folder.

. "$source/tests/e2e/lib/run.sh"
. "$source/tests/e2e/lib/console.sh"
. "$source/tests/e2e/lib/new_game.sh"

shot() { import -window "$window" "$out/$1.png"; }
differs() { above "$1" "$2"; }
# mean_of CHANNEL REGION FILE: the mean of one channel (r, g, b) of a region, 0 … 1.
mean_of() { identify -format "%[fx:mean.$1]" "$3[$2]"; }

# Waits until a region of the window differs from the same region of `reference` by more
# than `threshold`; `tries` screenshots (8 by default), as a flash or a shot lasts only a
# moment.
caught() {
    local region="$1" reference="$2" threshold="$3" name="$4" tries
    for tries in $(seq 1 "${5:-8}"); do
        shot "$name"
        if differs "$(difference "$region" "$reference" "$out/$name.png")" "$threshold"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The driven character's health bar in the HUD is the red fill at (x, y) on a picture drawn
# at `scale` with its corner at (left, top) (the letterbox of a full screen).
hud_bar_is_red() {
    local file="$1" scale="$2" left="$3" top="$4" x="$5" y="$6" region red green
    region=$(awk -v s="$scale" -v l="$left" -v t="$top" -v x="$x" -v y="$y" \
        'BEGIN { printf "%dx%d+%d+%d", 50 * s, 4 * s, l + (x + 4) * s, t + (y + 2) * s }')
    red=$(mean_of r "$region" "$file")
    green=$(mean_of g "$region" "$file")
    above "$red" 0.45 && ! above "$green" 0.3
}

# Alt+Enter as a player presses it: Alt held over a few frames, Enter tapped in between.
alt_enter() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool keydown alt
    sleep 0.2
    xdotool key Return
    sleep 0.2
    xdotool keyup alt
}
window_width() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p'; }
window_width_is() { [ "$(window_width)" = "$1" ]; }

start_display
openbox >/dev/null 2>&1 &
openbox_pid=$!
class_cleanup() {
    stop_game
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    cleanup
}
trap class_cleanup EXIT
wait_for_window_manager || fail "openbox did not start"

(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
    SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"

# --- Play, New Game, the class, Begin (on the easiest setting)
press_key Return
wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
    fail "Play did not show the second level"
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/play_choices.png" 0.05 "$out/new_game.png" ||
    fail "New Game did not open its screen"
new_game_choose "$class_index" 2 || fail "the new-game screen did not take the class and Begin"
new_game_begin "$out/game.png" || fail "Begin did not leave the new-game screen"
wait_for_lit "$window" 800x600+0+0 0.2 "$out/game.png" || fail "the world stayed dark"
wait_for_still "$window" 250x300+250+150 0.01 "$out/game.png" || fail "the world did not finish fading in"
echo "ok: a new game of class $class_index begins"

# --- the HUD in the window: the portrait and the red health bar at the top left
portrait=$(identify -format '%[fx:standard_deviation]' "$out/game.png[70x70+34+58]")
above "$portrait" 0.05 || fail "no portrait at the top left (spread $portrait)"
hud_bar_is_red "$out/game.png" 1 0 0 31 130 || fail "no red health bar under the portrait in the window"
echo "ok: the windowed HUD shows the portrait and the health bar"

# --- walking four ways: each moves the view (up before down, so the character never steps
# into the pitfall just below the start)
previous="$out/game.png"
for key in d a w s; do
    xdotool keydown "$key"
    sleep 0.5
    xdotool keyup "$key"
    wait_for_change "$window" 400x120+200+20 "$previous" 0.02 "$out/walk_$key.png" ||
        fail "holding $key did not move the view"
    wait_for_still "$window" 400x120+200+20 0.01 "$out/walk_$key.png" || fail "the view did not settle after $key"
    previous="$out/walk_$key.png"
done
echo "ok: the character walks right, left, down and up"

# --- aiming at four points: the character turns to each
xdotool mousemove --window "$window" 400 300
sleep 0.3
shot aim_start
for point in "650 276" "368 80" "100 276" "368 520"; do
    name="aim_${point// /_}"
    xdotool mousemove --window "$window" $point
    wait_for_change "$window" 90x90+323+231 "$previous" 0.02 "$out/$name.png" ||
        fail "pointing at $point did not turn the character"
    previous="$out/$name.png"
done
echo "ok: the character faces the pointer"

# --- firing at the pointer, to the right: rounds fly from a gun, a melee weapon swings
xdotool mousemove --window "$window" 700 276
# (The cyborg's shield never stands still: no waiting for a still picture here.)
sleep 0.5
shot before_fire
xdotool mousedown --window "$window" 1
caught 380x90+323+231 "$out/before_fire.png" 0.01 fire 40 || {
    xdotool mouseup --window "$window" 1
    fail "firing showed nothing"
}
sleep 0.5
xdotool mouseup --window "$window" 1
echo "ok: the left button fires"

# --- the knockback push throws its dust ring out past the character: a strip to its left,
# clear of its weapon and of the cyborg's shield, where nothing else moves (the ring is
# faint on the road). Held, F pushes again every five seconds, so a loaded machine gets
# another chance to catch the ring.
wait_for_still "$window" 60x140+253+206 0.0005 "$out/before_push.png" || fail "the view did not settle"
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool keydown f
caught 60x140+253+206 "$out/before_push.png" 0.001 push 150 || { xdotool keyup f; fail "F showed no push"; }
xdotool keyup f
echo "ok: F pushes"

# --- the developer console moves the character
wait_for_still "$window" 400x120+200+20 0.01 "$out/before_console.png" || fail "the view did not settle"
press_key grave
wait_for_change "$window" 800x600+0+0 "$out/before_console.png" 0.02 "$out/console_open.png" ||
    fail "the grave accent did not open the console"
# A little way up the road, still well short of the first bandit's post. The first half is
# typed at a player's pace; the rest, with a slip mended by Backspace and the Enter, while the
# game is stopped, so that it all comes between two frames as on a slow machine.
type_in_console "PlayerPos(4736," || fail "xdotool could not type"
type_between_frames "21400))" BackSpace Return || fail "xdotool could not type"
wait_for_change "$window" 330x45+0+510 "$out/console_open.png" 0.02 "$out/console.png" ||
    fail "the console did not answer"
press_key grave
wait_for_change "$window" 400x120+200+20 "$out/before_console.png" 0.05 "$out/moved.png" ||
    fail "PlayerPos did not move the character"
wait_for_still "$window" 400x120+200+20 0.01 "$out/moved.png" || fail "the view did not settle after PlayerPos"
echo "ok: the console's PlayerPos moves the character, typed between two frames too"

# --- the HUD in full screen: the smaller layout, higher up
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
alt_enter
wait_until "the window to fill the screen" window_width_is "$screen_width" ||
    fail "Alt+Enter did not make the window full screen (width $(window_width))"
wait_for_still "$window" 300x300+0+0 0.01 "$out/full_screen.png" || fail "the full screen did not settle"
width=$(identify -format '%w' "$out/full_screen.png")
height=$(identify -format '%h' "$out/full_screen.png")
read -r scale left top < <(awk -v w="$width" -v h="$height" \
    'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; printf "%f %f %f\n", s, (w - 800 * s) / 2, (h - 600 * s) / 2 }')
hud_bar_is_red "$out/full_screen.png" "$scale" "$left" "$top" 31 111 ||
    fail "no red health bar in the full-screen place"
hud_bar_is_red "$out/full_screen.png" "$scale" "$left" "$top" 31 130 &&
    fail "the full-screen HUD kept the windowed layout"
echo "ok: the full-screen HUD uses its own layout"
alt_enter
wait_until "the window to leave full screen" window_width_is 800 ||
    fail "Alt+Enter did not bring the window back (width $(window_width))"

# --- closing the window
"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
echo "ok: closing the window ends the game with 0"

check_game_leaks
