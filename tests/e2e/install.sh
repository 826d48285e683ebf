#!/usr/bin/env bash
# Installs the game into a private prefix as a user would (cmake --install) and plays it from
# other folders: the installed desktop entry and AppStream metainfo pass their validators and
# the icon is there in every size; the desktop entry's command, started in an unrelated
# folder, finds the data beside the program and reaches the main menu; TARNHOLM_DATA comes
# first; without data, or with a file it needs missing, a message box says what and where and
# the game ends with -4; with a damaged world "Begin" says so and the main menu comes back;
# the debug lines of the last five runs stay in $XDG_STATE_HOME/Tarnholm/.
# Usage: install.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/install"
. "$source/tests/e2e/lib/run.sh"

app_id=org.tarnholm.Tarnholm
build=$(dirname "$game")
prefix="$out/prefix"
installed="$prefix/bin/tarnholm"
elsewhere="$out/elsewhere"
state="$out/state"
rm -rf "$prefix" "$elsewhere" "$state" "$out"/*.err
mkdir -p "$elsewhere/runtime" "$elsewhere/data" "$elsewhere/config"
chmod 700 "$elsewhere/runtime"
export XDG_STATE_HOME="$state"
unset TARNHOLM_DATA

# --- the files in place, valid
cmake --install "$build" --prefix "$prefix" >"$out/install.log" || fail "cmake --install failed"
for file in bin/tarnholm share/tarnholm/world.xml "share/tarnholm/resources/audio/Background Music/Main Menu Music.xwm" \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"; do
    [ -s "$prefix/$file" ] || fail "$file was not installed"
done
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli refused the metainfo: $(cat "$out/appstream.log")"
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ "$command" = "$installed" ] || fail "the desktop entry starts '$command', not $installed"
echo "ok: installed with a valid desktop entry, metainfo and icons in 7 sizes"

# run NAME [VARIABLE=VALUE...] -- PROGRAM: starts the program in the background from the
# unrelated folder, with private runtime, data and settings folders.
run() {
    local name="$1"
    shift
    local settings=()
    while [ "$1" != "--" ]; do
        settings+=("$1")
        shift
    done
    shift
    (cd "$elsewhere" && exec env XDG_RUNTIME_DIR="$elsewhere/runtime" XDG_DATA_HOME="$elsewhere/data" \
        XDG_CONFIG_HOME="$elsewhere/config" SDL_AUDIODRIVER=dummy "${settings[@]}" "$@") \
        >>"$out/game.log" 2>"$out/$name.err" &
    game_pid=$!
}
# finish WHAT EXPECTED: waits for the game to end with the exit code EXPECTED.
finish() {
    local code=0
    wait_until "the game to end" game_ended || fail "$1: the game did not end"
    wait "$game_pid" || code=$?
    game_pid=""
    [ "$code" -eq "$2" ] || fail "$1: exit code $code, expected $2 ($(cat "$out"/*.err))"
}
headless() { run "$@"; finish "$1" "$2"; }
no_display=(-u DISPLAY -u WAYLAND_DISPLAY)

# --- where the data is looked for, without a display: the data found, then no window (-2)
run found_beside env "${no_display[@]}" -- "$installed"
finish "data beside the program" 254
grep -qx "data: $prefix/share/tarnholm" "$state"/Tarnholm/*.log || fail "the log does not name the data beside the program"
run found_variable env "${no_display[@]}" TARNHOLM_DATA="$play" -- "$installed"
finish "data from TARNHOLM_DATA" 254
grep -qx "data: $play" "$state"/Tarnholm/*.log || fail "TARNHOLM_DATA did not come first"

mkdir -p "$out/lonely"
cp "$installed" "$out/lonely/tarnholm"
run not_found env "${no_display[@]}" TARNHOLM_DATA="$out/nowhere" -- "$out/lonely/tarnholm"
finish "no data anywhere" 252
for place in "$out/nowhere (\$TARNHOLM_DATA)" "$out/share/tarnholm (installed beside the program)" \
    "$out/lonely (the program's folder)" "$elsewhere (the working folder)"; do
    grep -qF "    $place" "$out/not_found.err" || fail "no data: the message does not list $place"
done
echo "ok: the data is looked for in TARNHOLM_DATA, beside the program, in its folder, in the working folder"

start_display

# --- from the desktop entry's command, in an unrelated folder, to the main menu
run menu -- "$command"
window=$(wait_for_window) || fail "no window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/main_menu.png" || fail "the main menu was not drawn"
"$out/close_window" "$window"
finish "the installed game" 0
echo "ok: the installed game starts from another folder and reaches the main menu"

# --- a file it needs is missing: a box names it and where it was looked for
broken="$out/broken"
rm -rf "$broken"
mkdir -p "$broken"
cp -rs "$source/resources" "$broken/resources"
ln -s "$source/world.xml" "$broken/world.xml"
rm "$broken/resources/graphics/fonts/title.fnt"
run missing TARNHOLM_DATA="$broken" -- "$installed"
box=$(wait_for_box "Tarnholm cannot start") || fail "no message box for the missing font"
import -window root "$out/missing_file.png"
close_box "$box"
finish "a missing font" 252
grep -qF '"resources/graphics/fonts/title.fnt" is missing' "$out/missing.err" || fail "the message does not name the font"
grep -qF "looked for in $broken" "$out/missing.err" || fail "the message does not say where it looked"
echo "ok: a missing font is a message box naming it and the folder, and exit code -4"

# --- a damaged world: Begin says so and goes back to the main menu
damaged="$out/damaged"
rm -rf "$damaged"
mkdir -p "$damaged"
cp -rs "$source/resources" "$damaged/resources"
head -c 2000 "$source/world.xml" >"$damaged/world.xml"
run damaged TARNHOLM_DATA="$damaged" -- "$installed"
window=$(wait_for_window) || fail "no window"
xdotool windowfocus --sync "$window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/damaged_menu.png" || fail "the main menu was not drawn"
press_key Return
wait_for_change "$window" 200x35+50+150 "$out/damaged_menu.png" 0.05 "$out/damaged_play.png" ||
    fail "Play did not show the second level"
press_key Return
wait_for_change "$window" 750x550+50+50 "$out/damaged_play.png" 0.05 "$out/damaged_new_game.png" ||
    fail "New Game did not open its screen"
press_key Down
sleep 0.2
press_key Down
sleep 0.2
press_key Return
box=$(wait_for_box "Tarnholm cannot begin the game") || fail "no message box for the damaged world"
import -window root "$out/damaged_world.png"
close_box "$box"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The main menu as it was left: on its second level, where New Game and Load Game are.
wait_for_match "$window" 200x250+40+40 "$out/damaged_play.png" 0.05 "$out/damaged_back.png" ||
    fail "the main menu did not come back"
grep -qxF "$damaged/world.xml" "$out/damaged.err" || fail "the message does not name the world file"
"$out/close_window" "$window"
finish "the game after a damaged world" 0
echo "ok: a damaged world is a message box and the main menu again"

# --- the log keeps the last five runs
logs=$(find "$state/Tarnholm" -name 'tarnholm-*.log' | wc -l)
[ "$logs" -eq 5 ] || fail "$logs logs kept, expected the last 5"
grep -q "^Tarnholm [0-9.]*$" "$(ls "$state"/Tarnholm/tarnholm-*.log | tail -n 1)" || fail "the log does not start with the version"
echo "ok: the logs of the last five runs are kept"

cat "$out"/*.err >>"$out/game.log"
check_game_leaks
