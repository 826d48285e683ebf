#!/usr/bin/env bash
# A new game's first weapon, as a player meets it on a private virtual display: it lies just
# below the start; walking down over it with E pressed picks it up, and it shows in the
# character's hand; back at the start and aimed at the wall of the house to the right,
# holding the left button fires rounds that fly to the wall and stop there. A melee weapon's swings are invisible, so a
# game whose first weapon turns out to be one is left for another. Screenshots stay in the
# output folder (fired*.png show the rounds in flight).
# Usage: weapons.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/weapons"
. "$source/tests/e2e/lib/run.sh"
. "$source/tests/e2e/lib/new_game.sh"

# Between the character and the wall it is aimed at: only rounds change it.
flight_path=280x80+410+190
attempts=6

start_display
(cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
    exec "$game") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"

# Starts a new game from the main menu with the class and difficulty shown; NAME.png is the
# world once it has faded in.
begin_game() {
    press_key Return
    wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
        fail "Play did not show the second level"
    press_key Return
    wait_for_change "$window" 750x550+50+50 "$out/play_choices.png" 0.05 "$out/new_game.png" ||
        fail "New Game did not open its screen"
    if [ "$1" = first ]; then
        new_game_choose 0 2 || fail "the new-game screen did not take Begin"
    fi
    new_game_begin "$out/$2.png" || fail "Begin did not leave the new-game screen"
    wait_for_lit "$window" 800x600+0+0 0.2 "$out/$2.png" || fail "the world stayed dark"
    wait_for_still "$window" 800x600+0+0 0.01 "$out/$2.png" || fail "the world did not finish fading in"
}

# Walks down from the start over the weapon in short steps, pressing E after each, then as
# many steps back up, so the character stands about where it started.
walk_over_weapon() {
    xdotool mousemove --window "$window" 400 560
    for step in $(seq 1 10); do
        xdotool keydown s
        sleep 0.05
        xdotool keyup s
        sleep 0.03
        xdotool keydown e
        sleep 0.05
        xdotool keyup e
        sleep 0.03
    done
    for step in $(seq 1 10); do
        xdotool keydown w
        sleep 0.05
        xdotool keyup w
        sleep 0.11
    done
}

fired=""
for attempt in $(seq 1 "$attempts"); do
    if [ "$attempt" -eq 1 ]; then
        begin_game first game
    else
        begin_game again game
    fi
    walk_over_weapon
    # Aim at the house's wall and hold still, then fire.
    xdotool mousemove --window "$window" 722 219
    wait_for_still "$window" "$flight_path" 0.002 "$out/aimed.png" || fail "the aim did not settle"
    xdotool mousedown 1
    if E2E_TIMEOUT=8 wait_for_change "$window" "$flight_path" "$out/aimed.png" 0.004 "$out/fired.png" 2>/dev/null; then
        fired=yes
        # A few more of the burst, for whoever looks at the run.
        for frame in 1 2 3; do
            sleep 0.1
            import -window "$window" "$out/fired_$frame.png"
        done
    fi
    xdotool mouseup 1
    if [ -n "$fired" ]; then
        break
    fi
    echo "attempt $attempt: no rounds seen (a melee weapon?), trying another game"
    # The pause menu's Exit (the row above Resume) leads back to the main menu; the pointer
    # goes where it hovers over no row.
    xdotool mousemove --window "$window" 760 590
    press_key Escape
    wait_for_match "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/paused.png" || fail "Escape did not pause"
    press_key Up
    sleep 0.2
    press_key Return
    wait_for_match "$window" 200x250+40+40 "$out/menu.png" 0.05 "$out/back_to_menu.png" ||
        fail "the pause menu's Exit did not return to the main menu"
done
[ -n "$fired" ] || fail "in $attempts games no round was seen fired at the wall"
echo "ok: the starting weapon is picked up with E and fires at the wall"

# --- closing the window
"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
echo "ok: closing the window ends the game with 0"

check_game_leaks
