# Choosing on the new-game screen and beginning the game, for runs that start from it.
# On a loaded machine a frame can outlast a short key press, so two presses close together
# read as one and a press can be lost: every press here waits until the screen shows it and
# presses again when it did not. Begin waits for the new-game screen itself to give way
# before it waits for the loading screen to go: the new-game screen differs from the main
# menu's backdrop too, so waiting for that alone could take it for the world.
# Source it after run.sh; it uses `window` and `out`.

# press_until_changed KEY REGION [FILE]: presses KEY until REGION of the window changes,
# at most three times; FILE keeps the screenshot that showed it.
press_until_changed() {
    local key="$1" region="$2" file="${3:-$out/pressed_$1.png}" before="$out/before_pressing_$1.png"
    local attempt
    for attempt in 1 2 3; do
        import -window "$window" "$before" 2>/dev/null || return 1
        press_key "$key"
        if E2E_TIMEOUT=20 wait_for_change "$window" "$region" "$before" 0.01 "$file"; then
            return 0
        fi
        echo "pressing $key changed nothing in $region (attempt $attempt)" >&2
    done
    return 1
}

# new_game_choose RIGHTS DOWNS: on the new-game screen, moves the class choice RIGHTS steps
# right, then the selection DOWNS rows down (two reach Begin from the classes).
new_game_choose() {
    local step
    for step in $(seq 1 "$1"); do
        press_until_changed Right 800x600+0+0 || return 1
    done
    for step in $(seq 1 "$2"); do
        press_until_changed Down 800x600+0+0 || return 1
    done
}

# new_game_begin FILE: presses Enter on Begin until the new-game screen gives way, then waits
# for the loading screen (the main menu's backdrop, $out/menu.png) to give way to the world;
# FILE keeps the first screenshot of the world.
new_game_begin() {
    press_until_changed Return 480x45+310+0 "$1" &&
        wait_for_change "$window" 480x45+310+0 "$out/menu.png" 0.05 "$1"
}
