# Helpers for end-to-end runs of the real game on a private virtual display.
# Source it; it defines start_display, stop_display, wait_for_window, window_mean,
# play_folder and press_key. Waiting for what the window shows is in wait.sh.

e2e_xvfb_pid=""

# Starts a private Xvfb (E2E_SCREEN sets its screen, default 1024x768x24) and exports
# DISPLAY. Xvfb picks a free display number itself and reports it (-displayfd), so runs
# started at the same moment never share a server.
start_display() {
    local number_file tries number
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    e2e_xvfb_pid=$!
    for tries in $(seq 1 100); do
        number=$(tr -dc '0-9' <"$number_file")
        if [ -n "$number" ]; then
            rm -f "$number_file"
            export DISPLAY=":$number"
            return 0
        fi
        if ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$number_file"
    stop_display
    echo "Xvfb did not start" >&2
    return 1
}

stop_display() {
    if [ -n "$e2e_xvfb_pid" ]; then
        kill "$e2e_xvfb_pid" 2>/dev/null || true
        wait "$e2e_xvfb_pid" 2>/dev/null || true
        e2e_xvfb_pid=""
    fi
}

# Prints the id of the visible window titled exactly "Tarnholm" once it is mapped, or fails
# after E2E_TIMEOUT seconds (default 60). What it shows is for the caller to wait for.
wait_for_window() {
    local id deadline=$((SECONDS + ${E2E_TIMEOUT:-60}))
    for (( ; ; )); do
        id=$(xdotool search --onlyvisible --name '^Tarnholm$' 2>/dev/null | head -n 1 || true)
        # SDL may replace its first window by one for the renderer it picks: a window still
        # there half a second later is the one the game draws in.
        if [ -n "$id" ]; then
            sleep 0.5
            if xdotool getwindowname "$id" >/dev/null 2>&1; then
                echo "$id"
                return 0
            fi
            continue
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "the game window did not appear" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Mean brightness (0 … 1) of a part of a window: window_mean ID WIDTHxHEIGHT+X+Y FILE
window_mean() {
    import -window "$1" -crop "$2" "$3"
    identify -format '%[fx:mean]' "$3"
}

# Makes a working folder for the game: the shipped resources linked in, the options file
# copied (the game may rewrite it), private runtime and data folders.
play_folder() {
    local folder="$1" source="$2" entry
    rm -rf "$folder"
    mkdir -p "$folder/resources" "$folder/runtime" "$folder/data"
    chmod 700 "$folder/runtime" "$folder/data"
    for entry in "$source"/resources/*; do
        if [ "$(basename "$entry")" = "Options.txt" ]; then
            cp "$entry" "$folder/resources/"
        else
            ln -s "$entry" "$folder/resources/"
        fi
    done
    if [ -e "$source/world.xml" ]; then
        ln -s "$source/world.xml" "$folder/world.xml"
    fi
}

# The game samples the keyboard once a frame, so a key is held as long as a player would.
press_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}
