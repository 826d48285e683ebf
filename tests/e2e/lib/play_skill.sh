# One class's skill end to end at levels 1, 11 and 21, shared by the skill_*.sh runs. Source
# it after setting `game`, `source`, `out`, `class_index` (its place on the new-game screen:
# 0 Gunslinger, 1 Sniper, 2 Brawler, 3 Medic, 4 Cyborg) and `skill_check` (a function that
# takes the level and checks what the skill showed, given the screenshots taken). For each
# level: a new game of that class, the developer console's SetLevel, the pointer where the
# skill should go, the right button, and a burst of screenshots; then the window is closed.

. "$source/tests/e2e/lib/run.sh"
. "$source/tests/e2e/lib/console.sh"
. "$source/tests/e2e/lib/new_game.sh"

shot() { import -window "$window" "$out/$1.png"; }

start_display
openbox >/dev/null 2>&1 &
openbox_pid=$!
skill_cleanup() {
    stop_game
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    cleanup
}
trap skill_cleanup EXIT
wait_for_window_manager || fail "openbox did not start"

# A new game of the class, on the easiest setting, faded in.
begin_game() {
    (cd "$play" && XDG_RUNTIME_DIR="$play/runtime" XDG_DATA_HOME="$play/data" XDG_CONFIG_HOME="$play/config" \
        SDL_AUDIODRIVER=dummy exec "$game") >>"$out/game.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window) || fail "no window"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    wait_for_lit "$window" 200x35+50+150 0.01 "$out/menu.png" || fail "the main menu was not drawn"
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
}

# The console's SetLevel, typed as a player types it.
set_level() {
    wait_for_still "$window" 400x120+200+20 0.01 "$out/before_console.png" || fail "the view did not settle"
    press_key grave
    wait_for_change "$window" 800x600+0+0 "$out/before_console.png" 0.02 "$out/console_open.png" ||
        fail "the grave accent did not open the console"
    type_in_console "SetLevel($1)" || fail "xdotool could not type"
    press_key Return
    # The HUD's level number beside the portrait changes.
    wait_for_change "$window" 40x25+118+75 "$out/before_console.png" 0.02 "$out/console_$1.png" ||
        fail "the console did not take SetLevel($1)"
    press_key grave
    # The veil and the typed line at the bottom left go. Compared with the still picture under
    # the open console, not with the one before it: townspeople walk through that corner.
    wait_for_change "$window" 330x40+0+555 "$out/console_$1.png" 0.02 "$out/console_closed.png" ||
        fail "the console did not close"
}

end_game() {
    "$out/close_window" "$window"
    wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
    local code=0
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
}

# Screenshots skill_<level>_<nn>.png, `count` of them, `gap` seconds apart, from the moment
# the right button goes down at the pointer (x, y). Skills are quick (an ambulance crosses
# the screen in half a second), so the shots are taken first and looked at afterwards.
use_skill() {
    local level="$1" x="$2" y="$3" count="$4" gap="$5" n
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.5
    wait_for_still "$window" 300x200+250+200 0.02 "$out/before_skill_$level.png" || fail "the view did not settle"
    xdotool click --window "$window" 3
    for n in $(seq -w 1 "$count"); do
        shot "skill_${level}_$n"
        sleep "$gap"
    done
}

# channel_gains REGION BEFORE AFTER: how much the mean red, green and blue of a region rose
# from one screenshot to the other (each −1 … 1), on one line.
channel_gains() {
    local region="$1" before="$2" after="$3"
    paste -d' ' <(identify -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]\n' "$before[$region]") \
        <(identify -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]\n' "$after[$region]") |
        awk '{ printf "%.4f %.4f %.4f\n", $4 - $1, $5 - $2, $6 - $3 }'
}

# colour_count REGION FILE COLOUR FUZZ: how many pixels of the region lie within FUZZ (a
# percentage) of COLOUR. Counting pixels of a colour the ground never has holds even while
# the view shakes.
colour_count() {
    local region="$1" file="$2" colour="$3" fuzz="$4" size total unlike
    size="${region%%+*}"
    total=$((${size%x*} * ${size#*x}))
    unlike=$(compare -metric AE -fuzz "$fuzz" "$file[$region]" -size "$size" xc:"$colour" null: 2>&1 || true)
    echo $((total - ${unlike%% *}))
}

# The colours `shows` counts, as NAME=COLOUR/FUZZ words; a skill script may add its own.
colours="white=rgb(255,255,255)/15% green=rgb(0,255,0)/30% magenta=rgb(255,0,255)/30% lime=rgb(153,255,51)/25%"

# shows LEVEL REGION TEST: whether one of the skill's screenshots at that level shows in the
# region what TEST asks, an awk condition on the rise of the region's mean red, green and
# blue (r, g, b, each -1 … 1) over the screenshot taken before the skill, the difference d
# between the two (0 … 1), and how many more pixels of each colour of `colours` it has (by
# name). What each screenshot gave goes to measures.txt.
shows() {
    local level="$1" region="$2" test="$3" before="$out/before_skill_$1.png" file gains d found=1
    local entry name colour fuzz counts
    echo "  $region, $test:" >>"$out/measures.txt"
    for file in "$out"/skill_"$level"_*.png; do
        gains=$(channel_gains "$region" "$before" "$file")
        d=$(difference "$region" "$before" "$file")
        counts=""
        for entry in $colours; do
            name="${entry%%=*}"
            colour="${entry#*=}"
            fuzz="${colour#*/}"
            colour="${colour%/*}"
            counts="$counts -v $name=$(($(colour_count "$region" "$file" "$colour" "$fuzz") - $(colour_count "$region" "$before" "$colour" "$fuzz")))"
        done
        echo "    $(basename "$file"): gains $gains, difference $d,${counts//-v /}" >>"$out/measures.txt"
        # shellcheck disable=SC2086
        if awk -v d="$d" $counts "{ r = \$1; g = \$2; b = \$3; exit !($test) }" <<<"$gains"; then
            found=0
        fi
    done
    return "$found"
}

# Each level in turn: a new game, the level, the skill, and what the class's check makes of it.
play_skill_at_levels() {
    local level
    : >"$out/measures.txt"
    for level in 1 11 21; do
        begin_game
        if [ "$level" -gt 1 ]; then
            set_level "$level"
        fi
        echo "level $level:" >>"$out/measures.txt"
        skill_check "$level"
        end_game
        echo "ok: the skill at level $level"
    done
    check_game_leaks
}
