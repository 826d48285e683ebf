# The set-up every end-to-end run shares. Source it after setting `game`, `source` and
# `out`; it sources xvfb.sh and wait.sh, builds the window-closing helper, prepares the play
# folder ($play, the data of every start of the game through TARNHOLM_DATA), and defines `fail`,
# `game_ended`, `check_game_leaks`, `stop_game` and a clean-up of the game ($game_pid) and the
# display on exit.

. "$source/tests/e2e/lib/xvfb.sh"
. "$source/tests/e2e/lib/wait.sh"

mkdir -p "$out"
rm -f "$out"/*.png "$out/game.log"
cc -O1 -o "$out/close_window" "$source/tests/e2e/lib/close_window.c" -lX11
play="$out/play"
play_folder "$play" "$source"
# Every start of the game in this run reads the play folder's data (never the build tree's,
# which a program started from its build folder would find first) and keeps its log there.
export TARNHOLM_DATA="$play" XDG_STATE_HOME="$play/state"

game_pid=""
# Ends the game started in the background ($game_pid), if it still runs.
stop_game() {
    if [ -n "$game_pid" ]; then
        # A game stuck inside the windowing system does not end on SIGTERM (SDL only queues a
        # quit for it): give it ten seconds, then end it for good.
        kill "$game_pid" 2>/dev/null || true
        local tries
        for tries in $(seq 1 50); do
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -9 "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
    fi
}
cleanup() {
    stop_game
    stop_display
}
trap cleanup EXIT

# True once the game started in the background ($game_pid) has ended.
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- game output:" >&2
    cat "$out/game.log" >&2 || true
    exit 1
}

# System libraries (D-Bus, the GL driver) keep a little memory to the end under the leak
# checker; their reports must not change the exit code. Leaks in the game's own code fail
# the run through check_game_leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}exitcode=0"

check_game_leaks() {
    if grep -q "LeakSanitizer" "$out/game.log" && grep -A40 "LeakSanitizer" "$out/game.log" | grep -q "$source/src/"; then
        fail "memory leaked from the game's own code"
    fi
}
