#!/usr/bin/env bash
# The first bandit, as a player meets it on a private virtual display: a new sniper walks up
# the road from the start until the bandit shows on the minimap, shoots at it (aimed by the
# red mark the minimap shows for it), sees its hits land (yellow damage numbers), watches the
# mark go when it dies and looks at what it left where it fell. The tutorial's bandit step
# comes 30 s into a new game, and the bandit killed during it always leaves a health kit, so
# the sniper waits in town until then; a bandit killed at another step leaves loot only
# sometimes, and the run then plays another game. Screenshots stay in the output folder
# (fight*.png, dead.png, loot.png).
# Usage: first_bandit.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/first_bandit"
. "$source/tests/e2e/lib/run.sh"
. "$source/tests/e2e/lib/minimap.sh"
. "$source/tests/e2e/lib/new_game.sh"

attempts=6
# The experience bar under the portrait, and its orange fill.
experience_bar=80x3+30+144
experience_fill='r > 220 && g > 135 && g < 175 && b < 100'

# count_pixels FILE REGION TEST: how many pixels of the region pass an awk test on r, g, b.
count_pixels() {
    stream -map rgb -storage-type char -extract "$2" "$1" - 2>/dev/null | od -An -v -tu1 -w3 |
        awk "{ r = \$1; g = \$2; b = \$3 } $3 { n++ } END { print n + 0 }"
}

# A box of 200 x 200 around a screen point, kept inside the picture.
box_around() {
    awk -v x="$1" -v y="$2" 'BEGIN {
        x -= 100; y -= 100; if (x < 0) x = 0; if (y < 0) y = 0; if (x > 600) x = 600; if (y > 400) y = 400
        printf "200x200+%d+%d\n", x, y }'
}

# The HUD's portrait shows while the driven character lives.
alive() {
    above "$(identify -format '%[fx:standard_deviation]' "$1[70x70+34+58]")" 0.05
}

# Back to the main menu through the pause menu's Exit (the row above Resume); the pointer
# goes where it hovers over no row.
leave_game() {
    xdotool mousemove --window "$window" 760 590
    press_key Escape
    wait_for_match "$window" 480x45+310+0 "$out/menu.png" 0.05 "$out/paused.png" || fail "Escape did not pause"
    press_key Up
    sleep 0.2
    press_key Return
    wait_for_match "$window" 200x250+40+40 "$out/menu.png" 0.05 "$out/back_to_menu.png" ||
        fail "the pause menu's Exit did not return to the main menu"
}

# Another game from a new start of the program. Closing the window ends the game whatever
# it shows (a lost fight's lose screen included), where the pause menu's way out needs a
# game still in play.
another_game() {
    close_game
    start_game
    first=first
}

# Starts the game and waits for its main menu.
start_game() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" SDL_AUDIODRIVER=dummy \
        exec "$game") >>"$out/game.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window) || fail "no window"
    xdotool windowfocus --sync "$window"
    wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"
}

# Closes the window, as a player does, and expects the game to end well.
close_game() {
    "$out/close_window" "$window"
    wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
    code=0
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
}

begin_game() {
    press_key Return
    wait_for_change "$window" 200x35+50+150 "$out/menu.png" 0.05 "$out/play_choices.png" ||
        fail "Play did not show the second level"
    press_key Return
    wait_for_change "$window" 750x550+50+50 "$out/play_choices.png" 0.05 "$out/new_game.png" ||
        fail "New Game did not open its screen"
    if [ "$1" = first ]; then
        # The sniper, on the easiest setting.
        new_game_choose 1 2 || fail "the new-game screen did not take the sniper and Begin"
    fi
    new_game_begin "$out/game.png" || fail "Begin did not leave the new-game screen"
    wait_for_lit "$window" 800x600+0+0 0.2 "$out/game.png" || fail "the world stayed dark"
    began=$SECONDS
}

step() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Walks up the right-hand side of the road (clear of the pitfall in its middle) until the
# minimap shows the bandit.
find_bandit() {
    local tries
    xdotool mousemove --window "$window" "$centre_x" 60
    step d 0.3
    for tries in $(seq 1 60); do
        import -window "$window" "$out/looking.png"
        if [ -n "$(red_mark "$out/looking.png")" ]; then
            return 0
        fi
        alive "$out/looking.png" || return 1
        step w 0.12
        sleep 0.1
    done
    return 1
}

