# The developer console, typed into as a player types. Source it after run.sh; it defines
# type_in_console and type_between_frames.

# type_in_console TEXT: types TEXT into the open console of the game at a player's pace.
# The console takes every key typed since the frame before, in order, however slow the frames
# are, so nothing is waited for between keys.
type_in_console() {
    xdotool type --delay 150 "$1"
}

# type_between_frames TEXT KEY...: types TEXT, then presses each xdotool KEY (BackSpace,
# Return), while the game ($game_pid) is stopped, so that all of it arrives between two of its
# frames, as on a machine far slower than this one.
type_between_frames() {
    local text="$1" status=0
    shift
    kill -STOP "$game_pid"
    xdotool type --delay 150 "$text" || status=1
    if [ $# -gt 0 ]; then
        xdotool key --delay 150 "$@" || status=1
    fi
    kill -CONT "$game_pid"
    return $status
}
