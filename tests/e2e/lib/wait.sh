# Waiting for the game instead of sleeping: every helper polls a condition until it holds or
# a generous timeout passes, so a run on a loaded machine (sanitizer builds, many runs side by
# side, a fresh 2-core CI machine) waits as long as it must and a quick one goes on at once.
# Source it (run.sh does); it defines wait_until, wait_for_file, wait_for_lit,
# wait_for_change, wait_for_match, wait_for_still, wait_for_window_manager, wait_for_box,
# close_box and type_watching, and the measures brightness and difference they use.
#
# E2E_TIMEOUT sets the seconds one wait may take (default 60). A wait that times out prints
# what it waited for and returns 1: end it with `|| fail "..."`.

# wait_until WHAT COMMAND...: runs COMMAND every 0.2 s until it succeeds.
wait_until() {
    local what="$1" limit="${E2E_TIMEOUT:-60}" deadline
    shift
    deadline=$((SECONDS + limit))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out after $limit s waiting for $what" >&2
            return 1
        fi
        sleep 0.2
    done
}

# wait_for_file PATH: until the file exists and is not empty.
wait_for_file() {
    wait_until "the file $1" test -s "$1"
}

# Mean brightness (0 … 1) of a region (WIDTHxHEIGHT+X+Y) of a screenshot file.
brightness() {
    identify -format '%[fx:mean]' "$2[$1]"
}

# Normalised root-mean-square difference (0 … 1) of the same region of two screenshots, cut
# with ImageMagick's read modifier (no `convert`: a stand-in of that name may come first).
difference() {
    local region="$1" first="$2" second="$3"
    compare -metric RMSE "$first[$region]" "$second[$region]" null: 2>&1 |
        sed -e 's/.*(\(.*\)).*/\1/' || true
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The checks the waits poll; each takes a fresh screenshot of the window into FILE.
e2e_shot_lit() {
    import -window "$1" "$4" 2>/dev/null && above "$(brightness "$2" "$4")" "$3"
}
e2e_shot_differs() {
    import -window "$1" "$5" 2>/dev/null && above "$(difference "$2" "$3" "$5")" "$4"
}
e2e_shot_matches() {
    import -window "$1" "$5" 2>/dev/null && ! above "$(difference "$2" "$3" "$5")" "$4"
}
e2e_shots_still() {
    local window="$1" region="$2" threshold="$3" file="$4"
    import -window "$window" "$file.previous.png" 2>/dev/null || return 1
    sleep 0.3
    import -window "$window" "$file" 2>/dev/null || return 1
    ! above "$(difference "$region" "$file.previous.png" "$file")" "$threshold"
}

# wait_for_lit WINDOW REGION MINIMUM FILE: until the region's mean brightness passes MINIMUM
# (a screen that stops being black). The last screenshot stays in FILE.
wait_for_lit() {
    wait_until "region $2 to be brighter than $3" e2e_shot_lit "$@"
}

# wait_for_change WINDOW REGION REFERENCE THRESHOLD FILE: until the region differs from the
# same region of the REFERENCE screenshot by more than THRESHOLD.
wait_for_change() {
    wait_until "region $2 to differ from $(basename "$3") by more than $4" e2e_shot_differs "$@"
}

# wait_for_match WINDOW REGION REFERENCE THRESHOLD FILE: until the region differs from the
# REFERENCE by THRESHOLD at most (a screen that comes back).
wait_for_match() {
    wait_until "region $2 to look like $(basename "$3")" e2e_shot_matches "$@"
}

# wait_for_still WINDOW REGION THRESHOLD FILE: until two screenshots 0.3 s apart differ by
# THRESHOLD at most (a fade or a scroll that has finished).
wait_for_still() {
    local status=0
    wait_until "region $2 to stop changing" e2e_shots_still "$@" || status=$?
    rm -f "$4.previous.png"
    return "$status"
}

# A window manager is up once it names its window on the root.
e2e_window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# wait_for_window_manager: until the window manager started on the display (openbox) runs.
# Start the game only then: a window mapped while openbox is still taking over the display
# may never be shown, and SDL waits for it for ever.
wait_for_window_manager() {
    wait_until "the window manager" e2e_window_manager_running
}

# The id of the top-level window titled exactly TITLE (message boxes too, which xdotool's
# search does not see), or nothing.
e2e_window_titled() {
    xwininfo -root -children 2>/dev/null | grep -F " \"$1\": " | awk '{ print $1; exit }' | grep .
}

# wait_for_box TITLE: until a message box titled TITLE is shown; prints its window id.
wait_for_box() {
    wait_until "a message box titled \"$1\"" e2e_window_titled "$1" >/dev/null || return 1
    e2e_window_titled "$1"
}

# close_box ID: presses the box's OK button with the keyboard, as a player would.
close_box() {
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
}

# type_watching WINDOW REGION TEXT FILE: types TEXT one character at a time, each once REGION
# (where the typed text shows) has shown the one before, so a run can tell which character a
# screen did not take. The last screenshot stays in FILE.
type_watching() {
    local window="$1" region="$2" text="$3" file="$4" i
    import -window "$window" "$file" 2>/dev/null || return 1
    for ((i = 0; i < ${#text}; i++)); do
        cp "$file" "$file.before.png"
        xdotool type --delay 0 -- "${text:i:1}"
        if ! wait_for_change "$window" "$region" "$file.before.png" 0.002 "$file"; then
            rm -f "$file.before.png"
            echo "the screen never showed the typed '${text:i:1}' of '$text'" >&2
            return 1
        fi
    done
    rm -f "$file.before.png"
}