# Shoots at the bandit until its mark has been gone for a while. Prints the screen point it
# was last seen at.
fight() {
    local seen_x="" seen_y="" gone=0 shots=0 mark x y dx dy length
    xdotool mousedown 1
    for shots in $(seq 1 200); do
        import -window "$window" "$out/fight.png"
        mark=$(red_mark "$out/fight.png")
        # Yellow damage numbers are hits on an enemy.
        if [ "$(count_pixels "$out/fight.png" 560x400+160+0 'r > 230 && g > 230 && b < 60')" -gt 20 ]; then
            cp "$out/fight.png" "$out/fight_hit.png"
        fi
        echo "shot $shots: mark ${mark:-none}" >>"$out/fight.log"
        if [ $((shots % 5)) -eq 1 ]; then
            cp "$out/fight.png" "$out/fight_$shots.png"
        fi
        if [ -z "$mark" ]; then
            gone=$((gone + 1))
            [ "$gone" -ge 6 ] && break
            sleep 0.2
            continue
        fi
        read -r x y <<<"$mark"
        gone=0
        seen_x=$x
        seen_y=$y
        # Aim along the line to it.
        read -r dx dy length < <(aim_at "$x" "$y")
        xdotool mousemove --window "$window" "$dx" "$dy"
        # It closes in, a step at a time, until the bandit is on the screen.
        if [ "$length" -gt 280 ]; then
            if [ "$y" -lt "$centre_y" ]; then step w 0.1; else step s 0.1; fi
        fi
        sleep 0.1
    done
    xdotool mouseup 1
    [ "$gone" -ge 6 ] && [ -n "$seen_x" ] || return 1
    # A mark that left the minimap's edge walked off; one that vanished near the middle died.
    awk -v x="$seen_x" -v y="$seen_y" -v cx="$centre_x" -v cy="$centre_y" \
        'BEGIN { exit !((x - cx) ^ 2 + (y - cy) ^ 2 < 450 ^ 2) }' || return 1
    echo "$seen_x $seen_y"
}

start_display
start_game

looted=""
unrewarded=0
# The new-game screen keeps its choices within one start of the program.
first=first
for attempt in $(seq 1 "$attempts"); do
    begin_game "$first"
    first=again
    # The tutorial's bandit step begins 30 s into the game.
    while [ $((SECONDS - began)) -lt 30 ]; do sleep 0.5; done
    if ! find_bandit; then
        alive "$out/looking.png" && fail "walking up the road, the minimap never showed the bandit"
        cp "$out/looking.png" "$out/fell_$attempt.png"
        echo "attempt $attempt: shot dead on the way by a bandit out of sight, another game"
        close_game
        start_game
        first=first
        continue
    fi
    cp "$out/looking.png" "$out/found.png"
    echo "ok: the bandit shows on the minimap"
    rm -f "$out"/fight_*.png "$out/fight.log"
    experience=$(count_pixels "$out/found.png" "$experience_bar" "$experience_fill")
    if ! last=$(fight); then
        # A mark that goes before a shot was a mutant of the wastes wandering at the
        # minimap's edge; one shot at that never died is the bandit not dying.
        if ! grep -q "mark [0-9]" "$out/fight.log"; then
            echo "attempt $attempt: the mark went before a shot (a mutant passing by), another game"
            another_game
            continue
        fi
        fail "the bandit did not die"
    fi
    if [ -f "$out/fight_hit.png" ]; then
        echo "ok: a hit's damage number was caught (fight_hit.png)"
    fi
    if ! alive "$out/fight.png"; then
        # A level-1 bandit's pistol can win against a level-1 sniper.
        cp "$out/fight.png" "$out/fell_$attempt.png"
        echo "attempt $attempt: the bandit shot the sniper dead, another game"
        # The game is lost: a new one starts from a new start of the program.
        close_game
        start_game
        first=first
        continue
    fi
    # A dead enemy is worth experience: the bar under the portrait grows.
    # (Unless another killed it: a townsperson or a mutant got there first; another game.)
    if [ "$(count_pixels "$out/fight.png" "$experience_bar" "$experience_fill")" -le "$experience" ]; then
        unrewarded=$((unrewarded + 1))
        echo "attempt $attempt: its mark went without experience (killed by another), another game"
        another_game
        continue
    fi
    read -r dead_x dead_y <<<"$last"
    cp "$out/fight.png" "$out/dead.png"
    echo "ok: shot at and killed (its mark went and experience came), last seen at ($dead_x, $dead_y)"
    # To where it fell, by steps of about 30 px (the sniper walks 256 px a second).
    for walk in $(seq 1 40); do
        read -r key dead_x dead_y < <(awk -v x="$dead_x" -v y="$dead_y" -v cx="$centre_x" -v cy="$centre_y" 'BEGIN {
            dx = x - cx; dy = y - cy
            if (dx * dx + dy * dy < 120 * 120) { print "none", x, y; exit }
            if (dx * dx > dy * dy) { if (dx > 0) print "d", x - 30, y; else print "a", x + 30, y }
            else { if (dy > 0) print "s", x, y - 30; else print "w", x, y + 30 } }')
        [ "$key" = none ] && break
        step "$key" 0.12
        sleep 0.05
    done
    # What it left: a health kit (white) or a weapon, where it fell.
    sleep 0.5
    import -window "$window" "$out/loot.png"
    region=$(box_around "$dead_x" "$dead_y")
    white=$(count_pixels "$out/loot.png" "$region" 'r > 215 && g > 215 && b > 200')
    tinted=$(count_pixels "$out/loot.png" "$region" '(g > r + 60 && g > b + 30) || (b > r + 60 && b > g + 30) || (b > g + 60 && r > g + 60)')
    echo "attempt $attempt: $white white and $tinted tinted pixels where it fell ($region)"
    if [ "$white" -gt 150 ] || [ "$tinted" -gt 60 ]; then
        looted=yes
        cp "$out/loot.png" "$out/looted.png"
        break
    fi
    echo "attempt $attempt: it left nothing this time, another game"
    another_game
done
[ "$unrewarded" -lt "$attempts" ] || fail "in $attempts games no kill brought experience"
[ -n "$looted" ] || fail "in $attempts games the bandit never left loot"
echo "ok: the bandit left its loot where it fell"

close_game
check_game_leaks
