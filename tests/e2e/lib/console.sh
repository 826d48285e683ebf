# The developer console, typed into as a player types. Source it after run.sh; it defines
# type_in_console.

# The console's input line, along the bottom of the picture.
e2e_console_line=800x20+0+580

# type_in_console TEXT: types TEXT into the open console of $window one key at a time, each
# once the input line shows the one before. The console takes one character a frame and a
# key held over two frames types once, so keys sent faster than a loaded machine draws
# frames would be lost; a key the console missed is sent again.
type_in_console() {
    local text="$1" i key tries typed
    for ((i = 0; i < ${#text}; i++)); do
        key="${text:i:1}"
        import -window "$window" "$out/console_line.png"
        typed=""
        for tries in 1 2 3 4 5; do
            xdotool type --delay 0 "$key"
            if E2E_TIMEOUT=5 wait_for_change "$window" "$e2e_console_line" "$out/console_line.png" 0.002 \
                "$out/console_typed.png" 2>/dev/null; then
                typed=yes
                break
            fi
        done
        [ -n "$typed" ] || return 1
    done
    rm -f "$out/console_line.png" "$out/console_typed.png"
}
